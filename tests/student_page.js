// What the tests of the student's page share: the page opened in a tab
// (its errors failing the test, its dialogs answered), its table read and
// typed into, and program files written for it.
const fs = require('fs');
const path = require('path');
const { pathToFileURL } = require('url');
const { check } = require('./web_checks');

// Opens WEB_DIR/index.html in a new tab and waits for the page to start.
// The tab's dialogs go into tab.dialogs and are accepted while
// tab.answer is 'accept' (dismissed when it is 'dismiss'); window.ticks
// counts the ticks of the page's 30 ms run timer. setup(tab), when given,
// runs before the page is opened.
async function openPage(browser, webDir, { viewport = { width: 900, height: 720, deviceScaleFactor: 1 }, setup } = {}) {
  const tab = await browser.newPage();
  if (setup) await setup(tab);
  tab.dialogs = [];
  tab.answer = 'accept';
  tab.on('pageerror', (e) => check(false, `no error in the page: ${e.message}`));
  tab.on('dialog', (d) => {
    tab.dialogs.push(d.type());
    if (tab.answer === 'accept') d.accept();
    else d.dismiss();
  });
  await tab.setViewport(viewport);
  await tab.evaluateOnNewDocument(() => {
    const setInterval = window.setInterval;
    window.ticks = 0;
    window.setInterval = (f, ms) => setInterval(() => { if (ms === 30) window.ticks++; f(); }, ms);
  });
  await tab.goto(pathToFileURL(webDir).href + '/index.html', { waitUntil: 'load' });
  await tab.waitForFunction(() => window.wegu);
  return tab;
}
async function reload(tab) {
  await tab.reload({ waitUntil: 'load' });
  await tab.waitForFunction(() => window.wegu);
}

async function typeCell(tab, row, side, text) {
  const cell = `input[data-row="${row}"][data-side="${side}"]`;
  await tab.click(cell, { clickCount: 3 });
  await tab.keyboard.type(text);
}
// The texts of the table's cells, row by row, joined by spaces.
async function cellValues(tab) {
  return tab.$$eval('#table input', (cells) => cells.map((c) => c.value).join(' '));
}
async function chooseProgram(tab, program) {
  await tab.click(`#chooser label:nth-of-type(${program + 1})`);
}

// Writes OUT/NAME, a table image of the given programs
// (program -> [[left, right], ...]); gives its path.
function ppsFile(out, name, programs) {
  const b = Buffer.alloc(1600);
  for (const [p, steps] of Object.entries(programs))
    steps.forEach(([l, r], s) => { b.writeInt32LE(l, (p * 20 + s) * 8); b.writeInt32LE(r, (p * 20 + s) * 8 + 4); });
  fs.writeFileSync(path.join(out, name), b);
  return path.join(out, name);
}

module.exports = { openPage, reload, typeCell, cellValues, chooseProgram, ppsFile };
