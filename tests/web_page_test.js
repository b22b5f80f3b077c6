// The browser edition as a student uses it, in headless Chromium: opened
// from file:// with no special flag, a program typed and run with F5, the
// canvas against wegu-trail's pictures of the same run (paused, then zoomed
// by a right click), a PPS file opened and one of its programs run, Save,
// a refused file, a reload, a run into the wall, Change Zoom Mode, a long
// press on a touch screen, no request outside the folder, and axe-core.
// Usage: node web_page_test.js WEB_DIR WEGU_TRAIL.exe SAMPLES.pps OUT_DIR
// (under tools/in-wine.sh, which gives wegu-trail its Wine prefix).
const fs = require('fs');
const path = require('path');
const { pathToFileURL } = require('url');
const { check, sleep, withBrowser, axeCheck, fixedClock } = require('./web_checks');
const { openPage, typeCell, cellValues, ppsFile: writePps } = require('./student_page');
const { trailPicture: trailPictureIn, canvasPixels, apart } = require('./trail_pictures');

const [webDir, trail, samples, out] = process.argv.slice(2).map((p) => path.resolve(p));
const folderUrl = pathToFileURL(webDir).href + '/';

const trailPicture = (...args) => trailPictureIn(out, trail, ...args);
const ppsFile = (name, programs) => writePps(out, name, programs);
// Where the middle of a view pixel lies from the canvas's corner, at the
// scale the page shows the arena.
async function pixelMiddle(tab, x, y) {
  const scale = await tab.$eval('#arena', (e) => e.clientWidth / 320);
  return { x: 1 + (x + 0.5) * scale, y: 1 + (y + 0.5) * scale };
}
// Runs the page's timer until the status text shows what is wanted, then
// pauses with a click in the arena; gives the ticks that the timer ran.
async function runAndPause(tab, start, until) {
  await tab.evaluate(() => { window.ticks = 0; });
  await start();
  await tab.waitForFunction(until, { timeout: 20000, polling: 20 });
  await tab.click('#arena', { offset: { x: 5, y: 5 } });
  return tab.evaluate(() => window.ticks);
}

// A picture of the whole page for the help, compared with the one in
// web/pictures; WEGU_REMAKE_PICTURES=1 writes it there instead.
const pictures = path.join(__dirname, '..', 'web', 'pictures');
async function picture(tab, name) {
  await sleep(100);  // the last paint on the screen
  const shot = await tab.screenshot({ fullPage: true });
  fs.writeFileSync(path.join(out, name), shot);
  if (process.env.WEGU_REMAKE_PICTURES === '1') {
    fs.mkdirSync(pictures, { recursive: true });
    fs.writeFileSync(path.join(pictures, name), shot);
    return;
  }
  const kept = path.join(pictures, name);
  check(fs.existsSync(kept) && fs.readFileSync(kept).equals(shot),
        `the help's picture ${name} is the page as it is now (tools/web-pictures.sh remakes it)`);
}

fs.rmSync(out, { recursive: true, force: true });
fs.mkdirSync(out, { recursive: true });
withBrowser(out, async (browser) => {
  const outside = [];
  const tab = await openPage(browser, webDir, { setup: (t) => {
    t.on('request', (r) => { if (!r.url().startsWith(folderUrl)) outside.push(r.url()); });
    return fixedClock(t);  // the pictures show since when the table has changes
  } });
  const dialogs = tab.dialogs;
  const downloads = path.join(out, 'downloads');
  fs.mkdirSync(downloads, { recursive: true });
  const cdp = await tab.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  check(await tab.$eval('#status', (e) => e.textContent) === 'Welcome in Wegu', 'the status text welcomes');

  // A program typed into the table; F5 while the last value is being typed.
  await typeCell(tab, 0, 0, '39');
  await tab.keyboard.press('Tab');
  await tab.keyboard.type('20');
  await typeCell(tab, 1, 0, '  +80xyz');
  await typeCell(tab, 1, 1, '1234567890');  // the first nine characters count
  await typeCell(tab, 2, 0, '-60');
  await typeCell(tab, 2, 1, '60');
  await tab.evaluate(() => window.addEventListener('keydown', (e) => {
    if (e.key === 'F5') window.f5Cancelled = e.defaultPrevented;
  }));
  const before = await tab.evaluate(() => wegu.exports.trace_next());
  const ticks = await runAndPause(tab, () => tab.keyboard.press('F5'),
    () => document.querySelector('#table tbody tr.current th').textContent === '1');
  check(await tab.evaluate(() => window.f5Cancelled) === true, 'F5 is cancelled, so the page does not reload');
  const stored = (await cellValues(tab)).split(' ').slice(0, 6).join(' ');
  check(stored === '39 20 80 123456789 -60 60', `the typed values are stored as Wegu stores them (${stored})`);
  // The commit of the last value paints once, then every tick paints once.
  const points = await tab.evaluate(() => wegu.exports.trace_next());
  check(points - before === ticks + 1, `one trace point per tick: ${ticks} ticks, ${points - before - 1} points`);
  const program = ppsFile('typed.pps', { 0: [[39, 20], [80, 123456789], [-60, 60]] });
  let d = apart(await canvasPixels(tab), trailPicture(program, 0, ticks).pixels);
  check(d === 0, `the paused run after ${ticks} ticks is wegu-trail's picture: ${d} pixels apart`);
  const status = await tab.$eval('#status', (e) => e.textContent);
  check(/^Robot Position : {2}x=-?\d+\.\d{3}, y=-?\d+\.\d{3}$/.test(status), `the status text shows the pose (${status})`);

  // A right click zooms around its pixel: world (10, 5) is view pixel (184, 172),
  // whose middle lies 185.5, 173.5 from the canvas's corner (a border of one)
  // at a scale of one.
  await tab.click('#arena', { button: 'right', offset: await pixelMiddle(tab, 184, 172) });
  d = apart(await canvasPixels(tab), trailPicture(program, 0, ticks, '10,5').pixels);
  const zoomPressed = () => tab.$eval('#zoom', (e) => e.getAttribute('aria-pressed'));
  check(d === 0 && await zoomPressed() === 'true',
        `the zoom by right click is wegu-trail's zoom picture, the zoom control pressed: ${d} pixels apart`);
  await tab.click('#arena', { button: 'right', offset: await pixelMiddle(tab, 184, 172) });
  check(await zoomPressed() === 'false', 'a right click again gives the normal view, the zoom control not pressed');

  // The samples opened through the input (which puts the robot back at the
  // start), the traces deleted, and program 1 run, paused and compared.
  const input = await tab.$('#open');
  await input.uploadFile(samples);
  await tab.waitForFunction(() => document.getElementById('filename').value === 'samples.pps');
  check(dialogs.includes('confirm'), 'opening over changed programs asks first');
  await tab.click('#delete');
  await tab.click('#chooser label:nth-of-type(2)');
  const sampleTicks = await runAndPause(tab, () => tab.click('#start'),
    () => document.querySelector('#table tbody tr.current th').textContent === '3');
  d = apart(await canvasPixels(tab), trailPicture(samples, 1, sampleTicks).pixels);
  check(d === 0, `program 1 of the samples, paused after ${sampleTicks} ticks, is wegu-trail's picture: ${d} pixels apart`);

  // Save gives the 1600 bytes of the table, one value changed.
  await typeCell(tab, 0, 0, '-7');
  await tab.keyboard.press('Enter');
  await tab.$eval('#filename', (e) => { e.value = 'Jiří 张伟'; });
  await tab.click('#save');
  const saved = path.join(downloads, 'Jiří 张伟.pps');
  for (let i = 0; i < 100 && !fs.existsSync(saved); i++) await sleep(50);
  const expected = fs.readFileSync(samples);
  expected.writeInt32LE(-7, 160);
  check(fs.existsSync(saved) && fs.readFileSync(saved).equals(expected), 'Save gives the table\'s 1600 bytes under the name typed');

  // A file one byte short is refused in Wegu's words, and nothing changes.
  const table = await cellValues(tab);
  const short = path.join(out, 'short.pps');
  fs.writeFileSync(short, Buffer.alloc(1599, 0x11));
  await input.uploadFile(short);
  await tab.waitForFunction(() => document.getElementById('message').textContent !== '' ||
                            document.getElementById('filename').value === 'short.pps');
  const words = await tab.$eval('#message', (e) => e.textContent);
  check(words === 'Wegu could not read the file\nshort.pps\n\nA Wegu program file holds exactly 1600 bytes, and this one holds 1599.',
        `a 1599-byte file is refused: ${JSON.stringify(words)}`);
  check(await cellValues(tab) === table, 'the refused file leaves the table as it was');

  // A reload brings back the table and the program chosen.
  await tab.reload({ waitUntil: 'load' });
  await tab.waitForFunction(() => window.wegu);
  check(await cellValues(tab) === table && await tab.$eval('#chooser input:checked', (e) => e.value) === '1',
        'a reload keeps the table');
  // Files dropped onto the page: two open none, one opens.
  const drop = (files) => tab.evaluate((files) => {
    const data = new DataTransfer();
    for (const [name, bytes] of files) data.items.add(new File([new Uint8Array(bytes)], name));
    document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));
  }, files);
  const dropped = [...fs.readFileSync(ppsFile('dropped.pps', { 1: [[5, 6]] }))];
  await drop([['a.pps', dropped], ['b.pps', dropped]]);
  check(await tab.$eval('#message', (e) => e.textContent) ===
        'Wegu opens one program file at a time, and so opened none of these.' && await cellValues(tab) === table,
        'two files dropped at once open none');
  await drop([['dropped.pps', dropped]]);
  await tab.waitForFunction(() => document.getElementById('filename').value === 'dropped.pps');
  check((await cellValues(tab)).startsWith('5 6 0 0'), 'a file dropped onto the page opens');

  // A run into the wall says so in the status text; Change Zoom Mode then
  // deletes the traces.
  await (await tab.$('#open')).uploadFile(ppsFile('wall.pps', { 0: [[300, 300]] }));
  await tab.waitForFunction(() => document.getElementById('filename').value === 'wall.pps');
  await tab.click('#chooser label:nth-of-type(1)');
  await tab.keyboard.press('F5');
  await tab.waitForFunction(() => document.getElementById('info').alt.includes('wall'), { timeout: 20000 });
  await tab.click('#stop');
  const wall = await tab.$eval('#status', (e) => e.textContent);
  check(wall === 'Robot Position :  x=60.000, y=0.000    WARNING : COLLISION', `the status text warns of the wall (${wall})`);
  // The red of the trail in the normal view, before and after the zoom
  // view and back.
  const red = async () => (await canvasPixels(tab)).filter((p) => p === 0xff0000).length;
  const trail = await red();
  await tab.click('#zoom');
  await tab.click('#zoom');
  const left = await red();
  check(trail > 100 && left < 20, `Change Zoom Mode deletes the traces: ${trail} red pixels before, ${left} after`);

  // The help's pictures: a short program opened, run to its end, then zoomed.
  await (await tab.$('#open')).uploadFile(ppsFile('my programs.pps', { 0: [[117, 59], [59, 117], [160, 160]] }));
  await tab.waitForFunction(() => document.getElementById('filename').value === 'my programs.pps');
  await tab.click('#chooser label:nth-of-type(1)');
  await tab.click('#delete');
  await tab.evaluate(() => { window.ticks = 0; });
  await tab.keyboard.press('F5');
  await tab.waitForFunction(() => window.ticks > 0 && document.getElementById('info').alt.includes('no run'),
                            { timeout: 20000 });
  await picture(tab, 'web-run.png');
  await tab.click('#arena', { button: 'right', offset: await pixelMiddle(tab, 135, 191) });
  await picture(tab, 'web-zoom.png');

  // Leaving with changes not saved in a file asks first.
  await typeCell(tab, 5, 1, '5');
  await tab.keyboard.press('Enter');
  await tab.close({ runBeforeUnload: true });
  for (let i = 0; i < 40 && !dialogs.includes('beforeunload'); i++) await sleep(50);
  check(dialogs.includes('beforeunload'), 'leaving with changes asks first');

  // A long press on a touch screen zooms once, and does not start a run,
  // whether or not the browser also gives a context menu during it (before
  // the press's time is up, or after).
  const touch = await openPage(browser, webDir, { viewport: { width: 900, height: 720, hasTouch: true, isMobile: false } });
  await touch.$eval('#arena', (e) => e.scrollIntoView());
  const box = await (await touch.$('#arena')).boundingBox();
  for (const menuAt of [null, 300, 700]) {
    const before = await touch.evaluate(() => wegu.exports.zoom_mode());
    await touch.touchscreen.touchStart(box.x + 100, box.y + 100);
    if (menuAt) {
      await sleep(menuAt);
      await touch.$eval('#arena', (e, x, y) => e.dispatchEvent(new MouseEvent('contextmenu',
        { clientX: x, clientY: y, bubbles: true, cancelable: true })), box.x + 100, box.y + 100);
    }
    await sleep(800 - (menuAt || 0));
    await touch.touchscreen.touchEnd();
    await sleep(200);
    check(await touch.evaluate((before) => wegu.exports.zoom_mode() === 1 - before &&
                                           document.getElementById('info').alt.includes('no run'), before),
          `a long press${menuAt ? ` with a context menu after ${menuAt} ms` : ''} changes the view once and does not start the run`);
  }
  await touch.close();

  // A long run, the ring of trace points overwritten, then the zoom view:
  // after every paint the canvas shows the whole picture that the page holds.
  const long = await browser.newPage();
  long.on('dialog', (d) => d.accept());
  await long.goto(folderUrl + 'index.html', { waitUntil: 'load' });
  await long.waitForFunction(() => window.wegu);
  const stale = await long.evaluate(() => {
    const W = wegu.exports;
    const table = new Int32Array(W.memory.buffer, W.table(), 400);
    table[0] = 20000;  // a circle of one long step
    table[1] = 16000;
    W.select_program(0);
    W.reset();
    const context = document.getElementById('arena').getContext('2d');
    let paints = 0;
    for (let i = 0; i < 5600; i++) {
      if (i === 5300) W.toggle_zoom_at(160, 200);
      wegu.afterTick(W.tick());
      if (i < 5000 && i % 250) continue;
      const shown = context.getImageData(0, 0, 320, 321).data;
      const held = new Uint8Array(W.memory.buffer, W.canvas(), 320 * 321 * 4);
      if (shown.some((b, k) => b !== held[k])) paints++;
    }
    return paints;
  });
  check(stale === 0, `over a long run in both views the canvas shows every change: ${stale} paints missed some`);
  await long.close();

  check(outside.length === 0, `no request leaves the folder${outside.length ? ': ' + outside.join(' ') : ''}`);

  // axe-core, with the page's policy set aside so that it may run.
  const axeTab = await browser.newPage();
  axeTab.on('dialog', (d) => d.accept());
  await axeTab.setBypassCSP(true);
  for (const page of ['index.html']) {
    await axeTab.goto(folderUrl + page, { waitUntil: 'load' });
    if (page === 'index.html') await axeTab.waitForFunction(() => window.wegu);
    await axeCheck(axeTab, page);
  }
});
