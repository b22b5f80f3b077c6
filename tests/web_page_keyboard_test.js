// The student's page with the keyboard alone, in headless Chromium, with no
// mouse event at all: a square written into program 4, run, paused, stepped,
// zoomed at a point moved there with the keys and back, and saved, the
// canvas against wegu-trail's pictures of the same run; what a screen reader
// is told during a run; and the speeds, which change only how often the
// ticks come.
// Usage: node web_page_keyboard_test.js WEB_DIR WEGU_TRAIL.exe OUT_DIR
// (under tools/in-wine.sh, which gives wegu-trail its Wine prefix).
const fs = require('fs');
const path = require('path');
const { check, sleep, withBrowser } = require('./web_checks');
const { openPage, cellValues, ppsFile } = require('./student_page');
const { trailPicture, canvasPixels, apart } = require('./trail_pictures');

const [webDir, trail, out] = process.argv.slice(2).map((p) => path.resolve(p));

// Presses Tab (or Shift+Tab) until the element that selector names has the
// focus.
async function tabTo(tab, selector, back = false) {
  for (let i = 0; i < 150; i++) {
    if (await tab.evaluate((s) => document.activeElement.matches(s), selector)) return;
    if (back) await tab.keyboard.down('Shift');
    await tab.keyboard.press('Tab');
    if (back) await tab.keyboard.up('Shift');
  }
  throw new Error(`Tab never reached ${selector}`);
}
async function press(tab, key, times = 1) {
  for (let i = 0; i < times; i++) await tab.keyboard.press(key);
}
// Chooses a program with the arrow keys in the chooser.
async function chooseByKeys(tab, program) {
  await tabTo(tab, '#chooser input:checked');
  const now = Number(await tab.evaluate(() => document.activeElement.value));
  await press(tab, program > now ? 'ArrowRight' : 'ArrowLeft', Math.abs(program - now));
}
const pressed = (tab) => tab.$eval('#zoom', (e) => e.getAttribute('aria-pressed'));
const points = (tab) => tab.evaluate(() => wegu.exports.trace_next());

fs.rmSync(out, { recursive: true, force: true });
fs.mkdirSync(out, { recursive: true });
withBrowser(out, async (browser) => {
  const tab = await openPage(browser, webDir, { setup: async (t) => {
    // Every mouse, pointer and touch event that reaches the page.
    await t.evaluateOnNewDocument(() => {
      window.mouseEvents = [];
      for (const type of ['mousedown', 'mouseup', 'pointerdown', 'pointerup', 'contextmenu', 'touchstart', 'wheel'])
        window.addEventListener(type, (e) => window.mouseEvents.push(type), true);
    });
  } });
  const cdp = await tab.createCDPSession();
  const downloads = path.join(out, 'downloads');
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });

  // Every stop of Tab, once round the page: the focus ring is drawn on the
  // control that has the focus (for the file input, on its Open… label),
  // and on no other.
  const rings = [];
  for (let i = 0; i < 200; i++) {
    await press(tab, 'Tab');
    const stop = await tab.evaluate(() => {
      const ringed = (e) => { const s = getComputedStyle(e); return s.outlineStyle !== 'none' && parseFloat(s.outlineWidth) >= 2; };
      const focus = document.activeElement, target = focus.id === 'open' ? focus.nextElementSibling : focus;
      const others = [...document.querySelectorAll('body *')].filter((e) => e !== target && ringed(e));
      return { name: focus.id || focus.getAttribute('aria-label') || focus.textContent.trim(), body: focus === document.body,
               ok: ringed(target) && others.length === 0, first: window.firstStop === focus };
    });
    if (stop.first) break;
    if (stop.body) continue;  // past the last control, before the first again
    if (i === 0) await tab.evaluate(() => { window.firstStop = document.activeElement; });
    if (!stop.ok) rings.push(stop.name);
  }
  check(rings.length === 0, `the focus ring is on the control with the focus at every stop of Tab${rings.length ? ': not at ' + rings.join(', ') : ''}`);
  await tab.evaluate(() => document.activeElement.blur());

  // A square in program 4: a straight line and a quarter turn, four times,
  // and the end marker on step 7.
  await chooseByKeys(tab, 4);
  for (let i = 0; i < 4; i++) {
    await press(tab, 'Tab');
    await tab.keyboard.type('117');
    await press(tab, 'Tab');
    await tab.keyboard.type('117');
    await press(tab, 'Tab', 2);
    await tab.keyboard.type('12');
    await press(tab, 'Tab');
    await tab.keyboard.type('-12');
    await press(tab, 'Tab');
  }
  await press(tab, 'Space');
  const square = [[117, 117], [12, -12], [117, 117], [12, -12], [117, 117], [12, -12], [117, 117], [12, -12]];
  const pps = ppsFile(out, 'square.pps', { 4: square });
  check((await cellValues(tab)).startsWith(square.flat().join(' ') + ' 0 0') &&
        await tab.$eval('#chooser input:checked', (e) => e.value) === '4' &&
        await tab.$eval('#table tbody tr:nth-child(8) button', (e) => e.getAttribute('aria-pressed')) === 'true',
        'a square typed into program 4 with its end marker on step 7');

  // Run with F5, pause with Space in the arena, then three steps.
  await tab.evaluate(() => { window.ticks = 0; });
  await press(tab, 'F5');
  await tab.waitForFunction(() => document.querySelector('#table tbody tr.current th').textContent === '2', { timeout: 20000 });
  await tabTo(tab, '#arena');
  await press(tab, 'Space');
  const ticks = await tab.evaluate(() => window.ticks);
  // The arena's text at the pause: the view, the zoom point, the robot as
  // the status text gives it, and the trail's points (one a tick: the
  // paints at the start, where the robot stands at the origin, leave none).
  const [, x, y] = (await tab.$eval('#status', (e) => e.textContent)).match(/x=(-?[\d.]+), y=(-?[\d.]+)/);
  const label = await tab.$eval('#arena', (e) => e.getAttribute('aria-label'));
  const said = `Arena, normal view, zoom point at x=0.0, y=0.0; the robot at x=${Number(x).toFixed(1)}, ` +
               `y=${Number(y).toFixed(1)}, heading \\d+ degrees; ${ticks} trail points`;
  check(new RegExp(`^${said}$`).test(label), `the arena's text says what it shows: ${label}`);
  await tabTo(tab, '#step', true);
  const before = await points(tab);
  await press(tab, 'Enter', 3);
  await sleep(100);
  check(await points(tab) - before === 3 && await tab.evaluate(() => window.ticks) === ticks,
        'each Step is one tick, and the run stays paused');
  let d = apart(await canvasPixels(tab), trailPicture(out, trail, pps, 4, ticks + 3).pixels);
  check(d === 0, `the run paused after ${ticks} ticks and three steps is wegu-trail's picture: ${d} pixels apart`);

  // The zoom point moved with the keys to world (10, 5), view pixel
  // (184, 172), and the zoom there and back.
  await tabTo(tab, '#arena');
  check(await tab.$eval('#point', (e) => !e.hidden), 'the zoom point shows while the arena has the focus');
  await tab.keyboard.down('Shift');
  await press(tab, 'ArrowRight', 2);
  await press(tab, 'ArrowDown');
  await tab.keyboard.up('Shift');
  await press(tab, 'ArrowRight', 4);
  await press(tab, 'ArrowDown', 2);
  check((await tab.$eval('#arena', (e) => e.getAttribute('aria-label'))).includes('zoom point at x=10.0, y=5.0;'),
        'the arena\'s text gives the zoom point moved there');
  await press(tab, 'Enter');
  d = apart(await canvasPixels(tab), trailPicture(out, trail, pps, 4, ticks + 3, '10,5').pixels);
  check(d === 0 && await pressed(tab) === 'true', `Enter zooms at the point, the zoom control pressed: ${d} pixels from wegu-trail's zoom`);
  await press(tab, 'Enter');
  d = apart(await canvasPixels(tab), trailPicture(out, trail, pps, 4, ticks + 3).pixels);
  check(d === 0 && await pressed(tab) === 'false', `Enter again gives the normal view back, the zoom control not pressed: ${d} pixels apart`);
  await tabTo(tab, '#zoom', true);
  await press(tab, 'Enter');
  check(await pressed(tab) === 'true', 'Change Zoom Mode by the keyboard shows the zoom view, its control pressed');
  await press(tab, 'Enter');

  // Save, from the keyboard.
  await tabTo(tab, '#save', true);
  await press(tab, 'Enter');
  const saved = path.join(downloads, 'programs.pps');
  for (let i = 0; i < 100 && !fs.existsSync(saved); i++) await sleep(50);
  check(fs.existsSync(saved) && fs.readFileSync(saved).equals(fs.readFileSync(pps)), 'Save gives the square\'s file');
  const mouse = await tab.evaluate(() => window.mouseEvents);
  check(mouse.length === 0, `no mouse event on the way${mouse.length ? ': ' + mouse.join(' ') : ''}`);

  // A screen reader hears a run when it pauses, meets the wall or ends, not
  // at every tick: the live regions' changes counted over two seconds of a
  // run, then over a run into the wall at twice the speed.
  const watch = () => tab.evaluate(() => {
    window.spoken = [];
    if (window.observer) window.observer.disconnect();
    window.observer = new MutationObserver(() => window.spoken.push(document.getElementById('spoken').textContent));
    for (const e of document.querySelectorAll('[role="status"], [role="alert"], [aria-live]'))
      window.observer.observe(e, { childList: true, characterData: true, subtree: true });
  });
  const spoken = () => tab.evaluate(() => window.spoken);
  await tabTo(tab, '#samples', true);
  await press(tab, 'Enter');
  await chooseByKeys(tab, 1);
  await watch();
  await press(tab, 'F5');
  await sleep(2000);
  const during = (await spoken()).length;
  await tabTo(tab, '#arena');
  await press(tab, 'Space');
  const paused = await spoken();
  check(during === 0 && paused.length === 1 && /^Paused\. Robot Position : x=/.test(paused[0]),
        `the live region changes not during two seconds of a run (${during} times) and once at the pause (${JSON.stringify(paused)})`);

  await (await tab.$('#open')).uploadFile(ppsFile(out, 'wall.pps', { 0: [[300, 300]], 1: [[39, 39], [12, -12]] }));
  await tab.waitForFunction(() => document.getElementById('filename').value === 'wall.pps');
  await chooseByKeys(tab, 0);
  await tabTo(tab, '#speed', true);
  await press(tab, 'ArrowDown');
  await watch();
  await press(tab, 'F5');
  await tab.waitForFunction(() => document.getElementById('info').alt.includes('no run') && window.spoken.length > 1,
                            { timeout: 20000 });
  const wall = await spoken();
  check(wall.length === 2 && wall[0].startsWith('The robot met the wall. Robot Position : x=60.000, y=0.000 WARNING : COLLISION') &&
        wall[1] === 'The run has ended. Robot Position : x=0.000, y=0.000',
        `a run into the wall is heard twice, at the wall and at its end: ${JSON.stringify(wall)}`);

  // The speeds: the same run gives the same ticks and trail at every one.
  await chooseByKeys(tab, 1);
  const runs = [];
  for (const [speed, ms] of [['a quarter', 120], ['twice', 15]]) {
    await tab.select('#speed', String(ms));
    await tab.evaluate(() => { wegu.exports.clear_traces(); });
    const from = await points(tab);
    const started = Date.now();
    await press(tab, 'F5');
    await tab.waitForFunction((from) => wegu.exports.trace_next() > from + 1 &&
                                        document.getElementById('info').alt.includes('no run'), { timeout: 30000 }, from);
    runs.push({ speed, ms: (Date.now() - started) / (await points(tab) - from), points: await points(tab) - from,
                pixels: await canvasPixels(tab) });
  }
  check(runs[0].points === runs[1].points && apart(runs[0].pixels, runs[1].pixels) === 0 && runs[0].ms > 4 * runs[1].ms,
        `a quarter and twice the speed give the same ${runs[1].points} points and trail, ` +
        `${runs[0].ms.toFixed(0)} and ${runs[1].ms.toFixed(0)} ms a tick`);
});
