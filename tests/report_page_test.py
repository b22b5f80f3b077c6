#!/usr/bin/env python3
"""wegu-trail's report page as headless Chromium shows it: the sample programs
compared with themselves and with a changed copy, a refused file and a file
name full of characters that HTML and URLs treat specially; the reference's
trail under each run's, the overview of small pictures, a class whose rows
come worst first and sort by a click on each heading, the print layout,
summary.csv read back, and axe-core's accessibility rules.

Usage: report_page_test.py WEGU_TRAIL_EXE SAMPLES_PPS FOLDER
(run under the test tree's Wine prefix, as ctest runs it)."""
import csv
import html
import html.parser
import io
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import urllib.parse

exe, samples, folder = sys.argv[1:4]
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def chromium(*arguments, height=1000):
    profile = os.path.join(folder, "chromium-profile")
    shutil.rmtree(profile, ignore_errors=True)
    command = [shutil.which("chromium") or "chromium", "--headless", "--disable-gpu",
               "--no-first-run", "--disable-background-networking", "--disable-component-update",
               "--disable-sync", "--disable-quic", "--user-data-dir=" + profile,
               "--hide-scrollbars", "--force-device-scale-factor=1",
               "--window-size=1280,%d" % height]
    if os.geteuid() == 0:  # Chromium will not start as root with its sandbox
        command.append("--no-sandbox")
    page = "file://" + urllib.parse.quote(os.path.join(example, "report", "index.html"))
    return subprocess.run(command + list(arguments) + [page], capture_output=True, text=True,
                          timeout=120).stdout


def rgb(png):
    """The picture's width, height and rows of RGB bytes."""
    size = subprocess.run(["identify", "-format", "%w %h", png], capture_output=True,
                          text=True, check=True).stdout.split()
    width, height = int(size[0]), int(size[1])
    data = subprocess.run(["convert", png, "-depth", "8", "rgb:-"], capture_output=True,
                          check=True).stdout
    return width, height, [data[y * width * 3:(y + 1) * width * 3] for y in range(height)]


def pixels(row, colour):
    return sum(1 for x in range(0, len(row), 3) if row[x:x + 3] == colour)


RED, REFERENCE = b"\xff\x00\x00", b"\xff\xc0\x80"  # the run's trail, the reference's


def red_pixels(row):
    return pixels(row, RED)


def find(picture, screen):
    """Where the picture stands whole, pixel for pixel, in the screenshot; or None."""
    width, height, rows = picture
    _, screen_height, screen_rows = screen
    key = max(range(height), key=lambda y: red_pixels(rows[y]))  # the row with most trail
    for top in range(screen_height - height + 1):
        at = screen_rows[top + key].find(rows[key])
        while at >= 0:
            if at % 3 == 0 and all(screen_rows[top + y][at:at + width * 3] == rows[y]
                                   for y in range(height)):
                return at // 3, top
            at = screen_rows[top + key].find(rows[key], at + 1)
    return None


class Page(html.parser.HTMLParser):
    """The rows of the page's table body: their cells' text and pictures; and
    the overview's entries: the row each links to and its small picture."""

    def __init__(self):
        super().__init__()
        self.rows, self.cell, self.body = [], None, False
        self.overview, self.glances, self.ids, self.scripts = False, [], [], 0

    def handle_starttag(self, tag, attributes):
        attributes = dict(attributes)
        if tag == "ul" and attributes.get("class") == "overview":
            self.overview = True
        elif tag == "a" and self.overview:
            self.glances.append({"href": attributes["href"], "picture": None})
        elif tag == "img" and self.overview:
            self.glances[-1]["picture"] = attributes["src"]
        elif tag == "tr" and "id" in attributes:
            self.ids.append(attributes["id"])
        elif tag == "th" and attributes.get("scope") != "col":
            failures.append("a table heading without scope=\"col\"")
        if tag == "tbody":
            self.body = True
        elif tag == "tr" and self.body:
            self.rows.append({"cells": [], "pictures": []})
        elif tag == "td" and self.body:
            self.cell = ""
        elif tag == "img" and self.body:
            self.rows[-1]["pictures"].append(attributes["src"])
        elif (tag == "script" and "src" in attributes) or (tag == "link" and "href" in attributes):
            failures.append("the page loads something: " + tag)
        elif tag == "script":
            self.scripts += 1

    def handle_endtag(self, tag):
        if tag == "ul":
            self.overview = False
        if tag == "td" and self.cell is not None:
            self.rows[-1]["cells"].append(self.cell)
            self.cell = None
        elif tag == "tbody":
            self.body = False

    def handle_data(self, data):
        if self.cell is not None:
            self.cell += data


shutil.rmtree(folder, ignore_errors=True)
os.makedirs(folder)
# The first call's files lie in a folder of the prefix's drive C:, so that the
# page (the README's picture) names a class folder as a school's would.
example = os.path.join(os.environ["WINEPREFIX"], "drive_c", "Class 4a")
shutil.rmtree(example, ignore_errors=True)
os.makedirs(example)
table = bytearray(open(samples, "rb").read())
# Program 0, step 2 (374, 374: straight across the arena) becomes a curve.
struct.pack_into("<ii", table, 2 * 8, 374, 300)
# Characters that HTML or URLs treat specially (< and > are not allowed in
# Windows file names, but entities are) and one beyond ASCII.
odd = "Zoë &lt;b&gt; & Tom's #1 50%.pps"
for name, content in (("samples.pps", open(samples, "rb").read()), ("changed.pps", table),
                      (odd, open(samples, "rb").read()), ("short.pps", b"\1" * 16)):
    with open(os.path.join(example, name), "wb") as f:
        f.write(content)

run = subprocess.run(["wine", exe, "--all", "--zoom", "0,0", "--compare", "samples.pps", "--report",
                      "report/index.html", "short.pps", "samples.pps", odd, "changed.pps"],
                     cwd=example, capture_output=True, text=True, errors="replace", timeout=300)
check(run.returncode == 1, "exit status %d (a file was refused: 1)\n%s" % (run.returncode,
                                                                          run.stderr))

page = Page()
page.feed(chromium("--dump-dom"))
report = os.path.join(example, "report")
check(len(page.rows) == 31, "%d table rows, not 3 files x 10 programs + 1 refused"
      % len(page.rows))
files = [row["cells"][0] for row in page.rows if row["cells"]]
check(files == ["short.pps"] + ["changed.pps"] * 10 + ["samples.pps"] * 10 + [odd] * 10,
      "rows worst first: the refused file, the run that parts, then the same trails by file "
      "name, the odd name as it is: %s" % files)
check(page.scripts == 1, "one script, written into the page: %d" % page.scripts)
pictures = [name for row in page.rows for name in row["pictures"]]
check(len(pictures) == 60, "%d pictures named, not 30 trails and 30 zoom views" % len(pictures))
page_url = "file://" + urllib.parse.quote(os.path.join(report, "index.html"))
for name in pictures:  # the file the browser loads, as it resolves the link
    path = urllib.parse.unquote(urllib.parse.urlparse(urllib.parse.urljoin(page_url, name)).path)
    check(os.path.dirname(path) == report and os.path.isfile(path),
          "the picture %s is beside the page" % name)
refused = [row for row in page.rows if row["cells"] and row["cells"][0] == "short.pps"]
check(refused and "1600 bytes" in refused[0]["cells"][1] and not refused[0]["pictures"],
      "the refused file's row gives the reason: %s" % refused)
verdicts = [row["cells"][5] for row in page.rows if len(row["cells"]) > 5]
check(verdicts[0] == "parts" and page.rows[1]["cells"][8].startswith("tick "),
      "the changed program parts: %s" % page.rows[1]["cells"])
check(all(v == "same trail" for v in verdicts[1:]),
      "every other run has the samples' trail: %s" % verdicts[1:])
top = open(os.path.join(report, "index.html"), encoding="utf-8").read()
check("3 runs" not in top and "30 runs, 1 file refused." in top, "the page counts the refused file")
# A file counts once, with its run farthest off: changed.pps parts in one of ten.
summary = re.sub("<[^>]+>", "", top[top.index('<p class="summary">'):].split("</p>")[0])
check(summary == "4 files: 2 with the same trail, 0 close, 1 that part (in step 2), 0 empty, "
      "1 refused.", "the summary counts files, not runs: " + summary)

# The overview: a small picture of every run, each linked to its row.
check(len(page.glances) == 30, "%d runs in the overview, not 30" % len(page.glances))
check(all(g["href"][1:] in page.ids for g in page.glances), "each overview entry links to a row")
check(len(set(g["href"] for g in page.glances)) == 30, "to a row of its own")
for g in page.glances[:1] + page.glances[10:11]:  # changed.pps and samples.pps program 0
    small = rgb(os.path.join(report, urllib.parse.unquote(g["picture"])))
    check(small[:2] == (160, 161), "the small picture %s is 160 x 161: %s" % (g["picture"], small[:2]))
    big = rgb(os.path.join(report, urllib.parse.unquote(g["picture"]).replace("-small", "")))
    lost = [(x, y) for y in range(big[1]) for x in range(big[0])
            if big[2][y][3 * x:3 * x + 3] == RED and
            small[2][y // 2][3 * (x // 2):3 * (x // 2) + 3] != RED]
    check(not lost, "every red pixel of %s stays red in the small picture: %d lost"
          % (g["picture"], len(lost)))

def picture_of(row, which=0):
    return rgb(os.path.join(report, urllib.parse.unquote(page.rows[row]["pictures"][which])))


def region(screen, place, size):
    """The rows of the screenshot's part that a picture of size covers at place."""
    x, y = place
    return [screen[2][y + r][3 * x:3 * (x + size[0])] for r in range(size[1])]


chromium("--screenshot=" + os.path.join(folder, "report.png"), height=2900)
screen = rgb(os.path.join(folder, "report.png"))
places = []
for row in (1, 2):
    picture = picture_of(row)
    check(sum(red_pixels(r) for r in picture[2]) > 100, "row %d's picture holds a red trail" % row)
    places.append(find(picture, screen))
print("first rows' pictures stand at", places)
check(None not in places, "the first two rows' pictures show, pixel for pixel")
check(None in places or places[1][1] > places[0][1], "the second row's picture is below")
# changed.pps program 0 parts from the samples' program 0: the reference's
# trail shows in its colour where the two differ, on the samples' own trail,
# and the run's in red; zoom views and a run on the same path show none.
if places[0]:
    shown = region(screen, places[0], (320, 321))
    own = picture_of(11)[2]  # samples.pps program 0, run as the reference was
    under = [(x, y) for y, r in enumerate(shown) for x in range(320)
             if r[3 * x:3 * x + 3] == REFERENCE]
    on_trail = sum(1 for x, y in under if own[y][3 * x:3 * x + 3] == RED)
    print("reference pixels shown:", len(under), "on the reference's trail:", on_trail)
    check(len(under) > 50, "the reference's trail shows under the changed run")
    check(on_trail >= 0.95 * len(under), "where the reference went")
    check(sum(red_pixels(r) for r in shown) > 100, "and the run's trail in red over it")
check(not any(pixels(r, REFERENCE) for r in picture_of(11)[2]), "none for the same path")
check(not any(pixels(r, REFERENCE) for row in range(len(page.rows)) if page.rows[row]["pictures"]
              for r in picture_of(row, 1)[2]), "none in the zoom views")

# In a narrow window the overview wraps into rows of small pictures, each
# whole inside the window, instead of one row that runs off its side.
LAYOUT = r"""
const puppeteer = require('puppeteer-core');
(async () => {
  const [page, profile, width] = process.argv.slice(1);
  const args = ['--disable-gpu', '--no-first-run', '--disable-background-networking'];
  if (process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM, headless: true,
                                           args, userDataDir: profile });
  const tab = await browser.newPage();
  await tab.setViewport({ width: Number(width), height: 800 });
  await tab.goto('file://' + page, { waitUntil: 'load' });
  console.log(JSON.stringify(await tab.evaluate(() => ({
    width: document.documentElement.clientWidth,
    boxes: [...document.querySelectorAll('ul.overview li')].map((li) => {
      const r = li.getBoundingClientRect();
      return [r.left, r.top, r.right];
    }) }))));
  await browser.close();
})().catch((e) => { console.error(e); process.exit(2); });
"""
here = os.path.dirname(os.path.abspath(__file__))


def node(script, *arguments):
    """Runs a script of puppeteer-core in node, with the test's Chromium."""
    return subprocess.run(
        ["node", "-e", script] + list(arguments),
        env=dict(os.environ, NODE_PATH=os.path.join(here, "axe", "node_modules"),
                 CHROMIUM=shutil.which("chromium") or "/usr/bin/chromium"),
        capture_output=True, text=True, timeout=180)


layout = node(LAYOUT, os.path.join(report, "index.html"), os.path.join(folder, "layout-profile"),
              "600")
check(layout.returncode == 0, "the page's layout is measured: " + layout.stderr)
if layout.returncode == 0:
    shown = json.loads(layout.stdout)
    boxes = shown["boxes"]
    rows = len(set(round(top) for _, top, _ in boxes))
    print("at a width of 600: %d small pictures in %d rows, rightmost edge %d of %d"
          % (len(boxes), rows, max(right for _, _, right in boxes), shown["width"]))
    check(len(boxes) == 30 and rows >= 8, "the overview wraps into rows at a width of 600")
    check(all(0 <= left and right <= shown["width"] for left, _, right in boxes),
          "every small picture lies inside the window's width")

# A class folder holding each case against the solution's square (sides of
# 78, a quarter turn on the spot at each corner).
def square(side, sides=4):
    steps = []
    for i in range(sides):
        steps += [(side, side)] + ([(12, -12)] if i < 3 or sides < 4 else [])
    return steps


def program_file(steps, program=0):
    table = bytearray(1600)
    for i, (left, right) in enumerate(steps):
        struct.pack_into("<ii", table, program * 160 + i * 8, left, right)
    return table


turned = square(78)
turned[2] = (78, 70)
klass = os.path.join(folder, "Class 3b")
os.makedirs(klass)
cases = [  # file, its table, the comparison's class and its words
    # A name that a spreadsheet would take for a formula.
    ("=wrong program.pps", program_file(square(78), 1), "empty", "empty"),
    ("\u00c9lodie.pps", program_file([]), "empty", "empty"),
    ("student1.pps", program_file(turned), "parts", "parts at tick 65, in step 2"),
    ("student2.pps", program_file(square(78)), "same", "same trail"),
    ("student10.pps", program_file(square(80)), "close", "close"),
    ("Student11.pps", program_file(square(78, 3)), "parts",
     "parts at tick 146, after its last step, 5: the solution goes on"),
    ("\u0416\u043e\u0440\u0430.pps", program_file(square(79)), "close", "close"),  # Zhora
    ("\u5f20\u4f1f.pps", program_file([(1000, 1000)]), "parts", "parts at tick 42, in step 0"),
]
name_order = [c[0] for c in cases]  # as a person orders them: the cases' order
for name, content, _, _ in cases + [("solution.pps", program_file(square(78)), "", "")]:
    with open(os.path.join(klass, name), "wb") as f:
        f.write(content)
run = subprocess.run(["wine", exe, "--compare", "Class 3b\\solution.pps", "--report",
                      "class report\\index.html", "Class 3b"],
                     cwd=folder, capture_output=True, text=True, errors="replace", timeout=300)
check(run.returncode == 0, "the class's call: exit status %d\n%s" % (run.returncode, run.stderr))
class_page = os.path.join(folder, "class report", "index.html")
text = open(class_page, encoding="utf-8").read()
page = Page()
page.feed(text)
NOTE = "program 0 is empty; program 1 is not"
names = [row["cells"][0].replace(NOTE, "") for row in page.rows]
by_name = {c[0]: c for c in cases}
check(sorted(names) == sorted(name_order) and page.rows[names.index("=wrong program.pps")]
      ["cells"][0].endswith(NOTE), "a row for each file, the file's name alone: %s" % names)
for name, parsed in zip(names, page.rows):
    _, _, kind, words = by_name[name]
    cells = parsed["cells"]
    check(cells[5] == words.split(" at ")[0] and
          ('<span class="%s">%s</span>' % (kind, cells[5])) in text,
          "%s: %s, in the style of %s: %s" % (name, words, kind, cells))
    check(cells[8] == (words[len("parts at "):] if kind == "parts" else ""),
          "%s: where it parts: %s" % (name, cells))
    check(re.fullmatch(r"\d+\.\d{3}", cells[6]) and re.fullmatch(r"\d+\.\d{3}", cells[7]),
          "%s: the two distances, each in its column: %s" % (name, cells))


def figures(cells):
    """The row's figures by the heading that sorts them, read from its cells."""
    collision = re.search(r"tick (\d+)", cells[4])
    where = re.match(r"tick (\d+)", cells[8])
    return {"Program": int(cells[1]), "Ticks": int(cells[2].split()[0]),
            "Collision": int(collision.group(1)) if collision else None,
            "Ends apart": float(cells[6]), "Farthest from the other trail": float(cells[7]),
            "Where it parts": int(where.group(1)) if where else None}


# Without the script, worst first: parts and empty, then close, then the same
# trail; within each the farthest point first; ties in the order of the names.
rank = {"parts": 0, "empty": 0, "close": 1, "same": 2}
worst_first = sorted(names, key=lambda n: (rank[by_name[n][2]],
                                           -figures(page.rows[names.index(n)]["cells"])
                                           ["Farthest from the other trail"],
                                           name_order.index(n)))
check(names == worst_first, "the rows worst first without a script: %s, not %s"
      % (names, worst_first))
check(names != name_order, "the class's worst order is not its name order")
head = text[:text.index("<h2")]
shown = "Z:" + klass.replace("/", "\\")  # as Wine names the folder
check(re.search(r"<p>Class folder: <bdi>%s</bdi>\. Report made \d{4}-\d\d-\d\d \d\d:\d\d\.</p>"
                % re.escape(shown), head),
      "the class folder at the top, and when the report was made: " + head[-900:])
check(text.count(shown) == 1, "the folder once, in no row")
check('<tr class="refused"' not in text, "no refused row when none was refused")
summary = re.sub("<[^>]+>", "", head[head.index('<p class="summary">'):].split("</p>")[0])
check(summary == "8 files: 1 with the same trail, 2 close, 3 that part (1 each in steps 0, 2 "
      "and 5), 2 empty, none refused.", "the summary counts the files: " + summary)
# The run farthest off: among those that part or are empty, the one whose
# farthest point lies farthest from the other trail.
farthest = {n: figures(r["cells"])["Farthest from the other trail"]
            for n, r in zip(names, page.rows) if by_name[n][2] in ("parts", "empty")}
worst = max(farthest, key=farthest.get)
named = head.split("Farthest off: ")[1] if "Farthest off: " in head else ""
check(named.split("</a>")[0].endswith("<bdi>" + html.escape(worst) + "</bdi> program 0"),
      "Farthest off names %s (%s): %s" % (worst, farthest, named[:200]))

# In Chromium: a click on each heading sorts by its column, a second the other
# way; then the page as it prints.
SORT_AND_PRINT = r"""
const puppeteer = require('puppeteer-core');
(async () => {
  const [page, profile, pdf] = process.argv.slice(1);
  const args = ['--disable-gpu', '--no-first-run', '--disable-background-networking'];
  if (process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM, headless: true,
                                           args, userDataDir: profile });
  const tab = await browser.newPage();
  await tab.setViewport({ width: 1280, height: 800 });
  await tab.goto('file://' + page, { waitUntil: 'load' });
  const names = () => tab.evaluate(() => [...document.querySelectorAll('tbody tr')]
    .map((tr) => tr.cells[0].firstChild.textContent));
  const order = () => tab.$eval('.order', (e) => e.textContent);
  const before = await order();
  const sorts = {};
  const headings = await tab.$$eval('th button', (bs) => bs.map((b) => b.textContent));
  for (const [i, heading] of headings.entries()) {
    const orders = [];
    for (const way of [0, 1]) {
      await tab.focus(`th:nth-child(${1 + await tab.evaluate((n) => [...document.querySelectorAll('th')]
        .indexOf(document.querySelectorAll('th button')[n].parentNode), i)}) button`);
      await tab.keyboard.press('Enter');
      orders.push({ names: await names(), sort: await tab.evaluate((n) =>
        document.querySelectorAll('th button')[n].parentNode.getAttribute('aria-sort'), i) });
    }
    sorts[heading] = orders;
  }
  // Sorted by name, then printed as a PDF: the sentence above the table says
  // the order, on screen and on paper.
  await tab.click('th button[data-key="1"]');
  const sentences = [before, await order()];
  await tab.pdf({ path: pdf, preferCSSPageSize: true });
  // An A4 page in landscape, less Chromium's margins of 0.4 inches.
  await tab.setViewport({ width: 1047, height: 720 });
  await tab.emulateMediaType('print');
  const print = await tab.evaluate(() => ({
    width: document.documentElement.scrollWidth,
    hidden: [...document.querySelectorAll('.sorting, th button')]
      .map((e) => getComputedStyle(e, e.tagName === 'BUTTON' ? '::after' : null).content
                  + ' ' + getComputedStyle(e).display),
    rows: [...document.querySelectorAll('tbody tr')].map((tr) => getComputedStyle(tr).breakInside),
    grid: [...document.querySelectorAll('.overview')].map((e) => getComputedStyle(e).display),
    links: [...document.querySelectorAll('a')].filter((a) => a.getClientRects().length)
      .map((a) => [getComputedStyle(a).textDecorationLine, getComputedStyle(a).color]),
    text: getComputedStyle(document.body).color,
    pictures: [...document.querySelectorAll('tbody img')].map((img) => {
      const r = img.getBoundingClientRect();
      return [r.width, r.height];
    }) }));
  console.log(JSON.stringify({ sorts, sentences, print }));
  await browser.close();
})().catch((e) => { console.error(e); process.exit(2); });
"""
pdf = os.path.join(folder, "class.pdf")
shown = node(SORT_AND_PRINT, class_page, os.path.join(folder, "sort-profile"), pdf)
check(shown.returncode == 0, "the page is sorted and printed in Chromium: " + shown.stderr)
if shown.returncode == 0:
    shown = json.loads(shown.stdout)
    sorts = shown["sorts"]
    check(sorted(sorts) == sorted(["File", "Program", "Ticks", "Collision", "Comparison",
                                   "Ends apart", "Farthest from the other trail",
                                   "Where it parts"]), "the headings that sort: %s" % list(sorts))
    # Either way, rows that tie come in the order of the names.
    in_name_order = sorted(names, key=name_order.index)
    for heading, (up, down) in sorts.items():
        if heading == "File":
            expected = [name_order, name_order[::-1]]
        elif heading == "Comparison":
            far = {n: (rank[by_name[n][2]], -figures(r["cells"])["Farthest from the other trail"])
                   for n, r in zip(names, page.rows)}
            expected = [worst_first, sorted(in_name_order, key=far.get, reverse=True)]
        else:
            value = {n: figures(r["cells"])[heading] for n, r in zip(names, page.rows)}
            # Rows without the figure last.
            expected = [sorted(in_name_order, key=lambda n: (value[n] is None, value[n] or 0)),
                        sorted(in_name_order, key=lambda n: (value[n] is None, -(value[n] or 0)))]
        check([up["names"], down["names"]] == expected and
              [up["sort"], down["sort"]] == ["ascending", "descending"],
              "by %s: %s, not %s" % (heading, [up, down], expected))
    check(shown["sentences"] == ["The rows come worst first.",
                                 "The rows come in the order of the names."],
          "the sentence above the table says the order: %s" % shown["sentences"])
    pages = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True).stdout
    for number in (1, 2):
        printed = " ".join(subprocess.run(["pdftotext", "-f", str(number), "-l", str(number), pdf,
                                           "-"], capture_output=True, text=True).stdout.split())
        if number == 1:
            check("The rows come in the order of the names." in printed,
                  "the print says the order the rows are in: %s" % printed[:600])
        else:
            # The words of each heading, which no cell of a row holds.
            missing = [h for h in ("File", "Program", "Ticks", "End pose", "Collision",
                                   "Comparison", "Ends apart", "Farthest from the other trail",
                                   "Where it parts", "Trail") if h not in printed]
            check(not missing, "the print's second page (of %s) repeats every heading, not %s: %s"
                  % (re.findall(r"Pages: *(\d+)", pages), missing, printed[:200]))
    print_ = shown["print"]
    check(print_["rows"] == ["avoid"] * len(names), "in print no row breaks: %s" % print_["rows"])
    check(print_["grid"] == ["none", "none"], "the grid is left out of the print: %s" % print_["grid"])
    check(all(link == ["none", print_["text"]] for link in print_["links"]),
          "the links print as the text around them: %s" % print_["links"])
    check(print_["pictures"] == [[320, 321]] * len(names) and print_["width"] <= 1047,
          "the pictures print at their size, on a page in landscape %d wide: %s"
          % (print_["width"], print_["pictures"]))
    check(print_["hidden"][0].endswith(" none") and
          all(h.startswith("none ") for h in print_["hidden"][1:]),
          "no word of sorting, no sort mark in print: %s" % print_["hidden"])

# summary.csv, as a spreadsheet reads it: UTF-16 with its byte order mark,
# fields separated by tabs, the rows in the page's order.
raw = open(os.path.join(folder, "class report", "summary.csv"), "rb").read()
check(raw[:2] == b"\xff\xfe", "summary.csv starts with UTF-16LE's byte order mark")
lines = list(csv.reader(io.StringIO(raw.decode("utf-16"), newline=""), dialect="excel-tab"))
check(lines[0] == ["File", "Program", "Ticks", "End pose", "Collision", "Comparison", "Solution",
                   "Ends apart (1/1000)", "Farthest from the other trail (1/1000)",
                   "Parts at tick", "Step where it parts", "Note", "Refused"],
      "summary.csv's heading: %s" % lines[0])
check([line[0] for line in lines[1:]] == ["'" * (n[0] in "=+-@") + n for n in names],
      "a line per row, the names intact in every alphabet: %s" % [line[0] for line in lines[1:]])
for line, parsed in zip(lines[1:], page.rows):
    cells = parsed["cells"]
    where = re.match(r"tick (\d+)", cells[8])
    step = re.search(r"(?:in step|after its last step,) (\d+)", cells[8])
    check(line[1:7] == [cells[1], cells[2], cells[3], cells[4], cells[5], "solution.pps"] and
          line[7:9] == [str(int(cells[6].replace(".", ""))), str(int(cells[7].replace(".", "")))]
          and line[9:11] == [where.group(1) if where else "", step.group(1) if step else ""]
          and line[12] == "", "%s: the CSV's fields are the page's: %s" % (line[0], line))
# The note says what the page says beside the figures, in its words: work in
# another program, and where the trails part when there is more to it than
# the tick and the step; nothing for the others.
notes = {line[0]: line[11] for line in lines[1:]}
check(notes == dict({"'" * (n[0] in "=+-@") + n: "" for n in names},
                    **{"'=wrong program.pps": NOTE,
                       "Student11.pps": "tick 146, after its last step, 5: the solution goes on"}),
      "summary.csv's notes: %s" % notes)

for checked in (os.path.join(report, "index.html"), class_page):
    axe = subprocess.run(["node", os.path.join(os.path.dirname(os.path.abspath(__file__)), "axe",
                                               "axe_check.js"), checked],
                         capture_output=True, text=True, timeout=300)
    print(axe.stdout, axe.stderr)
    check(axe.returncode == 0, "axe-core finds no violation in " + checked)

print("%d failures" % len(failures))
sys.exit(1 if failures else 0)
