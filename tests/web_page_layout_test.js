// The student's page on any screen, in headless Chromium: a phone, two
// tablets (touch), a Chromebook and a projector. At each size every control
// lies inside the page's width, none overlaps another, nothing scrolls
// sideways, every tap target is at least 24 x 24 CSS pixels, the arena is at
// the largest whole-number scale at which all of it fits on the screen
// beside or under the table (its pixels the window's, only larger), and
// axe-core finds nothing.
// Usage: node web_page_layout_test.js WEB_DIR OUT_DIR
const fs = require('fs');
const path = require('path');
const { check, withBrowser, axeCheck } = require('./web_checks');
const { openPage } = require('./student_page');

const [webDir, out] = process.argv.slice(2).map((p) => path.resolve(p));
const SIZES = [[360, 740, true], [768, 1024, true], [1024, 768, true], [1366, 768, false], [1920, 1080, false]];

// Every control's box, with what the page says of its place and scale.
function measure() {
  const shown = (e) => { const s = getComputedStyle(e); return s.display !== 'none' && s.visibility !== 'hidden' &&
    e.getClientRects().length > 0 && !e.closest('[hidden]'); };
  // A radio button counts with its label; the file input is its label.
  const controls = [...document.querySelectorAll('a, button, input, select, textarea, label, canvas, [tabindex]')]
    .filter((e) => shown(e) && e.id !== 'open' && e.type !== 'radio');
  const box = (e) => { const r = e.getBoundingClientRect();
    return { left: r.left + scrollX, top: r.top + scrollY, right: r.right + scrollX, bottom: r.bottom + scrollY }; };
  const name = (e) => e.id ? `#${e.id}` : `${e.tagName.toLowerCase()} "${(e.textContent || e.getAttribute('aria-label') || '').trim().slice(0, 20)}"`;
  const arena = document.getElementById('arena'), programs = document.querySelector('.programs');
  const work = document.getElementById('work'), margin = parseFloat(getComputedStyle(document.body).marginLeft);
  return {
    controls: controls.map((e) => ({ name: name(e), ...box(e) })),
    pairs: controls.flatMap((a, i) => controls.slice(i + 1).filter((b) => !a.contains(b) && !b.contains(a))
      .map((b) => [i, controls.indexOf(b)])),
    scrollWidth: document.documentElement.scrollWidth, innerWidth, innerHeight, margin,
    arena: box(arena), arenaWidth: arena.clientWidth, arenaHeight: arena.clientHeight,
    rendering: getComputedStyle(arena).imageRendering, programs: box(programs),
    gap: parseFloat(getComputedStyle(work).columnGap),
  };
}

fs.rmSync(out, { recursive: true, force: true });
fs.mkdirSync(out, { recursive: true });
withBrowser(out, async (browser) => {
  for (const [width, height, touch] of SIZES) {
    const size = `${width} x ${height}${touch ? ' (touch)' : ''}`;
    const tab = await openPage(browser, webDir, { viewport: { width, height, hasTouch: touch, isMobile: touch },
                                                  setup: (t) => t.setBypassCSP(true) });
    // The page at its widest: the samples, the longest status text, a
    // message that names a long file.
    await tab.click('#samples');
    await tab.evaluate(() => {
      document.getElementById('status').textContent = 'Robot Position :  x=-60.000, y=-60.000    WARNING : COLLISION';
    });
    const long = path.join(out, 'a file name as long as a student may give it, program 7 of the class.pps');
    fs.writeFileSync(long, 'x');
    await (await tab.$('#open')).uploadFile(long);
    await tab.waitForFunction(() => document.getElementById('message').textContent !== '');
    const m = await tab.evaluate(measure);

    const outside = m.controls.filter((c) => c.left < 0 || c.top < 0 || c.right > m.innerWidth + 0.5);
    check(outside.length === 0, `${size}: every control inside the page's width${outside.length ? ': ' + outside.map((c) => c.name).join(', ') : ''}`);
    check(m.scrollWidth <= m.innerWidth, `${size}: no sideways scrolling (${m.scrollWidth} of ${m.innerWidth})`);
    const meet = (a, b) => a.left < b.right - 0.5 && b.left < a.right - 0.5 && a.top < b.bottom - 0.5 && b.top < a.bottom - 0.5;
    const overlaps = m.pairs.filter(([i, j]) => meet(m.controls[i], m.controls[j]))
      .map(([i, j]) => `${m.controls[i].name} and ${m.controls[j].name}`);
    check(overlaps.length === 0, `${size}: no control overlaps another${overlaps.length ? ': ' + overlaps.slice(0, 5).join('; ') : ''}`);
    const small = m.controls.filter((c) => c.right - c.left < 24 || c.bottom - c.top < 24);
    const smallest = Math.min(...m.controls.map((c) => Math.min(c.right - c.left, c.bottom - c.top)));
    check(small.length === 0, `${size}: every one of ${m.controls.length} tap targets at least 24 x 24 (the smallest side ${smallest.toFixed(1)})` +
          (small.length ? ': ' + small.slice(0, 6).map((c) => `${c.name} ${(c.right - c.left).toFixed(0)} x ${(c.bottom - c.top).toFixed(0)}`).join(', ') : ''));

    // The arena: a whole-number scale that fits where it is, and one more
    // that would fit neither beside the table nor under it.
    const scale = m.arenaWidth / 320;
    const onScreen = (k) => 321 * k + 2 <= m.innerHeight - 2 * m.margin;
    const fitsBeside = (k) => m.programs.right + m.gap + 320 * k + 2 <= m.innerWidth - m.margin && onScreen(k);
    const fitsUnder = (k) => 320 * k + 2 <= m.innerWidth - 2 * m.margin && onScreen(k);
    const beside = m.arena.left >= m.programs.right;
    check(Number.isInteger(scale) && m.arenaHeight === 321 * scale && m.rendering === 'pixelated' &&
          (beside ? fitsBeside(scale) : fitsUnder(scale) || scale === 1) && !fitsBeside(scale + 1) && !fitsUnder(scale + 1),
          `${size}: the arena at the largest whole scale that fits, ${scale} ${beside ? 'beside' : 'under'} the table`);
    await tab.screenshot({ path: path.join(out, `page-${width}x${height}.png`), fullPage: true });
    await axeCheck(tab, `the page at ${size}`);
    await tab.close();
  }
});
