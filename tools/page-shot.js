// Takes a picture of whole HTML pages as headless Chromium shows them, at a
// width of 760 pixels, with the puppeteer-core that tools/setup.sh installs.
// Usage: node tools/page-shot.js PAGE.htm OUT.png [PAGE.htm OUT.png ...]
const path = require('path');
const { pathToFileURL } = require('url');
const puppeteer = require(path.join(__dirname, '..', 'tests', 'axe', 'node_modules', 'puppeteer-core'));

(async () => {
  const pairs = process.argv.slice(2);
  const args = ['--disable-gpu', '--no-first-run', '--hide-scrollbars'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
                                           headless: true, args });
  try {
    for (let i = 0; i + 1 < pairs.length; i += 2) {
      const tab = await browser.newPage();
      await tab.setViewport({ width: 760, height: 600, deviceScaleFactor: 1 });
      await tab.goto(pathToFileURL(path.resolve(pairs[i])).href, { waitUntil: 'load' });
      await tab.screenshot({ path: pairs[i + 1], fullPage: true });
      await tab.close();
    }
  } finally {
    await browser.close();
  }
})().catch((e) => { console.error(e); process.exit(1); });
