// What the browser edition's page tests share: their checks, headless
// Chromium with a profile of its own, and axe-core on a page.
const fs = require('fs');
const path = require('path');
const axeModules = path.join(__dirname, 'axe', 'node_modules');
const puppeteer = require(path.join(axeModules, 'puppeteer-core'));

const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Runs test(browser) in a headless Chromium whose profile lies in out, then
// exits: 0 when every check passed, 1 when one failed, 2 on an error.
function withBrowser(out, test) {
  (async () => {
    const args = ['--disable-gpu', '--no-first-run', '--disable-background-networking',
                  '--disable-component-update', '--disable-sync', '--disable-quic'];
    if (process.getuid && process.getuid() === 0) args.push('--no-sandbox'); // Chromium refuses root otherwise
    const profile = fs.mkdtempSync(path.join(out, 'profile-'));
    const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
                                             headless: true, args, userDataDir: profile });
    try {
      await test(browser);
    } finally {
      await browser.close();
      fs.rmSync(profile, { recursive: true, force: true });
    }
    console.log(failures.length ? `${failures.length} checks failed` : 'all checks passed');
    process.exit(failures.length ? 1 : 0);
  })().catch((e) => { console.error(e); process.exit(2); });
}

// axe-core on the page that tab shows (opened with setBypassCSP, so that
// the page's policy lets axe in).
async function axeCheck(tab, what) {
  await tab.addScriptTag({ path: path.join(axeModules, 'axe-core', 'axe.min.js') });
  const result = await tab.evaluate(() => axe.run(document, { runOnly: { type: 'tag',
    values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'best-practice'] } }));
  for (const v of result.violations) console.log(`  ${what}: ${v.id}: ${v.help} ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  check(result.violations.length === 0, `axe-core finds no violation in ${what}`);
}

// The page's clock stopped at one moment in UTC, for pictures of a page that
// says since when its table has changes.
async function fixedClock(tab) {
  await tab.emulateTimezone('UTC');
  await tab.evaluateOnNewDocument(() => { Date.now = () => Date.UTC(2027, 0, 4, 9, 40); });
}

module.exports = { check, sleep, withBrowser, axeCheck, fixedClock };
