// Wegu links in headless Chromium and in wegu-trail: tables (the samples,
// an empty one, random steps over the whole 32-bit range with end markers,
// names in several alphabets) made into links by the page's CompressionStream
// and read back to the byte; as a student uses them, Copy link, its QR code
// decoded back, and the link opened in a new browser: the same table, end
// markers and file name; links cut, changed or of another site refused with
// the table kept; wegu-trail's report of the links against its report of the
// same tables as files, and the report page's of the links pasted: the same
// page but for its head line, the same summary.csv.
// Usage: node web_link_test.js WEB_DIR WEGU_TRAIL.exe SAMPLES.pps OUT_DIR
// (under tools/in-wine.sh, which gives wegu-trail its Wine prefix).
const fs = require('fs');
const path = require('path');
const { spawnSync } = require('child_process');
const { pathToFileURL } = require('url');
const { check, sleep, withBrowser, axeCheck } = require('./web_checks');
const jsQR = require(path.join(__dirname, 'axe', 'node_modules', 'jsqr'));

const [webDir, trail, samples, out] = process.argv.slice(2).map((p) => path.resolve(p));
const folderUrl = pathToFileURL(webDir).href + '/';

// The same tables on every run: a small seeded generator.
function random(seed) {
  return () => {
    seed = (seed + 0x6D2B79F5) | 0;
    let t = Math.imul(seed ^ (seed >>> 15), 1 | seed);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return (t ^ (t >>> 14)) >>> 0;
  };
}
function randomTable(next) {
  const table = Buffer.alloc(1600);
  for (let i = 0; i < 400; i++) table.writeUInt32LE(next(), i * 4);
  return table;
}
const noMarkers = Array(10).fill(-1);
const DIGITS = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_';
// The samples with some steps changed (program -> [[step, left, right]...]).
function changed(changes) {
  const b = fs.readFileSync(samples);
  for (const [p, steps] of Object.entries(changes))
    for (const [s, l, r] of steps) { b.writeInt32LE(l, (p * 20 + s) * 8); b.writeInt32LE(r, (p * 20 + s) * 8 + 4); }
  return b;
}
// The table image, the end markers and the file name that a page holds.
const work = (tab) => tab.evaluate(() => {
  const W = wegu.exports;
  return { table: [...new Uint8Array(W.memory.buffer, W.table(), 1600)],
           markers: [...new Int32Array(W.memory.buffer, W.markers(), 10)],
           name: document.getElementById('filename').value };
});
const sameWork = (a, b) => JSON.stringify(a) === JSON.stringify(b);

// The page without its head line (the class folder's path and the time).
const body = (page) => page.replace(/<p>(Class folder: [^\n]*)?Report made [^\n]*\n/, '');

// wegu-trail's report into folder: its page and summary.csv, and its exit status.
function report(folder, args) {
  const run = spawnSync('wine', [trail, '--all', '--max-ticks', '3000', '--report', path.join(folder, 'index.html'), ...args],
                        { stdio: ['ignore', 'ignore', 'pipe'], encoding: 'utf8' });
  return { status: run.status, stderr: run.stderr, page: fs.readFileSync(path.join(folder, 'index.html'), 'utf8'),
           csv: fs.readFileSync(path.join(folder, 'summary.csv')) };
}

fs.rmSync(out, { recursive: true, force: true });
fs.mkdirSync(out, { recursive: true });
withBrowser(out, async (browser) => {
  const tab = await browser.newPage();
  tab.on('pageerror', (e) => check(false, `no error in the page: ${e.message}`));
  await tab.goto(folderUrl + 'index.html', { waitUntil: 'load' });
  await tab.waitForFunction(() => typeof WeguLink === 'object');
  const make = (table, markers, name, address = folderUrl + 'index.html') => tab.evaluate(
    (t, m, n, a) => WeguLink.make(Uint8Array.from(t), m, n, a), [...table], markers, name, address);
  const read = (link) => tab.evaluate(async (l) => {
    const r = await WeguLink.read(l);
    return r.table ? { table: [...r.table], markers: r.markers, name: r.name } : r;
  }, link);

  const next = random(20270102);
  const cases = [
    ['the samples', fs.readFileSync(samples), noMarkers, 'samples.pps'],
    ['an empty table', Buffer.alloc(1600), noMarkers, 'programs.pps'],
  ];
  for (let i = 0; i < 3; i++) {
    const markers = noMarkers.map(() => (next() % 3 ? next() % 20 : -1));
    cases.push([`random steps ${i + 1}`, randomTable(next), markers, ['Jiří.pps', 'Ελένη.pps', '张伟 😀.pps'][i]]);
  }
  const lengths = [];
  for (const [what, table, markers, name] of cases) {
    const link = await make(table, markers, name);
    const back = await read(link);
    check(back.table && Buffer.from(back.table).equals(table) && back.markers.join() === markers.join() && back.name === name,
          `${what}: the link gives the table byte for byte, the end markers and the name ${name}`);
    lengths.push(`${what} ${link.length - link.indexOf('#')}`);
  }
  console.log(`  fragments, # included, in characters: ${lengths.join(', ')}`);

  // Refused, each in its own words.
  const sample = await make(fs.readFileSync(samples), [-1, 4, -1, -1, -1, -1, -1, -1, -1, 15], 'samples.pps');
  const at = sample.indexOf('#') + 20;
  const other = sample[at] === 'A' ? 'B' : 'A';
  const otherSite = await tab.evaluate(async () => {
    // Another site's DEFLATE text under the same mark.
    const data = new TextEncoder().encode('{"user":"someone","theme":"dark"}');
    const packed = new Uint8Array(await new Response(new Blob([data]).stream()
      .pipeThrough(new CompressionStream('deflate-raw'))).arrayBuffer());
    return '#wegu1.' + btoa(String.fromCharCode(...packed)).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  });
  const noise = await make(randomTable(next), noMarkers, 'noise.pps');
  const inside = noise.indexOf('#') + 1000;  // in a stored block: only the check tells
  const refusals = [
    ['one character changed', sample.slice(0, at) + other + sample.slice(at + 1), 'the link is cut short or changed'],
    ['one character of random steps changed', noise.slice(0, inside) + (noise[inside] === 'A' ? 'B' : 'A') + noise.slice(inside + 1),
     'the link is cut short or changed'],
    ['cut in half', sample.slice(0, sample.length >> 1), 'the link is cut short or changed'],
    // In its last character's bits that no byte takes, which a strict reading refuses.
    ['the last character changed', sample.slice(0, -1) + DIGITS[DIGITS.indexOf(sample.slice(-1)) ^ 1],
     'the link is cut short or changed'],
    ['more after its end', sample + 'AAAA', 'the link is cut short or changed'],
    ['another site\'s text under the mark', otherSite, 'the link is cut short or changed'],
    ['another site\'s fragment', 'https://example.com/page#section-2', 'it is no Wegu link'],
    ['a newer version\'s link', sample.replace('#wegu1.', '#wegu2.'), 'it is a link of another version of Wegu'],
  ];
  for (const [what, link, refusal] of refusals) {
    const back = await read(link);
    check(back.refusal === refusal, `${what}: refused (${back.refusal})`);
  }

  // As a student uses it: a table opened from a file, end markers set in
  // three programs, Copy link; the QR code read back; the link opened in a
  // browser that has never seen the page.
  const files = path.join(out, 'files-to-open');
  fs.mkdirSync(files);
  const pages = await browser.createBrowserContext();
  let round = 0;
  for (const [what, table, name] of [['the samples', fs.readFileSync(samples), 'Jiří 3b.pps'],
                                     ['random steps', randomTable(next), 'random.pps'],
                                     ['an empty table', Buffer.alloc(1600), 'programs.pps']]) {
    const file = path.join(files, name);
    fs.writeFileSync(file, table);
    await (await tab.$('#open')).uploadFile(file);
    await tab.waitForFunction((n) => document.getElementById('filename').value === n, {}, name);
    // A file keeps the end markers: each table moves them elsewhere.
    const steps = [4 + round, 18 - round, round];
    round++;
    for (const [program, step] of [[0, steps[0]], [3, steps[1]], [9, steps[2]]]) {
      await tab.click(`#chooser label:nth-of-type(${program + 1})`);
      await tab.click(`#table tbody tr:nth-child(${step + 1}) button`);
    }
    await tab.click('input[data-row="1"][data-side="0"]', { clickCount: 3 });
    await tab.keyboard.type('123');
    await tab.keyboard.press('Enter');
    const before = await tab.$eval('#kept', (e) => e.textContent);
    await tab.$eval('#link', (e) => { e.value = ''; });
    await tab.click('#copy-link');
    await tab.waitForFunction(() => document.getElementById('link').value.includes('#wegu1.'));
    const link = await tab.$eval('#link', (e) => e.value);
    const given = await work(tab);
    check(given.markers.join() === `${steps[0]},-1,-1,${steps[1]},-1,-1,-1,-1,-1,${steps[2]}`,
          `${what}: the end markers set (${given.markers.join()})`);
    const picture = await tab.$eval('#qr', (c) => ({
      width: c.width, height: c.height, data: [...c.getContext('2d').getImageData(0, 0, c.width, c.height).data] }));
    const code = jsQR(Uint8ClampedArray.from(picture.data), picture.width, picture.height);
    check(code && code.data === link, `${what}: the QR code (${picture.width} pixels wide) reads back as the link of ${link.length} characters`);
    const after = await tab.$eval('#kept', (e) => e.textContent);
    check(/kept by this browser, on this computer only\. Their changes since \S*\d:\d\d\S*( [AP]M)? are in no file or link/.test(before) &&
          /A file or a link holds them/.test(after),
          `${what}: the page says where the work is, before Copy link (${before}) and after (${after})`);
    const other = await pages.newPage();
    other.on('pageerror', (e) => check(false, `no error in the new page: ${e.message}`));
    await other.goto(link, { waitUntil: 'load' });
    await other.waitForFunction(() => window.wegu, { timeout: 10000 });
    const taken = await work(other);
    check(sameWork(taken, given), `${what}: the link opened in a new browser gives the table byte for byte, the end markers and the name` +
          ` (${taken.markers.join()}, ${taken.name}, ${Buffer.from(taken.table).equals(Buffer.from(given.table))})`);
    check(!(await other.url()).includes('#'), `${what}: the opened link leaves the address without its fragment`);
    await other.close();
  }

  // The new controls on a tablet: big enough to tap, and axe-core finds
  // nothing against the page with its link and QR code shown.
  const tablet = await browser.newPage();
  await tablet.setBypassCSP(true);
  await tablet.setViewport({ width: 768, height: 1024, deviceScaleFactor: 1, hasTouch: true });
  await tablet.goto(folderUrl + 'index.html', { waitUntil: 'load' });
  await tablet.waitForFunction(() => window.wegu);
  await tablet.click('#copy-link');
  await tablet.waitForFunction(() => document.getElementById('link').value);
  const sizes = await tablet.$$eval('#copy-link, #link, #share-close', (all) => all.map((e) => {
    const box = e.getBoundingClientRect();
    return [e.id, Math.round(box.width), Math.round(box.height)];
  }));
  check(sizes.every(([, w, h]) => w >= 24 && h >= 24) &&
        await tablet.evaluate(() => document.documentElement.scrollWidth <= innerWidth),
        `Copy link, the link's field and Close are 24 x 24 CSS pixels or more, nothing scrolls sideways (${sizes.join('; ')})`);
  await axeCheck(tablet, 'the page with its link and QR code shown');
  await tablet.click('#share-close');
  check(await tablet.$eval('#share', (e) => e.hidden), 'Close hides the link and its QR code');
  await tablet.close();

  // Links refused with the table kept: one changed, one cut in half, one of
  // another site, opened over the page's table; and the question about
  // changed programs answered No and then Yes.
  const kept = await work(tab);
  for (const [what, link] of [['one character changed', refusals[0][1]], ['cut in half', refusals[2][1]],
                              ['another site\'s', refusals[5][1]]]) {
    await tab.evaluate(() => { document.getElementById('message').textContent = ''; });
    await tab.goto(folderUrl + 'index.html' + link.slice(link.indexOf('#')), { waitUntil: 'load' });
    await tab.waitForFunction(() => document.getElementById('message').textContent);
    const said = await tab.$eval('#message', (e) => e.textContent);
    check(/could not open the link: the link is cut short or changed/.test(said) && sameWork(await work(tab), kept),
          `a link ${what} is refused and the table kept (${said.split('\n')[0]})`);
  }
  await tab.click('input[data-row="0"][data-side="0"]', { clickCount: 3 });
  await tab.keyboard.type('77');
  await tab.keyboard.press('Enter');
  const typed = await work(tab);
  const answers = [];
  const answer = (yes) => tab.once('dialog', (d) => { answers.push(d.message()); if (yes) d.accept(); else d.dismiss(); });
  answer(false);
  await tab.goto(sample, { waitUntil: 'load' });
  await sleep(300);
  const afterNo = await work(tab);
  answer(true);
  await tab.goto(sample, { waitUntil: 'load' });
  await sleep(300);
  const afterYes = await work(tab);
  check(answers.length === 2 && /Open the link and lose them\?/.test(answers[0]) && sameWork(afterNo, typed) &&
        afterYes.markers.join() === '-1,4,-1,-1,-1,-1,-1,-1,-1,15' && afterYes.name === 'samples.pps' &&
        Buffer.from(afterYes.table).equals(fs.readFileSync(samples)),
        `over changed programs the link asks first: No keeps them, Yes opens the link (${answers[0]})`);
  await pages.close();

  // The class as links and as files, compared with the solution given as a
  // link and as a file; the solution's own link is left out as its file is.
  const solution = fs.readFileSync(samples);
  const students = [
    ['solution.pps', solution], ['good.pps', solution],
    ['changed.pps', changed({ 0: [[0, 60, 20]], 3: [[1, 30, 31]] })],
    ['Jiří.pps', changed({ 2: [[0, 10, -10]] })], ['Ελένη.pps', solution], ['张伟.pps', changed({ 5: [[0, 0, 0]] })],
    ['random.pps', randomTable(next)], ['student10.pps', changed({ 1: [[2, 5, 5]] })], ['student2.pps', Buffer.alloc(1600)],
  ];
  const folder = path.join(out, 'class');
  fs.mkdirSync(folder);
  const links = [];
  for (const [name, table] of students) {
    fs.writeFileSync(path.join(folder, name), table);
    links.push(await make(table, noMarkers, name, `https://school.example/${links.length}/wegu/`));
  }
  // A file of links as a spreadsheet gives it: CR LF, a blank line, spaces.
  const linksFile = path.join(out, 'links.txt');
  fs.writeFileSync(linksFile, links.map((l, i) => (i === 3 ? `  ${l}\t` : l)).join('\r\n').replace('\r\n', '\r\n\r\n'));
  const solutionLink = await make(solution, noMarkers, 'solution.pps', 'file:///C:/Users/teacher/wegu/index.html');
  const fromFiles = report(path.join(out, 'files'), ['--compare', path.join(folder, 'solution.pps'), folder]);
  const fromLinks = report(path.join(out, 'links'), ['--compare', solutionLink, '--links', linksFile]);
  check(fromFiles.status === 0 && fromLinks.status === 0, `wegu-trail reports both with exit status 0 (${fromFiles.status}, ${fromLinks.status}) ${fromLinks.stderr}`);
  const same = body(fromFiles.page) === body(fromLinks.page);
  if (!same) {
    const a = body(fromFiles.page).split('\n'), b = body(fromLinks.page).split('\n');
    const i = a.findIndex((line, n) => line !== b[n]);
    console.log(`  first line apart: files ${JSON.stringify(a[i])}\n  links ${JSON.stringify(b[i])}`);
  }
  check(same, 'wegu-trail: the report of the links is the report of the files, but for the head line');
  check(fromFiles.csv.equals(fromLinks.csv), 'wegu-trail: summary.csv of the links is that of the files, byte for byte');

  // The same lines refused by wegu-trail, in the same words, as rows named
  // by their lines; two links that give one name told apart by theirs.
  const mixed = path.join(out, 'mixed.txt');
  fs.writeFileSync(mixed, [links[1], 'Anna Meier, 3b', ...refusals.map((r) => r[1]), links[1], ''].join('\n'));
  const refused = report(path.join(out, 'mixed'), ['--links', mixed]);
  const [head, ...rows] = refused.csv.toString('utf16le').slice(1).split('\r\n').slice(0, -1).map((l) => l.split('\t'));
  const why = head.indexOf('Refused');
  const said = rows.filter((r) => r[why]).map((r) => `${r[0]}: ${r[why]}`).sort().join('; ');
  const expected = ['line 2: it is no Wegu link', ...refusals.map((r, i) => `line ${i + 3}: ${r[2]}`)].sort().join('; ');
  check(refused.status === 1 && said === expected,
        `wegu-trail: the same lines are refused rows named by their lines, and the exit status 1 (${said})`);
  const names = [...new Set(rows.filter((r) => !r[why]).map((r) => r[0]))].sort().join('; ');
  check(names === `good.pps (line 1); good.pps (line ${refusals.length + 3})`,
        `wegu-trail: two links of one name are told apart by their lines (${names})`);

  // The report page, the links pasted as a teacher pastes them: the same
  // report as wegu-trail's, of the class with its solution's link, and of
  // lines that are no links without a solution.
  const teacher = await browser.newPage();
  teacher.on('pageerror', (e) => check(false, `no error in the report page: ${e.message}`));
  await teacher.goto(folderUrl + 'report.html', { waitUntil: 'load' });
  await teacher.waitForFunction(() => window.weguReport);
  const classLinks = links.filter((l, i) => students[i][0] !== 'random.pps');  // a million ticks a program
  const classFile = path.join(out, 'class-links.txt');
  fs.writeFileSync(classFile, classLinks.join('\n'));
  const fromClass = report(path.join(out, 'class-links'), ['--compare', solutionLink, '--links', classFile]);
  for (const [what, text, solutionText, trailReport] of [['the class with its solution', classLinks.join('\n'), solutionLink, fromClass],
                                                         ['lines that are no links, no solution', fs.readFileSync(mixed, 'utf8'), '', refused]]) {
    await teacher.$eval('#links', (e, t) => { e.value = t; }, text);
    await teacher.$eval('#solution-links', (e, t) => { e.value = t; }, solutionText);
    await teacher.evaluate(() => { document.getElementById('message').textContent = ''; });
    const before = await teacher.evaluate(() => weguReport.page);
    await teacher.click('#make');
    await teacher.waitForFunction((b) => weguReport.page && weguReport.page !== b, { timeout: 60000 }, before);
    const page = await teacher.evaluate(() => weguReport.page);
    const csv = Buffer.from(await teacher.evaluate(() => [...weguReport.csv]));
    const same = body(page) === body(trailReport.page);
    if (!same) {
      const a = body(page).split('\n'), b = body(trailReport.page).split('\n');
      const n = a.findIndex((line, k) => line !== b[k]);
      console.log(`  first line apart: page ${JSON.stringify(a[n])}\n  wegu-trail ${JSON.stringify(b[n])}`);
    }
    check(same && csv.equals(trailReport.csv), `the report page of ${what}, pasted, is wegu-trail's, but for the head line; summary.csv the same`);
  }
  await teacher.$eval('#solution-links', (e, t) => { e.value = t; }, refusals[0][1]);
  await teacher.click('#make');
  await teacher.waitForFunction(() => document.getElementById('message').textContent.startsWith('Cannot'));
  check(/Cannot read the solution's link, line 1: the link is cut short or changed\.\nNo report was made\./.test(
    await teacher.$eval('#message', (e) => e.textContent)), 'a changed solution\'s link makes no report and says why');
});
