// The browser edition's help, in headless Chromium: every picture of it
// taken again from the real page (the folder's index.html at 1024 x 768,
// driven through its own controls and its own tick) and compared pixel for
// pixel with web/help/pictures; every link of the help, from the page on,
// leads to a page and an anchor that are there, and every page is reached;
// every picture is there at the size the page gives it; no page names a
// menu; axe-core on every page at 360 x 740 and 1366 x 768, with no
// sideways scrolling.
// Usage: node web_help_test.js WEB_DIR OUT_DIR
// With WEGU_REMAKE_PICTURES=1 the pictures are written into web/help/pictures
// instead (tools/web-pictures.sh).
const fs = require('fs');
const path = require('path');
const { pathToFileURL } = require('url');
const { check, withBrowser, axeCheck, fixedClock } = require('./web_checks');

const [webDir, out] = process.argv.slice(2).map((p) => path.resolve(p));
const folderUrl = pathToFileURL(webDir).href + '/';
const kept = path.join(__dirname, '..', 'web', 'help', 'pictures');
const remake = process.env.WEGU_REMAKE_PICTURES === '1';
const made = new Map();  // picture name -> PNG

async function typeCells(tab, row, values) {
  for (const [side, value] of values.entries()) {
    await tab.click(`input[data-row="${row}"][data-side="${side}"]`, { clickCount: 3 });
    await tab.keyboard.type(value);
  }
  await tab.evaluate(() => document.activeElement.blur());  // stores the value
}
// The page's own tick, as its timer calls it, until the run ends or until
// the condition (of the model's exports W and the ticks run) holds.
async function run(tab, until = 'false') {
  return tab.evaluate((until) => {
    const W = wegu.exports, stop = new Function('W', 'ticks', `return ${until}`);
    for (let ticks = 1; ; ticks++) {
      const result = W.tick();
      wegu.afterTick(result);
      if (result === 3 || stop(W, ticks)) return;
    }
  }, until);
}
// The whole run on a clean arena, up to the tick before the last, which
// would put the robot back at the start: the robot where the last step left it.
async function runToLastStep(tab) {
  await tab.click('#reset');
  await tab.click('#delete');
  const ticks = await tab.evaluate(() => {
    let ticks = 1;
    while (wegu.exports.tick() !== 3) ticks++;
    return ticks;
  });
  await tab.click('#reset');
  await tab.click('#delete');
  await run(tab, `ticks === ${ticks - 1}`);
}
// The page, up to what it shows at its right and bottom, or one element of it.
async function screen(tab, name, selector) {
  await tab.evaluate(() => document.activeElement.blur());
  if (selector) {
    made.set(name, Buffer.from(await (await tab.$(selector)).screenshot()));
    return;
  }
  const clip = await tab.evaluate(() => {
    let right = 0, bottom = 0;
    for (const e of document.body.querySelectorAll('*:not(:has(*))')) {  // what draws, not its boxes
      const r = e.getBoundingClientRect();
      if (r.width && r.height) [right, bottom] = [Math.max(right, r.right), Math.max(bottom, r.bottom)];
    }
    return { x: 0, y: 0, width: Math.min(innerWidth, Math.ceil(right) + 8), height: Math.min(innerHeight, Math.ceil(bottom) + 8) };
  });
  made.set(name, Buffer.from(await tab.screenshot({ clip })));
}
// The arena's own pixels (or a part of them), whatever its size on the screen.
async function arena(tab, name, crop = [0, 0, 320, 321]) {
  const url = await tab.evaluate((crop) => {
    const [x, y, w, h] = crop, part = document.createElement('canvas');
    part.width = w;
    part.height = h;
    part.getContext('2d').drawImage(document.getElementById('arena'), -x, -y);
    return part.toDataURL('image/png');
  }, crop);
  made.set(name, Buffer.from(url.split(',')[1], 'base64'));
}

// The pictures, as the pages tell a student to make them.
async function takePictures(browser) {
  const tab = await browser.newPage();
  await fixedClock(tab);
  await tab.setViewport({ width: 1024, height: 768, deviceScaleFactor: 1 });
  tab.on('dialog', (d) => d.accept());
  tab.on('pageerror', (e) => check(false, `no error in the page: ${e.message}`));
  await tab.goto(folderUrl + 'index.html', { waitUntil: 'load' });
  await tab.waitForFunction(() => window.wegu);
  await screen(tab, 'page-start.png');

  // Your first program: a line, a quarter turn, the square.
  await typeCells(tab, 0, ['78', '78']);
  await run(tab);
  await arena(tab, 'first-line.png');
  await typeCells(tab, 1, ['12', '-12']);
  await tab.click('#delete');
  await run(tab, 'W.current_step() === 2');
  await arena(tab, 'first-turn.png');
  await run(tab);
  for (let row = 2; row < 8; row++) await typeCells(tab, row, row % 2 ? ['12', '-12'] : ['78', '78']);
  await tab.click('#table tbody tr:nth-child(8) button');
  await screen(tab, 'first-all-steps.png', '#table');
  await tab.click('#delete');
  await run(tab, 'ticks === 116');
  await tab.click('#stop');
  const paused = await tab.$eval('#status', (e) => e.textContent);
  check(paused === 'Robot Position :  x=10.451, y=20.901', `the square pauses where the help says (${paused})`);
  await screen(tab, 'first-paused.png');
  await run(tab);
  await arena(tab, 'square-normal.png');
  // The zoom point moved with the keys from the middle of the arena to the
  // middle of the square, view pixel (185, 185).
  await tab.focus('#arena');
  for (const key of ['ArrowRight', 'ArrowDown']) {
    await tab.keyboard.down('Shift');
    for (let i = 0; i < 2; i++) await tab.keyboard.press(key);
    await tab.keyboard.up('Shift');
    for (let i = 0; i < 5; i++) await tab.keyboard.press(key);
  }
  made.set('zoom-point.png', Buffer.from(await (await tab.$('.view')).screenshot()));
  // A right click on view pixel (185, 185), the middle of the square.
  const box = await (await tab.$('#arena')).boundingBox(), scale = (box.width - 2) / 320;
  const middle = { x: 1 + 185.5 * scale - 0.5, y: 1 + 185.5 * scale - 0.5 };
  await tab.click('#arena', { button: 'right', offset: middle });
  await arena(tab, 'square-zoom.png');
  await tab.click('#arena', { button: 'right', offset: middle });

  // The turning figures: one step each, in programs 1 to 5, from the centre.
  const turns = { straight: ['117', '117'], right: ['117', '96'], left: ['96', '117'],
                  'spin-right': ['12', '-12'], 'spin-left': ['-12', '12'] };
  let program = 1;
  for (const [name, step] of Object.entries(turns)) {
    await tab.click(`#chooser label:nth-of-type(${++program})`);
    await typeCells(tab, 0, step);
    await tab.click('#delete');
    await run(tab, 'W.current_step() === 1');
    await arena(tab, `turn-${name}.png`, [140, 100, 120, 120]);
    await run(tab);
  }

  // The worked examples, opened from a file, each with its end marker, and
  // the sample programs.
  const examples = { square: [[['39', '39'], ['12', '-12']], 4, 7], ring: [[['39', '20']], 6, 5],
                     wall: [[['390', '390']], 1, 0], stairs: [[['39', '39'], ['12', '-12'], ['39', '39'], ['-12', '12']], 4, 15] };
  const file = Buffer.alloc(1600);
  Object.values(examples).forEach(([steps, times], p) => {
    for (let s = 0; s < steps.length * times; s++) {
      const [left, right] = steps[s % steps.length];
      file.writeInt32LE(Number(left), (p * 20 + s) * 8);
      file.writeInt32LE(Number(right), (p * 20 + s) * 8 + 4);
    }
  });
  fs.writeFileSync(path.join(out, 'examples.pps'), file);
  await (await tab.$('#open')).uploadFile(path.join(out, 'examples.pps'));
  await tab.waitForFunction(() => document.getElementById('filename').value === 'examples.pps');
  program = 0;
  for (const [name, [, , marker]] of Object.entries(examples)) {
    await tab.click(`#chooser label:nth-of-type(${++program})`);
    await tab.click(`#table tbody tr:nth-child(${marker + 1}) button`);
    await runToLastStep(tab);
    await arena(tab, `example-${name}.png`);
  }
  await tab.click('#samples');
  for (let p = 0; p < 10; p++) {
    await tab.click(`#chooser label:nth-of-type(${p + 1})`);
    await runToLastStep(tab);
    await arena(tab, `sample-${p}.png`);
  }
  await tab.close();
}

// Each picture against the one kept, decoded by Chromium: the pixels that differ.
async function comparePictures(browser) {
  const names = fs.existsSync(kept) ? fs.readdirSync(kept).sort() : [];
  for (const name of names.filter((n) => !made.has(n))) check(false, `${name} in web/help/pictures is still made`);
  const tab = await browser.newPage();
  for (const [name, png] of made) {
    const file = path.join(kept, name);
    if (!fs.existsSync(file)) {
      check(false, `${name} is in web/help/pictures (tools/web-pictures.sh takes it)`);
      continue;
    }
    const d = await tab.evaluate(async (a, b) => {
      const pixels = async (base64) => {
        const img = new Image();
        img.src = 'data:image/png;base64,' + base64;
        await img.decode();
        const c = document.createElement('canvas');
        c.width = img.width;
        c.height = img.height;
        c.getContext('2d').drawImage(img, 0, 0);
        return { w: img.width, h: img.height, data: c.getContext('2d').getImageData(0, 0, img.width, img.height).data };
      };
      const [x, y] = [await pixels(a), await pixels(b)];
      if (x.w !== y.w || x.h !== y.h) return `${x.w}x${x.h} now, ${y.w}x${y.h} kept`;
      let n = 0, first = -1;
      for (let i = 0; i < x.data.length; i += 4) {
        if (x.data[i] !== y.data[i] || x.data[i + 1] !== y.data[i + 1] || x.data[i + 2] !== y.data[i + 2]) {
          if (n++ === 0) first = i / 4;
        }
      }
      return n ? `${n} pixels differ, the first at (${first % x.w}, ${Math.floor(first / x.w)})` : '';
    }, png.toString('base64'), fs.readFileSync(file).toString('base64'));
    check(d === '', `${name} is the page as it is now${d ? ': ' + d : ''} (tools/web-pictures.sh retakes it)`);
  }
  await tab.close();
}

// Every page from index.html on, by its links: each link's page and anchor
// there, each picture shown at its own size, no menu named; then axe-core.
async function readPages(browser) {
  const tab = await browser.newPage();
  await tab.setBypassCSP(true);  // lets axe-core in
  tab.on('dialog', (d) => d.accept());
  const help = fs.readdirSync(path.join(webDir, 'help')).filter((n) => n.endsWith('.htm'));
  const links = [], anchors = new Map(), shown = new Set(), seen = new Set(), queue = ['index.html', 'report.html'];
  while (queue.length) {
    const page = queue.shift();
    if (seen.has(page)) continue;
    seen.add(page);
    await tab.setViewport({ width: 1366, height: 768 });
    await tab.goto(folderUrl + page, { waitUntil: 'load' });
    const found = await tab.evaluate(() => ({
      links: [...document.querySelectorAll('a[href]')].map((a) => a.href),
      anchors: [...document.querySelectorAll('[id], a[name]')].map((e) => e.id || e.name),
      pictures: [...document.images].map((i) => ({ src: i.src, ok: i.complete && i.naturalWidth > 0,
        size: `${i.naturalWidth}x${i.naturalHeight}`, given: `${i.getAttribute('width')}x${i.getAttribute('height')}` })),
      text: document.body.textContent.replace(/\s+/g, ' '),
    }));
    anchors.set(page, new Set(found.anchors));
    for (const href of found.links) {
      if (!href.startsWith(folderUrl)) continue;  // the report's links elsewhere are not the help's
      const [file, anchor] = decodeURI(href.slice(folderUrl.length)).split('#');
      links.push({ from: page, file, anchor });
      if (file.startsWith('help/') && fs.existsSync(path.join(webDir, file))) queue.push(file);
    }
    if (!page.startsWith('help/')) continue;
    for (const p of found.pictures) {
      const name = decodeURI(p.src.slice(folderUrl.length));
      if (name.startsWith('help/pictures/')) shown.add(name.slice('help/pictures/'.length));
      check(p.ok && p.size === p.given, `${page} shows ${name} at its size (${p.size}, the page gives ${p.given})`);
    }
    const menu = found.text.match(/\b(File|Simulation|Windows|View|Help) > \w+|status bar/);
    check(!menu, `${page} names the page's controls, not a menu${menu ? ': ' + menu[0] : ''}`);
    for (const [width, height] of [[360, 740], [1366, 768]]) {
      await tab.setViewport({ width, height });
      check(await tab.evaluate(() => document.documentElement.scrollWidth <= innerWidth),
            `${page} at ${width} x ${height} does not scroll sideways`);
      await axeCheck(tab, `${page} at ${width} x ${height}`);
    }
  }
  for (const { from, file, anchor } of links) {
    const there = fs.existsSync(path.join(webDir, file)) && (!anchor || !anchors.has(file) || anchors.get(file).has(anchor));
    check(there, `${from} links ${file}${anchor ? '#' + anchor : ''}, which is there`);
  }
  for (const page of help) check(seen.has('help/' + page), `help/${page} is reached from the page by its links`);
  for (const name of made.keys()) check(shown.has(name), `a help page shows ${name}`);
  await tab.close();
}

fs.rmSync(out, { recursive: true, force: true });
fs.mkdirSync(out, { recursive: true });
withBrowser(out, async (browser) => {
  await takePictures(browser);
  for (const [name, png] of made) fs.writeFileSync(path.join(out, name), png);
  if (remake) {
    fs.rmSync(kept, { recursive: true, force: true });
    fs.mkdirSync(kept, { recursive: true });
    for (const [name, png] of made) fs.writeFileSync(path.join(kept, name), png);
    return;
  }
  await comparePictures(browser);
  await readPages(browser);
});
