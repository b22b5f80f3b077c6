// The browser edition's speed, in headless Chromium: a tick of the run and
// its paint (the model's tick, the page's status text and Info picture, the
// painter and the putImageData of the canvas) with a full ring of 5000
// trace points, in the normal and the zoom view, as a ratio to a
// putImageData of a 320 x 321 picture alone, measured in the same run.
// Then the report page's cost a file for the long class that benchmark.exe
// wrote and timed wegu-trail on, and wegu-trail's cost against it.
// Usage: node web_bench.js WEB_DIR [CLASS_DIR WEGU_TRAIL_MS_A_FILE]
const fs = require('fs');
const os = require('os');
const path = require('path');
const { pathToFileURL } = require('url');
const puppeteer = require(path.join(__dirname, 'axe', 'node_modules', 'puppeteer-core'));

(async () => {
  const args = ['--disable-gpu', '--no-first-run', '--disable-background-networking'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'wegu-bench-'));
  const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
                                           headless: true, args, userDataDir: profile });
  try {
    const tab = await browser.newPage();
    await tab.goto(pathToFileURL(path.resolve(process.argv[2], 'index.html')).href, { waitUntil: 'load' });
    await tab.waitForFunction(() => window.wegu);
    const result = await tab.evaluate(() => {
      const W = wegu.exports;
      // A circle of one long step, which the robot drives for 9230 ticks.
      const table = new Int32Array(W.memory.buffer, W.table(), 400);
      table[0] = 20000;
      table[1] = 16000;
      W.select_program(0);
      W.reset();
      const tick = () => wegu.afterTick(W.tick());
      for (let i = 0; i < 5200; i++) tick();
      const context = document.getElementById('arena').getContext('2d');
      const picture = context.getImageData(0, 0, 320, 321);
      const time = (f, n) => {
        const start = performance.now();
        for (let i = 0; i < n; i++) f();
        return (performance.now() - start) / n;
      };
      const views = {};
      for (const view of ['normal', 'zoom']) {
        if (view === 'zoom') {
          W.toggle_zoom_at(160, 200);
          tick();
        }
        const rounds = [];
        for (let r = 0; r < 7; r++) {
          const put = time(() => context.putImageData(picture, 0, 0), 300);
          const paint = time(tick, 300);
          rounds.push({ paint, put, ratio: paint / put });
        }
        rounds.sort((a, b) => a.ratio - b.ratio);
        views[view] = rounds[3];
      }
      return { views, points: W.trace_next() };
    });
    for (const [view, r] of Object.entries(result.views))
      console.log(`${view} view: a tick and its paint ${(r.paint * 1000).toFixed(1)} us, ` +
                  `putImageData alone ${(r.put * 1000).toFixed(1)} us, ratio ${r.ratio.toFixed(2)} (median of 7 rounds)`);
    const [classDir, trailCost] = process.argv.slice(3);
    if (classDir) {
      const report = await browser.newPage();
      await report.goto(pathToFileURL(path.resolve(process.argv[2], 'report.html')).href, { waitUntil: 'load' });
      await report.waitForFunction(() => window.weguReport);
      await (await report.$('#folder')).uploadFile(path.resolve(classDir));
      await (await report.$('#solution')).uploadFile(path.resolve(classDir, 'teacher.pps'));
      await report.click('#all');
      const times = [];
      for (let r = 0; r < 5; r++) {
        const start = Date.now();
        await report.click('#make');
        await report.waitForFunction(() => weguReport.page, { timeout: 300000 });  // none while it is made
        times.push((Date.now() - start) / 1000);
      }
      times.sort((a, b) => a - b);
      const files = fs.readdirSync(classDir).filter((f) => f !== 'teacher.pps').length, page = times[2] * 1000 / files;
      console.log(`report page, long class of ${files} (--all): ${times[2].toFixed(2)} s, ${page.toFixed(1)} ms a file ` +
                  `(median of 5); wegu-trail ${trailCost} ms a file, ${(trailCost / page).toFixed(2)} times the page's`);
    }
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
})().catch((e) => { console.error(e); process.exit(1); });
