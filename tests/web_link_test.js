// Wegu links in headless Chromium and in wegu-trail: tables (the samples,
// an empty one, random steps over the whole 32-bit range with end markers,
// names in several alphabets) made into links by the page's CompressionStream
// and read back to the byte; links cut, changed or of another site refused;
// wegu-trail's report of the links against its report of the same tables as
// files: the same page but for its head line, the same summary.csv.
// Usage: node web_link_test.js WEB_DIR WEGU_TRAIL.exe SAMPLES.pps OUT_DIR
// (under tools/in-wine.sh, which gives wegu-trail its Wine prefix).
const fs = require('fs');
const path = require('path');
const { spawnSync } = require('child_process');
const { pathToFileURL } = require('url');
const { check, withBrowser } = require('./web_checks');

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
});
