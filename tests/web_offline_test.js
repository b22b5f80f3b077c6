// The browser edition's folder served by a local web server (Python's
// http.server on localhost), in headless Chromium: loaded once, its service
// worker in control and Chromium's installability check without a word; then
// with the network cut the pages open again, a sample runs and paints; a new
// version of the folder is used from the visit after the one that finds it.
// Usage: node web_offline_test.js WEB_DIR OUT_DIR
const fs = require('fs');
const path = require('path');
const { spawn } = require('child_process');
const { check, withBrowser } = require('./web_checks');

const [webDir, out] = process.argv.slice(2).map((p) => path.resolve(p));

// Serves folder on a free port of localhost; resolves to [address, server].
function serve(folder) {
  const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', folder],
                       { stdio: ['ignore', 'pipe', 'ignore'] });
  return new Promise((done, fail) => {
    server.stdout.on('data', (text) => {
      const port = /port (\d+)/.exec(String(text));
      if (port) done([`http://localhost:${port[1]}/`, server]);
    });
    server.on('exit', () => fail(new Error('http.server ended')));
  });
}

fs.rmSync(out, { recursive: true, force: true });
fs.mkdirSync(out, { recursive: true });
const site = path.join(out, 'site');
fs.cpSync(webDir, site, { recursive: true });
withBrowser(out, async (browser) => {
  const [address, server] = await serve(site);
  try {
    const tab = await browser.newPage();
    await tab.setViewport({ width: 1000, height: 800, deviceScaleFactor: 1 });
    tab.on('pageerror', (e) => check(false, `no error in the page: ${e.message}`));
    await tab.goto(address, { waitUntil: 'load' });
    await tab.waitForFunction(() => navigator.serviceWorker.controller, { timeout: 30000 });
    check(true, 'the first visit puts the service worker in control');
    const cdp = await tab.createCDPSession();
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    check(installabilityErrors.length === 0,
          `Chromium finds nothing against installing the app (${JSON.stringify(installabilityErrors)})`);
    const kept = await tab.evaluate(async () => {
      let bytes = 0, files = 0;
      for (const name of await caches.keys())
        for (const request of await (await caches.open(name)).keys()) {
          bytes += (await (await (await caches.open(name)).match(request)).arrayBuffer()).byteLength;
          files++;
        }
      return { bytes, files };
    });
    console.log(`  the app in the cache: ${kept.files} files, ${kept.bytes} bytes`);

    // No network: the pages open from the cache, and a sample runs and paints.
    await tab.setOfflineMode(true);
    await tab.reload({ waitUntil: 'load' });
    await tab.waitForFunction(() => window.wegu, { timeout: 10000 });
    await tab.click('#samples');
    await tab.click('#chooser label:nth-of-type(3)');
    await tab.click('#start');
    // Waits for the trail itself rather than a fixed time.
    const redPixels = () => {
      const data = document.getElementById('arena').getContext('2d').getImageData(0, 0, 320, 321).data;
      let n = 0;
      for (let i = 0; i < data.length; i += 4) n += data[i] === 255 && data[i + 1] === 0 && data[i + 2] === 0;
      return n;
    };
    await tab.waitForFunction(`(${redPixels})() > 20`, { timeout: 10000, polling: 100 }).catch(() => {});
    const red = await tab.evaluate(redPixels);
    check(red > 20, `offline, the page opens, runs sample program 2 and paints its trail (${red} red pixels)`);
    await tab.goto(address + 'report.html', { waitUntil: 'load' });
    await tab.waitForFunction(() => window.weguReport, { timeout: 10000 });
    check(true, 'offline, the report page opens too');
    await tab.setOfflineMode(false);

    // A new version of the folder: a changed page and the worker that lists it.
    const index = path.join(site, 'index.html'), worker = path.join(site, 'sw.js');
    fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<h1>Wegu</h1>', '<h1>Wegu, new</h1>'));
    fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(/const VERSION = '[^']*'/, "const VERSION = 'new'"));
    const heading = () => tab.$eval('h1', (h) => h.textContent);
    await tab.goto(address, { waitUntil: 'load' });
    const first = await heading();
    await tab.waitForFunction(async () => {
      const names = await caches.keys();
      return names.length === 1 && names[0].endsWith(' new');
    }, { timeout: 30000, polling: 200 });
    await tab.reload({ waitUntil: 'load' });
    const second = await heading();
    check(first === 'Wegu' && second === 'Wegu, new',
          `the changed page is used from the visit after the one that finds it, the old files dropped (${first}; ${second})`);
  } finally {
    server.kill();
  }
});
