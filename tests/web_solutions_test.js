// A class with two accepted solutions, a square driven to the left and one
// to the right, and students of each, of neither and close to each, reported
// by wegu-trail (the solutions given one by one and as their folder) and by
// the browser's report page: every row names its nearest solution and the
// verdict against it, the pages alike but for their head line and the two
// summary.csv files the same to the byte; the page's tolerance, program and
// every-program choices against wegu-trail's options; and a report that
// cannot be made leaves none on the page.
// Usage: node web_solutions_test.js WEB_DIR WEGU_TRAIL.exe OUT_DIR
// (under tools/in-wine.sh, which gives wegu-trail its Wine prefix).
const fs = require('fs');
const path = require('path');
const { spawnSync, execFileSync } = require('child_process');
const { pathToFileURL } = require('url');
const { check, withBrowser } = require('./web_checks');

const [webDir, trail, out] = process.argv.slice(2).map((p) => path.resolve(p));

// A program file whose program holds the steps [left, right].
function ppsFile(file, steps, program = 0) {
  const b = Buffer.alloc(1600);
  steps.forEach(([l, r], s) => { b.writeInt32LE(l, (program * 20 + s) * 8); b.writeInt32LE(r, (program * 20 + s) * 8 + 4); });
  fs.mkdirSync(path.dirname(file), { recursive: true });
  fs.writeFileSync(file, b);
  return file;
}
// A square of sides of side, turning a quarter on the spot at each corner,
// to the left or to the right; sides of it.
function square(side, left, sides = 4) {
  const steps = [];
  for (let i = 0; i < sides; i++) steps.push([side, side], ...(i < 3 ? [left ? [-12, 12] : [12, -12]] : []));
  return steps;
}
const turned = square(78, false);
turned[2] = [78, 70];

// file, its steps, the nearest solution and the verdict against it (and the
// program of the steps, when not 0), in the order of the names.
const cases = [
  ['anna.pps', square(78, true), 'left.pps', 'same trail'],
  ['bob.pps', square(78, false), 'right.pps', 'same trail'],
  ['carl.pps', square(79, true), 'left.pps', 'close'],
  ['dora.pps', square(80, false), 'right.pps', 'close'],
  ['Élodie.pps', square(78, true), 'left.pps', 'same trail'],
  // Along the x axis: as far from one square as from the other, so the first.
  ['emil.pps', [[1000, 1000]], 'left.pps', 'parts'],
  ['fay.pps', square(78, false), 'left.pps', 'empty', 1],  // the work in program 1
  ['gus.pps', square(78, true, 3), 'left.pps', 'parts'],
  ['hugo.pps', turned, 'right.pps', 'parts'],
  ['张伟.pps', square(78, false), 'right.pps', 'same trail'],
];
const nameOrder = cases.map((c) => c[0]);

// The table's rows of a report page: each cell's text.
function rows(page) {
  const body = page.slice(page.indexOf('<tbody>'), page.indexOf('</tbody>'));
  return [...body.matchAll(/<tr[^>]*>([\s\S]*?)<\/tr>/g)].map((m) =>
    [...m[1].matchAll(/<td[^>]*>([\s\S]*?)<\/td>/g)].map((c) => c[1].replace(/<br>/g, ' ').replace(/<[^>]+>/g, '')
      .replace(/&amp;/g, '&')));
}
// The page without its head line (the class folder's path and the time).
const body = (page) => page.replace(/<p>(Class folder: [^\n]*)?Report made [^\n]*\n/, '');
const wine = (...args) => spawnSync('wine', [trail, ...args], { encoding: 'utf8' });

fs.rmSync(out, { recursive: true, force: true });
const solutions = path.join(out, 'solutions'), klass = path.join(out, 'class');
const left = ppsFile(path.join(solutions, 'left.pps'), square(78, true));
const right = ppsFile(path.join(solutions, 'right.pps'), square(78, false));
for (const [name, steps, , , program] of cases) ppsFile(path.join(klass, name), steps, program);

// Each row names its nearest solution and the verdict against it.
function checkRows(page, what) {
  const got = rows(page).map((r) => [r[0].replace(/ program 0 is empty.*/, ''), r[6], r[5]]);
  const expected = cases.map(([name, , solution, verdict]) => [name, solution, verdict]);
  const sorted = (list) => JSON.stringify([...list].sort((a, b) => nameOrder.indexOf(a[0]) - nameOrder.indexOf(b[0])));
  check(sorted(got) === sorted(expected), `${what}: every row names its nearest solution and the verdict: ${JSON.stringify(got)}`);
}

const report = (name) => path.join(out, name, 'index.html');
const given = wine('--compare', left, '--compare', right, '--report', report('given'), klass);
check(given.status === 0, `wegu-trail with two solutions: exit status ${given.status} ${given.stderr}`);
const givenPage = fs.readFileSync(report('given'), 'utf8');
checkRows(givenPage, 'wegu-trail, the solutions given one by one');
check(/\bbob\.pps: program 0: .* against right\.pps program 0: same trail/.test(given.stdout),
      `the run's line names its nearest solution: ${given.stdout.split('\n')[1]}`);
check(/Compared with the same program of each of the 2 solutions, <bdi>left\.pps<\/bdi> and <bdi>right\.pps<\/bdi>, each run with the nearest/.test(givenPage),
      'the head names both solutions');
// A picture draws the nearest solution's trail under the run's, in light
// orange: none shows under a copy of the right square, nor of the left.
const orange = (png) => {
  const rgb = execFileSync('convert', [png, '-depth', '8', 'rgb:-']);
  let n = 0;
  for (let i = 0; i < rgb.length; i += 3) n += rgb[i] === 0xFF && rgb[i + 1] === 0xC0 && rgb[i + 2] === 0x80;
  return n;
};
const under = ['anna', 'bob', 'hugo'].map((n) => orange(path.join(out, 'given', `${n}-0.png`)));
check(under[0] === 0 && under[1] === 0 && under[2] > 0,
      `each picture draws its nearest solution under the run (light orange pixels: ${under})`);
const folder = wine('--compare', solutions, '--report', report('folder'), klass);
check(folder.status === 0 && body(fs.readFileSync(report('folder'), 'utf8')) === body(givenPage) &&
      fs.readFileSync(path.join(out, 'folder', 'summary.csv')).equals(fs.readFileSync(path.join(out, 'given', 'summary.csv'))),
      `a folder of solutions gives the same report: ${folder.stderr}`);
fs.mkdirSync(path.join(out, 'empty'));
const none = wine('--compare', path.join(out, 'empty'), '--report', report('none'), klass);
check(none.status === 1 && /--compare .*: no PPS file in this folder/.test(none.stderr) && !fs.existsSync(report('none')),
      `a folder of no solution stops the call: ${none.status} ${none.stderr}`);

const csvOf = (name) => fs.readFileSync(path.join(out, name, 'summary.csv'));
// The page's report of the class folder, made with the choices given.
withBrowser(out, async (browser) => {
  const tab = await browser.newPage();
  tab.on('pageerror', (e) => check(false, `no error in the page: ${e.message}`));
  await tab.goto(pathToFileURL(webDir).href + '/report.html', { waitUntil: 'load' });
  await tab.waitForFunction(() => window.weguReport);
  const make = async ({ tolerance = '1.0', program = '-1', all = false } = {}) => {
    await tab.$eval('#tolerance', (e, v) => { e.value = v; }, tolerance);
    await tab.select('#program', program);
    if (await tab.$eval('#all', (e) => e.checked) !== all) await tab.click('#all');
    await tab.click('#make');
    await tab.waitForFunction(() => !/^Making/.test(document.getElementById('message').textContent), { timeout: 60000 });
    return tab.evaluate(() => weguReport.page && { page: weguReport.page, csv: [...weguReport.csv] });
  };
  await (await tab.$('#folder')).uploadFile(klass);
  await (await tab.$('#solution')).uploadFile(right, left);
  const same = (made, name, what) => {
    const page = fs.readFileSync(report(name), 'utf8');
    check(made && body(made.page) === body(page) && Buffer.from(made.csv).equals(csvOf(name)),
          `${what}: the page's report is wegu-trail's but for the head line, summary.csv to the byte`);
    if (made && body(made.page) !== body(page)) {
      const a = body(made.page).split('\n'), b = body(page).split('\n'), i = a.findIndex((l, n) => l !== b[n]);
      console.log(`  first line apart: page ${JSON.stringify(a[i])}\n  wegu-trail ${JSON.stringify(b[i])}`);
    }
    return made;
  };
  const two = same(await make(), 'given', 'two solutions');
  if (two) checkRows(two.page, 'the page');

  // Each choice of the page against the option of wegu-trail that it offers.
  const options = [
    [{ tolerance: '0.3' }, ['--tolerance', '0.3'], 'tolerance'],
    [{ program: '0', all: true }, ['--all', '--compare-program', '0'], 'every-program'],
  ];
  for (const [choices, option, name] of options) {
    const run = wine(...option, '--compare', solutions, '--report', report(name), klass);
    check(run.status === 0, `wegu-trail ${option.join(' ')}: ${run.stderr}`);
    same(await make(choices), name, `the page's ${JSON.stringify(choices)} and wegu-trail's ${option.join(' ')}`);
  }

  // After a good report, each of these says what happened and leaves no
  // report under the message.
  const short = path.join(out, 'short.pps'), gone = path.join(out, 'gone.pps');
  fs.writeFileSync(short, Buffer.alloc(1599));
  const cases = [
    ['a refused solution', async () => {
      await (await tab.$('#solution')).uploadFile(left, short);
      await make();
    }, /^Cannot read the solution short\.pps: A Wegu program file holds exactly 1600 bytes, and this one holds 1599\.\nNo report was made\.$/],
    ['a solution the browser cannot read', async () => {
      fs.copyFileSync(left, gone);
      await (await tab.$('#solution')).uploadFile(gone);
      fs.rmSync(gone);
      await make();
    }, /^Cannot read the solution gone\.pps: the browser could not read it\nNo report was made\.$/],
    ['a folder with no program file', async () => {
      await (await tab.$('#folder')).uploadFile(path.join(out, 'empty'));
      await tab.waitForFunction(() => document.getElementById('message').textContent, { timeout: 10000 });
    }, /^That folder holds no PPS file of its own\.$/],
    ['a tolerance below 0', () => make({ tolerance: '-1' }), /^The tolerance takes world units, 0 or more, not "-1"\.\nNo report was made\.$/],
  ];
  for (const [what, act, said] of cases) {
    await (await tab.$('#folder')).uploadFile(klass);
    await (await tab.$('#solution')).uploadFile(left, right);
    const good = await make();
    await act();
    const after = await tab.evaluate(() => ({ message: document.getElementById('message').textContent,
      rows: document.querySelectorAll('#report tr').length, page: weguReport.page,
      save: document.getElementById('save').disabled }));
    check(good && said.test(after.message) && after.rows === 0 && after.page === null && after.save,
          `${what} after a good report: said so, and no report left: ${JSON.stringify(after)}`);
  }
});
