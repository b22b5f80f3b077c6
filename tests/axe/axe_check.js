// Runs axe-core's WCAG 2 A and AA rules and its best practices on each HTML
// page named on the command line, in headless Chromium, and prints every
// violation with the elements it found. Exits 1 when any page has one.
// Usage: node axe_check.js PAGE.html [PAGE.html ...]
const path = require('path');
const { pathToFileURL } = require('url');
const fs = require('fs');
const os = require('os');
const puppeteer = require('puppeteer-core');

const tags = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'best-practice'];
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';

(async () => {
  const pages = process.argv.slice(2);
  if (pages.length === 0) {
    console.error('usage: node axe_check.js PAGE.html [PAGE.html ...]');
    process.exit(2);
  }
  const args = ['--disable-gpu', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--disable-quic'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox'); // Chromium refuses root otherwise
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'axe-chromium-'));
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args,
                                           userDataDir: profile });
  const axeSource = require.resolve('axe-core/axe.min.js');
  let failed = 0;
  try {
    for (const page of pages) {
      const tab = await browser.newPage();
      await tab.goto(pathToFileURL(path.resolve(page)).href, { waitUntil: 'load' });
      await tab.addScriptTag({ path: axeSource });
      const result = await tab.evaluate(
        (values) => axe.run(document, { runOnly: { type: 'tag', values } }), tags);
      for (const v of result.violations) {
        failed++;
        console.log(`${page}: ${v.id} (${v.impact}): ${v.help}`);
        for (const node of v.nodes) console.log(`    ${node.target.join(' ')}`);
      }
      console.log(`${page}: ${result.violations.length} violations, ${result.passes.length} rules passed`);
      await tab.close();
    }
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  process.exit(failed ? 1 : 0);
})().catch((e) => { console.error(e); process.exit(2); });
