// The student's page keeps what a student wrote, in headless Chromium from
// file://: all ten programs shown and edited, the table, markers, program
// and file name through a reload (and the run after it as without one),
// stored values it cannot use, its questions before work is lost, and the
// files it refuses.
// Usage: node web_page_keeps_test.js WEB_DIR SAMPLES.pps OUT_DIR
const fs = require('fs');
const path = require('path');
const { check, sleep, withBrowser } = require('./web_checks');
const { openPage, reload, typeCell, cellValues, chooseProgram, ppsFile } = require('./student_page');

const [webDir, samples, out] = process.argv.slice(2).map((p) => path.resolve(p));
const STORAGE_KEY = 'wegu-browser-edition', UNREADABLE_KEY = 'wegu-browser-edition-unreadable';
const sampleBytes = fs.readFileSync(samples);

// What the table should show for each program of a table image: the two
// values of every step, all twenty.
async function checkPrograms(tab, image, what) {
  const rows = await tab.$$eval('#table tbody tr', (r) => r.length);
  check(rows === 20, `the table shows all twenty steps (${rows})`);
  const wrong = [];
  for (let p = 0; p < 10; p++) {
    await chooseProgram(tab, p);
    const want = [];
    for (let s = 0; s < rows; s++) want.push(image.readInt32LE((p * 20 + s) * 8), image.readInt32LE((p * 20 + s) * 8 + 4));
    if (await cellValues(tab) !== want.join(' ')) wrong.push(`${p}: ${await cellValues(tab)}`);
  }
  check(wrong.length === 0, `every program of ${what} shows its values${wrong.length ? ': ' + wrong.join('; ') : ''}`);
}
const message = (tab) => tab.$eval('#message', (e) => e.textContent);
const stored = (tab, key) => tab.evaluate((key) => localStorage.getItem(key), key);
// Starts a run with F5 and gives its ticks once it has ended.
async function ticksToEnd(tab) {
  await tab.evaluate(() => { window.ticks = 0; });
  await tab.keyboard.press('F5');
  await tab.waitForFunction(() => window.ticks > 0 && document.getElementById('info').alt.includes('no run'),
                            { timeout: 20000, polling: 10 });
  return tab.evaluate(() => window.ticks);
}
async function upload(tab, file) {
  await tab.evaluate(() => { document.getElementById('message').textContent = '…'; });
  await (await tab.$('#open')).uploadFile(file);
  await tab.waitForFunction(() => document.getElementById('message').textContent !== '…');
}

fs.rmSync(out, { recursive: true, force: true });
fs.mkdirSync(out, { recursive: true });
withBrowser(out, async (browser) => {
  const tab = await openPage(browser, webDir);
  const cdp = await tab.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: path.join(out, 'downloads') });

  // All ten programs, empty and with the samples; values typed into
  // programs 7 and 9 are there after leaving them and coming back.
  await checkPrograms(tab, Buffer.alloc(1600), 'the empty table');
  await tab.click('#samples');
  await checkPrograms(tab, sampleBytes, 'the samples');
  const edited = Buffer.from(sampleBytes);
  await chooseProgram(tab, 7);
  await typeCell(tab, 3, 1, '100');
  edited.writeInt32LE(100, (7 * 20 + 3) * 8 + 4);
  await chooseProgram(tab, 9);
  await typeCell(tab, 19, 0, '-250');
  edited.writeInt32LE(-250, (9 * 20 + 19) * 8);
  await checkPrograms(tab, edited, 'the samples after typing in programs 7 and 9');

  // A reload gives back the table, the markers, the program chosen and the
  // file name, and a value stored with Enter and not left.
  await tab.click('#table tbody tr:nth-child(5) button');  // program 9 ends after step 4
  await chooseProgram(tab, 6);
  await tab.click('#table tbody tr:nth-child(2) button');  // program 6 ends after step 1
  await tab.click('#filename', { clickCount: 3 });
  await tab.keyboard.type('Jiří \u202E 张伟.pps');
  await typeCell(tab, 2, 0, '77');
  await tab.keyboard.press('Enter');
  edited.writeInt32LE(77, (6 * 20 + 2) * 8);
  await reload(tab);
  const pressed = () => tab.$$eval('#table button', (b) => b.map((e) => e.getAttribute('aria-pressed') === 'true'));
  check((await pressed()).indexOf(true) === 1 && await tab.$eval('#chooser input:checked', (e) => e.value) === '6',
        'a reload keeps the program chosen and its end marker');
  check(await tab.$eval('#filename', (e) => e.value) === 'Jiří \u202E 张伟.pps', 'a reload keeps the file name');
  await checkPrograms(tab, edited, 'the table after a reload');
  await chooseProgram(tab, 9);
  check((await pressed()).indexOf(true) === 4, 'a reload keeps the end markers of the other programs');

  // The run after a reload is the run without one: step 0 is loaded.
  await upload(tab, ppsFile(out, 'two steps.pps', { 0: [[39, 39], [12, -12]] }));
  await chooseProgram(tab, 0);
  await tab.click('#table tbody tr:nth-child(2) button');
  const fresh = await ticksToEnd(tab);
  await reload(tab);
  const reloaded = await ticksToEnd(tab);
  check(fresh === 28 && reloaded === 28, `the run of two steps takes 28 ticks, ${fresh} without a reload and ${reloaded} after one`);

  // Stored values that the page cannot use: it says so, keeps the value
  // under another key, starts with an empty table and works; what it then
  // stores carries its version. A value of the first pages, without a
  // version, is still read.
  const good = { programs: sampleBytes.toString('base64'), file: sampleBytes.toString('base64'), name: 'kept.pps',
                 markers: [-1, 3, -1, -1, -1, -1, -1, -1, -1, 19], program: 1 };
  const json = (changes) => JSON.stringify({ version: 1, ...good, ...changes });
  const { markers, ...noMarkers } = good;
  const cases = [[JSON.stringify(good), true], ['5'], ['"abc"'], ['[1,2,3]'], ['{}'], ['not JSON {'], ['null'],
    [json({ programs: '#not base64#' })], [JSON.stringify({ version: 1, ...noMarkers })],
    [json({ markers: Array(11).fill(-1) })], [json({ file: sampleBytes.subarray(1).toString('base64') })],
    [json({ version: 2 })]];
  const unreadable = 'The programs kept by this browser could not be read; the table starts empty.';
  for (const [value, readable] of cases) {
    await tab.evaluate((k, v) => { localStorage.clear(); localStorage.setItem(k, v); }, STORAGE_KEY, value);
    await reload(tab);
    const what = `the stored value ${value.slice(0, 60)}`;
    if (readable) {
      check(await message(tab) === '' && await tab.$eval('#filename', (e) => e.value) === 'kept.pps' &&
            (await cellValues(tab)).startsWith('149 149 12 -12') && (await pressed()).indexOf(true) === 3,
            `${what} is read as it was stored`);
      continue;
    }
    const now = JSON.parse(await stored(tab, STORAGE_KEY));
    check(await message(tab) === unreadable && await stored(tab, UNREADABLE_KEY) === value &&
          now.version === 1 && /^(0 )*0$/.test(await cellValues(tab)),
          `${what}: the page says it could not read it, keeps it apart and starts empty`);
    await tab.click('#samples');
    check(await tab.$eval('#filename', (e) => e.value) === 'samples.pps', `${what}: the page works after it`);
  }

  // Questions before work is lost: Cancel keeps the table; after Save
  // nothing is asked, neither on opening nor on leaving.
  await typeCell(tab, 0, 0, '5');
  await tab.keyboard.press('Enter');
  tab.answer = 'dismiss';
  tab.dialogs.length = 0;
  await tab.click('#samples');
  check(tab.dialogs.join() === 'confirm' && (await cellValues(tab)).startsWith('5 ') &&
        await tab.$eval('#filename', (e) => e.value) === 'samples.pps',
        'Cancel on the question before opening keeps the table');
  tab.answer = 'accept';
  await tab.click('#samples');
  check((await cellValues(tab)).startsWith('187 187'), 'OK on the question opens the file');
  await typeCell(tab, 0, 0, '6');
  await tab.click('#save');
  tab.dialogs.length = 0;
  await tab.click('#samples');
  check(tab.dialogs.length === 0, 'right after Save, opening asks nothing');
  await tab.close({ runBeforeUnload: true });
  await sleep(500);
  check(tab.dialogs.length === 0, 'leaving a page without changes asks nothing');

  // Refused files: by their size before they are read, a file the browser
  // cannot read, and the same file picked twice. Names stand apart from the
  // sentence, whatever direction marks they hold.
  const refusals = await openPage(browser, webDir);
  await refusals.evaluate(() => {
    window.reads = 0;
    const read = Blob.prototype.arrayBuffer;
    Blob.prototype.arrayBuffer = function () {
      window.reads++;
      if (this.name === 'gone.pps') return Promise.reject(new DOMException('The file is gone', 'NotReadableError'));
      return read.call(this);
    };
  });
  const table = await cellValues(refusals);
  const sizes = [['long.pps', 1601], ['big.pps', 64 << 20], ['a\u202Egpj.pps', 0]];
  for (const [name, size] of sizes) {
    const file = path.join(out, name);
    fs.writeFileSync(file, '');
    fs.truncateSync(file, size);
    await upload(refusals, file);
    const bdi = await refusals.$eval('#message', (e) => [...e.querySelectorAll('bdi')].map((b) => b.textContent).join());
    check(await message(refusals) === `Wegu could not read the file\n${name}\n\nA Wegu program file holds exactly 1600 bytes, and this one holds ${size}.` &&
          bdi === name, `a file of ${size} bytes named ${JSON.stringify(name)} is refused by its size, the name set apart`);
  }
  check(await refusals.evaluate(() => window.reads) === 0 && await cellValues(refusals) === table,
        'a file of the wrong size is never read and leaves the table as it was');
  fs.writeFileSync(path.join(out, 'gone.pps'), Buffer.alloc(1600));
  await upload(refusals, path.join(out, 'gone.pps'));
  check(await message(refusals) === 'Wegu could not read the file\ngone.pps\n\nThe browser could not read it.',
        `a file that the browser cannot read is named in the message (${JSON.stringify(await message(refusals))})`);
  const same = ppsFile(out, 'same.pps', { 0: [[5, 6]] });
  await (await refusals.$('#open')).uploadFile(same);
  await refusals.waitForFunction(() => document.getElementById('filename').value === 'same.pps');
  await typeCell(refusals, 0, 0, '9');
  await refusals.keyboard.press('Enter');
  await (await refusals.$('#open')).uploadFile(same);
  await refusals.waitForFunction(() => document.querySelector('#table input').value === '5', { timeout: 3000 })
    .catch(() => {});
  check((await cellValues(refusals)).startsWith('5 6 '), 'the same file picked again opens again');
});
