// The browser edition's class report against wegu-trail's, in headless
// Chromium: one class folder (files good, changed and refused, names in
// three alphabets, two names that give the same picture name, a subfolder
// and a file that are no student's, the solution among them) through
// wegu-trail and through the page; the same page but for its head line, the
// same pictures to the pixel, the table sorted by the report's own script,
// the saved zip opened back by Python's zipfile with wegu-trail's summary.csv;
// then the page's own ways: files picked one by one, a file that cannot be
// read, no solution, a refused solution, a drop; no request outside the
// folder, and axe-core on the report as shown and as saved.
// Usage: node web_report_test.js WEB_DIR WEGU_TRAIL.exe SAMPLES.pps OUT_DIR
// (under tools/in-wine.sh, which gives wegu-trail its Wine prefix).
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { spawnSync, execFileSync } = require('child_process');
const { pathToFileURL } = require('url');
const { check, sleep, withBrowser, axeCheck } = require('./web_checks');

const [webDir, trail, samples, out] = process.argv.slice(2).map((p) => path.resolve(p));
const folderUrl = pathToFileURL(webDir).href + '/';

// The pixels of an 8-bit PNG (grey, RGB, palette or with alpha), as 0xRRGGBB.
function readPng(data) {
  let at = 8, idat = [], width, height, type, palette;
  while (at < data.length) {
    const size = data.readUInt32BE(at), kind = data.toString('latin1', at + 4, at + 8);
    const body = data.subarray(at + 8, at + 8 + size);
    if (kind === 'IHDR') {
      [width, height, type] = [body.readUInt32BE(0), body.readUInt32BE(4), body[9]];
      if (body[8] !== 8 || body[12]) throw new Error('not an 8-bit PNG without interlace');
    }
    if (kind === 'PLTE') palette = body;
    if (kind === 'IDAT') idat.push(body);
    at += 12 + size;
  }
  const channels = { 0: 1, 2: 3, 3: 1, 4: 2, 6: 4 }[type], stride = width * channels;
  const raw = zlib.inflateSync(Buffer.concat(idat)), rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    for (let x = 0; x < stride; x++) {
      const value = raw[y * (stride + 1) + 1 + x];
      const a = x >= channels ? rows[y * stride + x - channels] : 0, b = y ? rows[(y - 1) * stride + x] : 0;
      const c = x >= channels && y ? rows[(y - 1) * stride + x - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predicted = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      rows[y * stride + x] = (value + predicted) & 0xFF;
    }
  }
  const pixels = [];
  for (let i = 0; i < width * height; i++) {
    const p = rows.subarray(i * channels, i * channels + channels);
    const [r, g, b] = type === 3 ? palette.subarray(p[0] * 3, p[0] * 3 + 3) : channels < 3 ? [p[0], p[0], p[0]] : p;
    pixels.push(r << 16 | g << 8 | b);
  }
  return { width, height, pixels };
}
// How many pixels of two pictures differ (all of them when the sizes do).
function apart(a, b) {
  if (a.width !== b.width || a.height !== b.height) return Math.max(a.pixels.length, b.pixels.length);
  return a.pixels.filter((p, i) => p !== b.pixels[i]).length;
}
// The page without its head line (the class folder's path and the time).
const body = (page) => page.replace(/<p>(Class folder: [^\n]*)?Report made [^\n]*\n/, '');
// The page without the isolation of its names.
const plain = (page) => page.replace(/<\/?bdi>/g, '');

// A program file: the samples (or, with empty, no steps) with some steps
// changed (program -> [[step, left, right]...]), of size bytes.
function ppsFile(file, changes, { size = 1600, empty = false } = {}) {
  const b = empty ? Buffer.alloc(1600) : fs.readFileSync(samples);
  for (const [p, steps] of Object.entries(changes))
    for (const [s, l, r] of steps) { b.writeInt32LE(l, (p * 20 + s) * 8); b.writeInt32LE(r, (p * 20 + s) * 8 + 4); }
  fs.mkdirSync(path.dirname(file), { recursive: true });
  fs.writeFileSync(file, b.subarray(0, size));
  return file;
}

// Saves the report shown in tab as a zip and opens it with Python's zipfile:
// its folder, the pages' pictures missing from it, the pictures in it that
// the page does not name, the dates of its entries (as the head writes a
// date), and every entry name that some system would not unpack as it is:
// a part over 255 bytes, a character that Windows refuses, a device name, a
// name Windows takes for another's, or a path over 259 characters when the
// zip is unpacked into a folder of its own name in C:\Users\(20 letters)\Downloads.
async function saveZip(tab, downloads, into) {
  const before = new Set(fs.readdirSync(downloads));
  await tab.click('#save');
  let zip;
  for (let i = 0; i < 100 && !(zip = fs.readdirSync(downloads).find((n) => n.endsWith('.zip') && !before.has(n))); i++) await sleep(50);
  await sleep(200);
  try {
    return { zip, ...JSON.parse(execFileSync('python3', ['-c', `
import json, re, sys, urllib.parse, zipfile
z = zipfile.ZipFile(sys.argv[1])
assert z.testzip() is None
names = z.namelist()
page = [n for n in names if n.endswith('/index.html')]
assert len(page) == 1, names
folder = page[0][:-len('index.html')]
html = z.read(page[0]).decode('utf-8')
named = {urllib.parse.unquote(u) for u in re.findall(r'(?:src|href)="([^"#]+)"', html)}
devices = {'CON', 'PRN', 'AUX', 'NUL', 'CONIN$', 'CONOUT$'} | {p + d for p in ('COM', 'LPT') for d in '0123456789\u00b9\u00b2\u00b3'}
B = chr(92)  # a backslash
home = B.join(['C:', 'Users', 'u' * 20, 'Downloads', sys.argv[1].rsplit('/', 1)[1][:-len('.zip')], ''])
bad = []
for n in names:
    parts = n.split('/')
    if (any(len(p.encode()) > 255 or p.endswith(('.', ' ')) or p.split('.')[0].rstrip(' ').upper() in devices or
            any(ord(c) < 32 or ord(c) == 127 or c in B + ':*?"<>|' for c in p) for p in parts) or
            len((home + n.replace('/', B)).encode('utf-16-le')) // 2 > 259):
        bad.append(n)
if len({n.upper() for n in names}) < len(names):
    bad.append('two names that Windows takes for one')
z.extractall(sys.argv[2])
print(json.dumps({'folder': folder, 'bad': bad,
                  'missing': sorted(n for n in named if folder + n not in names),
                  'extra': sorted(n for n in names if n.endswith('.png') and n[len(folder):] not in named),
                  'dates': sorted({'%04d-%02d-%02d %02d:%02d' % i.date_time[:5] for i in z.infolist()})}))`,
      path.join(downloads, zip), into], { encoding: 'utf8' })) };
  } catch (e) {
    console.log(`  ${e.stderr || e.message}`);
    return { zip, folder: '', bad: [], missing: ['(the zip did not open)'], extra: [], dates: [] };
  }
}

fs.rmSync(out, { recursive: true, force: true });
fs.mkdirSync(out, { recursive: true });
withBrowser(out, async (browser) => {
  const folder = path.join(out, 'class');
  const solution = ppsFile(path.join(folder, 'solution.pps'), {});
  ppsFile(path.join(folder, 'good.pps'), {});
  ppsFile(path.join(folder, 'changed.pps'), { 0: [[0, 60, 20]], 3: [[1, 30, 31]] });
  ppsFile(path.join(folder, 'short.pps'), {}, { size: 1599 });
  // A slide show of the same extension: refused by its size, the rest reported.
  fs.writeFileSync(path.join(folder, 'slides.pps'), Buffer.alloc(300 * 1024, 7));
  ppsFile(path.join(folder, 'Jiří.pps'), { 2: [[0, 10, -10]] });
  ppsFile(path.join(folder, 'Ελένη.pps'), {});
  ppsFile(path.join(folder, '张伟.pps'), { 5: [[0, 0, 0]] });
  // A right-to-left override in a name, which must not turn the text after it.
  ppsFile(path.join(folder, '\u202Eevil.pps'), { 0: [[0, 30, 10]] });
  // Two names that a Windows folder would take for one, in Cyrillic, and a
  // long name: pictures of their own, short enough for any folder.
  ppsFile(path.join(folder, '\u0407\u0436\u0430\u043a.pps'), { 0: [[0, 20, 20]] });  // Їжак
  ppsFile(path.join(folder, '\u0457\u0436\u0430\u043a.pps'), {});  // їжак
  ppsFile(path.join(folder, `${'long name '.repeat(12)}.pps`), {});
  // Two names that a Windows folder takes for one: the same picture name.
  ppsFile(path.join(folder, 'anna.pps'), {});
  ppsFile(path.join(folder, 'Anna.pps'), { 1: [[2, 5, 5]] });
  ppsFile(path.join(folder, 'sub', 'inner.pps'), { 0: [[0, 9, 9]] });
  fs.writeFileSync(path.join(folder, 'notes.txt'), 'not a program');

  // wegu-trail's report of the folder (every program of the solution runs).
  const trailReport = path.join(out, 'wegu-trail');
  spawnSync('wine', [trail, '--all', '--compare', solution, '--report', path.join(trailReport, 'index.html'), folder],
            { stdio: ['ignore', 'ignore', 'inherit'] });
  const trailPage = fs.readFileSync(path.join(trailReport, 'index.html'), 'utf8');

  const outside = [];
  const tab = await browser.newPage();
  await tab.setViewport({ width: 1000, height: 800, deviceScaleFactor: 1 });
  // Pictures shown from blobs made in the page are no requests out.
  tab.on('request', (r) => { if (!r.url().startsWith(folderUrl) && !r.url().startsWith('blob:')) outside.push(r.url()); });
  tab.on('pageerror', (e) => check(false, `no error in the page: ${e.message}`));
  const downloads = path.join(out, 'downloads');
  fs.mkdirSync(downloads, { recursive: true });
  const cdp = await tab.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  await tab.goto(folderUrl + 'report.html', { waitUntil: 'load' });
  await tab.waitForFunction(() => window.weguReport);
  check(/nothing leaves your computer/.test(await tab.$eval('#maker', (e) => e.textContent)),
        'the page says that nothing leaves the computer');

  // Made as the teacher makes it: the folder picked, then the solution.
  const make = async () => {
    await tab.click('#make');
    await tab.waitForFunction(() => weguReport.page || /^(?!Making)./.test(document.getElementById('message').textContent),
                              { timeout: 60000 });
    return tab.evaluate(() => weguReport.page);
  };
  await (await tab.$('#folder')).uploadFile(folder);
  await (await tab.$('#solution')).uploadFile(solution);
  const page = await make();
  const same = body(page) === body(trailPage);
  if (!same) {
    const a = body(page).split('\n'), b = body(trailPage).split('\n');
    const i = a.findIndex((line, n) => line !== b[n]);
    console.log(`  first line apart: page ${JSON.stringify(a[i])}\n  wegu-trail ${JSON.stringify(b[i])}`);
  }
  check(same, 'the page\'s report is wegu-trail\'s, but for the class folder\'s path and the time');
  check(/<p>Class folder: class\. Report made \d{4}-\d\d-\d\d \d\d:\d\d\.<\/p>/.test(plain(page)), 'the head names the class folder');
  check(/short\.pps<\/td><td colspan="\d">refused: A Wegu program file holds exactly 1600 bytes, and this one holds 1599\./.test(plain(page)),
        'the short file is a refused row in Wegu\'s words');
  check(/slides\.pps<\/td><td colspan="\d">refused: A Wegu program file holds exactly 1600 bytes, and this one holds 307200\./.test(plain(page)),
        'a 300 KB file is a refused row, in both tools');
  check(!/solution\.pps<\/td>|inner|notes/.test(plain(page)), 'the solution, the subfolder\'s file and the other file are left out');
  // The report's own script sorts the table there too: by file name.
  await tab.click('#report th button[data-key="1"]');
  const named = await tab.$$eval('#report tbody tr', (rows) => rows.map((r) => Number(r.dataset.keys.split(',')[1])));
  check(named.length > 1 && named.every((n, i) => !i || named[i - 1] <= n), `a click on the File heading sorts the rows by name (${named.join(' ')})`);
  await tab.click('#report th button[data-key="0"]');
  // Every text with the override lies in a <bdi>, every attribute isolates it,
  // and the words after the name read from left to right.
  const isolated = await tab.evaluate(() => {
    const place = document.getElementById('report'), loose = [];
    const walk = document.createTreeWalker(place, NodeFilter.SHOW_TEXT);
    for (let n; (n = walk.nextNode());) if (n.data.includes('\u202E') && !n.parentElement.closest('bdi')) loose.push(n.data);
    for (const e of place.querySelectorAll('*'))
      for (const a of e.attributes) if (a.value.includes('\u202E') && !/\u2068[^\u2069]*\u202E[^\u2069]*\u2069/.test(a.value)) loose.push(a.value);
    const after = [...place.querySelectorAll('ul.overview a')].find((a) => a.textContent.includes('\u202E')).lastChild;
    const x = (i) => { const r = document.createRange(); r.setStart(after, i); r.setEnd(after, i + 1); return r.getBoundingClientRect().left; };
    return { loose, order: x(1) < x(after.data.length - 1) };  // "... program 0": the p, then the 0
  });
  check(isolated.loose.length === 0 && isolated.order,
        `a name with a right-to-left override is isolated (${isolated.loose.length} loose, the words after it ${isolated.order ? 'in order' : 'turned'})`);
  const shown = await tab.$$eval('#report img', (images) => images.filter((i) => i.complete && i.naturalWidth).length);
  check(shown === (page.match(/<img /g) || []).length, `the page shows every picture (${shown})`);

  // The same pictures, and the same names, as wegu-trail's.
  const trailPictures = fs.readdirSync(trailReport).filter((n) => n.endsWith('.png')).sort();
  const pagePictures = await tab.evaluate(async () => {
    const all = {};
    for (const [name, blob] of weguReport.pictures) {
      const data = new Uint8Array(await (await blob).arrayBuffer());
      let text = '';
      for (const b of data) text += String.fromCharCode(b);
      all[name] = btoa(text);
    }
    return all;
  });
  check(JSON.stringify(Object.keys(pagePictures).sort()) === JSON.stringify(trailPictures),
        `the same ${trailPictures.length} picture names as wegu-trail's`);
  const tooLong = trailPictures.filter((n) => n.length > 80);
  check(new Set(trailPictures.map((n) => n.toUpperCase())).size === trailPictures.length && !tooLong.length,
        `wegu-trail's picture names are distinct, capitals or not, and short (${tooLong.join(' ')})`);
  let differ = 0;
  for (const name of trailPictures) {
    if (!pagePictures[name]) continue;
    const d = apart(readPng(Buffer.from(pagePictures[name], 'base64')), readPng(fs.readFileSync(path.join(trailReport, name))));
    if (d && differ++ < 4) console.log(`  ${name}: ${d} pixels apart`);
  }
  check(differ === 0, `every picture is wegu-trail's to the pixel (${differ} differ)`);

  // Saved as a zip, which Python's zipfile opens: the page and every picture it names.
  const saved = path.join(out, 'saved');
  const first = await saveZip(tab, downloads, saved);
  check(first.folder && /^Wegu report \d{4}-\d\d-\d\d \d\d\.\d\d\.\d\d\/$/.test(first.folder) && !first.missing.length,
        `the zip (${first.zip}) opens in Python and holds the page and every picture it names, in ${first.folder}`);
  // The head's date is today's, and the zip's entries are dated with it.
  const made = (page.match(/Report made (\d{4}-\d\d-\d\d \d\d:\d\d)\./) || [])[1];
  const today = (d) => `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, '0')}-${String(d.getDate()).padStart(2, '0')}`;
  check(made && (made.startsWith(today(new Date())) || made.startsWith(today(new Date(Date.now() - 60000)))),
        `the head is dated today (${made})`);
  check(first.dates.length === 1 && first.dates[0] === made, `the zip's entries are dated as the head (${first.dates.join(', ')})`);
  const unzipped = first.folder;
  const savedDir = path.join(saved, unzipped || '');
  check(unzipped && fs.readFileSync(path.join(savedDir, 'index.html'), 'utf8') === page, 'the saved page is the page shown');
  check(unzipped && fs.readFileSync(path.join(savedDir, 'summary.csv')).equals(fs.readFileSync(path.join(trailReport, 'summary.csv'))),
        'the saved summary.csv is wegu-trail\'s to the byte');
  differ = 0;
  for (const name of trailPictures)
    differ += !fs.existsSync(path.join(savedDir, name)) ||
      apart(readPng(fs.readFileSync(path.join(savedDir, name))), readPng(fs.readFileSync(path.join(trailReport, name)))) > 0;
  check(differ === 0, `the saved pictures are wegu-trail's to the pixel (${differ} differ)`);

  // Files picked one by one, one of them gone before the report is made:
  // a row in the page's own words. Without a solution, the programs that
  // are not empty in some file.
  const loose = path.join(out, 'loose');
  const picked = [ppsFile(path.join(loose, 'one.pps'), { 3: [[0, 20, 20]] }, { empty: true }),
                  ppsFile(path.join(loose, 'two.pps'), { 7: [[0, 30, 10]] }, { empty: true }),
                  ppsFile(path.join(loose, 'gone.pps'), {}, { empty: true })];
  // A file of 1 GB (sparse on the disk) is refused by its size, never read.
  const huge = path.join(loose, 'huge.pps');
  fs.closeSync(fs.openSync(huge, 'w'));
  fs.truncateSync(huge, 1 << 30);
  await tab.click('#no-solution');
  await (await tab.$('#files')).uploadFile(...picked, huge);
  fs.rmSync(picked[2]);
  const loosePage = await make();
  check(/gone\.pps<\/td><td colspan="5">refused: the browser could not read it<\/td>/.test(plain(loosePage)),
        'a file that cannot be read is a refused row');
  check(/huge\.pps<\/td><td colspan="5">refused: A Wegu program file holds exactly 1600 bytes, and this one holds 1073741824\./.test(plain(loosePage)),
        'a file of 1 GB is a refused row');
  const programs = [...plain(loosePage).matchAll(/<tr id="run\d+"[^>]*><td>([^<]*)(?:<br><span class="note">[^<]*<\/span>)?<\/td><td class="number">(\d)/g)]
    .map((m) => `${m[1]} ${m[2]}`).join(', ');
  check(programs === 'one.pps 3, one.pps 7, two.pps 3, two.pps 7',
        `without a solution, the programs not empty in some file run (${programs})`);

  // A refused solution, short or of 128 KB: said so, and no report.
  const big = path.join(out, 'big.pps');
  fs.writeFileSync(big, Buffer.alloc(128 * 1024, 1));
  for (const [file, size] of [[path.join(folder, 'short.pps'), 1599], [big, 131072]]) {
    await (await tab.$('#solution')).uploadFile(file);
    await make();
    const said = await tab.$eval('#message', (e) => e.textContent);
    check(said === `Cannot read the solution ${path.basename(file)}: A Wegu program file holds exactly 1600 bytes, and this one holds ${size}.\nNo report was made.` &&
          await tab.evaluate(() => weguReport.page === null), `a refused solution makes no report: ${JSON.stringify(said)}`);
  }

  // Files dropped onto the page are chosen as picked ones are.
  await tab.click('#no-solution');
  const one = [...fs.readFileSync(picked[0])];
  await tab.evaluate((one) => {
    const data = new DataTransfer();
    data.items.add(new File([new Uint8Array(one)], 'dropped.pps'));
    document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));
  }, one);
  await tab.waitForFunction(() => document.getElementById('chosen').textContent === '1 file chosen.');
  check(/<td>dropped\.pps<\/td><td class="number">3</.test(plain(await make())), 'a file dropped onto the page is reported');

  // Names from a Mac, Linux or a drop, hostile or careless: every file a
  // row under its own name, even one named like the solution (with other
  // bytes, or the solution's bytes under a name that holds a backslash), and
  // a zip whose every name unpacks on every system, Python's zipfile
  // included, with no picture of an earlier report.
  const sample = [...fs.readFileSync(samples)];
  const hostile = ['<b.pps', 'a\\solution.pps', 'solution.pps', `${'x'.repeat(246)}.pps`, '\t=1+1.pps', '=1+1.pps',
                   '_=1+1.pps', 'a\nb.pps', 'a\rb.pps', '\u0407\u0436\u0430\u043a.pps', '\u0457\u0436\u0430\u043a.pps',
                   'CON.pps', 'a?b|c.pps', '\u{1F994}.pps'];
  await (await tab.$('#solution')).uploadFile(solution);
  await tab.evaluate((names, sample) => {
    const data = new DataTransfer();
    for (const name of names) {
      const bytes = new Uint8Array(sample);
      if (name === 'solution.pps') bytes[0] ^= 1;  // another first step than the solution's
      data.items.add(new File([bytes], name));
    }
    document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));
  }, hostile, sample);
  await tab.waitForFunction((n) => document.getElementById('chosen').textContent === `${n} files chosen.`, {}, hostile.length);
  await make();
  // (HTML shows a CR as a LF; every file runs the solution's ten programs.)
  const rowNames = await tab.$$eval('#report tbody tr', (rows) => rows.map((r) => r.cells[0].firstChild.textContent));
  const lost = hostile.filter((n) => !rowNames.includes(n.replace('\r', '\n')));
  check(!lost.length && rowNames.length === 10 * hostile.length,
        `every hostile name is a row of its own (${rowNames.length} rows, lost: ${JSON.stringify(lost)})`);
  const second = await saveZip(tab, downloads, path.join(out, 'saved-hostile'));
  check(second.folder && !second.bad.length && !second.missing.length,
        `the hostile names' zip unpacks everywhere and holds every picture named (${JSON.stringify(second.bad.concat(second.missing))})`);
  check(second.folder && !second.extra.length, `the second report's zip holds only its own pictures (${second.extra.length} others)`);

  // A report of more than a second says how far it is at least once a
  // second, and the browser paints the page meanwhile.
  await tab.click('#no-solution');
  const long = path.join(out, 'long');
  const curves = Array.from({ length: 20 }, (_, step) => [step, 315500, 268500]);
  for (let i = 0; i < 50; i++) ppsFile(path.join(long, `long${i}.pps`), { 0: curves }, { empty: true });
  await (await tab.$('#folder')).uploadFile(long);
  await tab.evaluate(() => {
    window.seen = [];
    window.frames = [];
    new MutationObserver(() => seen.push([performance.now(), document.getElementById('message').textContent]))
      .observe(document.getElementById('message'), { childList: true, characterData: true, subtree: true });
    const frame = (t) => { frames.push(t); if (!window.made) requestAnimationFrame(frame); };
    requestAnimationFrame(frame);
  });
  await make();
  const { seen, frames } = await tab.evaluate(() => { window.made = true; return { seen, frames }; });
  const [start, end] = [seen[0][0], seen[seen.length - 1][0]];
  // The longest time between the report's start, the times given and its end.
  const gaps = (times) => {
    const all = [start, ...times, end];
    return Math.max(...all.slice(1).map((t, i) => t - all[i]));
  };
  const said = seen.filter(([, text]) => /^Making the report: \d+ of 50 files done…$/.test(text)).map(([t]) => t);
  check(end - start > 1500 && gaps(said) < 1000,
        `a report of ${((end - start) / 1000).toFixed(1)} s says how far it is ${said.length} times, at most ${gaps(said).toFixed(0)} ms apart`);
  const painted = frames.filter((t) => t > start && t < end);
  check(gaps(painted) < 1000, `the page is painted ${painted.length} times during the report, at most ${gaps(painted).toFixed(0)} ms apart`);

  // axe-core on the report as shown and as saved, with the page's policy
  // set aside so that axe may run.
  const axeTab = await browser.newPage();
  await axeTab.setBypassCSP(true);
  await axeTab.goto(folderUrl + 'report.html', { waitUntil: 'load' });
  await axeTab.waitForFunction(() => window.weguReport);
  await axeCheck(axeTab, 'the report page before a report');
  // The focus ring is on the label of the file input that has the focus.
  for (const input of ['folder', 'files', 'solution']) {
    await axeTab.focus(`#${input}`);
    const ringed = await axeTab.$$eval('label.button', (labels) =>
      labels.filter((l) => getComputedStyle(l).outlineStyle !== 'none').map((l) => l.htmlFor));
    check(ringed.join() === input, `with the focus on #${input} the ring is on its label (${ringed.join() || 'none'})`);
  }
  await (await axeTab.$('#folder')).uploadFile(folder);
  await (await axeTab.$('#solution')).uploadFile(solution);
  await axeTab.click('#make');
  await axeTab.waitForFunction(() => weguReport.page, { timeout: 60000 });
  await axeCheck(axeTab, 'the report page with its report');
  if (unzipped) {
    await axeTab.goto(pathToFileURL(path.join(savedDir, 'index.html')).href, { waitUntil: 'load' });
    await axeCheck(axeTab, 'the saved report page');
  }

  check(outside.length === 0, `no request leaves the folder${outside.length ? ': ' + outside.join(' ') : ''}`);
});
