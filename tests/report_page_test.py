#!/usr/bin/env python3
"""wegu-trail's report page as headless Chromium shows it: the sample programs
compared with themselves and with a changed copy, a refused file and a file
name full of characters that HTML and URLs treat specially; the reference's
trail under each run's, the overview of small pictures, and axe-core's
accessibility rules.

Usage: report_page_test.py WEGU_TRAIL_EXE SAMPLES_PPS FOLDER
(run under the test tree's Wine prefix, as ctest runs it)."""
import html
import html.parser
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
    page = "file://" + urllib.parse.quote(os.path.join(folder, "report", "index.html"))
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
        self.overview, self.glances, self.ids = False, [], []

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
        elif tag == "script" or (tag == "link" and "href" in attributes):
            failures.append("the page loads something: " + tag)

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
table = bytearray(open(samples, "rb").read())
# Program 0, step 2 (374, 374: straight across the arena) becomes a curve.
struct.pack_into("<ii", table, 2 * 8, 374, 300)
# Characters that HTML or URLs treat specially (< and > are not allowed in
# Windows file names, but entities are) and one beyond ASCII.
odd = "Zoë &lt;b&gt; & Tom's #1 50%.pps"
for name, content in (("samples.pps", open(samples, "rb").read()), ("changed.pps", table),
                      (odd, open(samples, "rb").read()), ("short.pps", b"\1" * 16)):
    with open(os.path.join(folder, name), "wb") as f:
        f.write(content)

run = subprocess.run(["wine", exe, "--all", "--zoom", "0,0", "--compare", "samples.pps", "--report",
                      "report/index.html", "short.pps", "samples.pps", odd, "changed.pps"],
                     cwd=folder, capture_output=True, text=True, errors="replace", timeout=300)
check(run.returncode == 1, "exit status %d (a file was refused: 1)\n%s" % (run.returncode,
                                                                          run.stderr))

page = Page()
page.feed(chromium("--dump-dom"))
report = os.path.join(folder, "report")
check(len(page.rows) == 31, "%d table rows, not 3 files x 10 programs + 1 refused"
      % len(page.rows))
files = [row["cells"][0] for row in page.rows if row["cells"]]
check(files == ["changed.pps"] * 10 + ["samples.pps"] * 10 + ["short.pps"] + [odd] * 10,
      "rows sorted by file name, the odd name as it is: %s" % files)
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
check(verdicts[0].startswith("parts at tick"), "the changed program parts: " + verdicts[0])
check(all(v == "same trail" for v in verdicts[1:]),
      "every other run has the samples' trail: %s" % verdicts[1:])
top = open(os.path.join(folder, "report", "index.html"), encoding="utf-8").read()
check("3 runs" not in top and "30 runs, 1 file refused." in top, "the page counts the refused file")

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
for row in (0, 1):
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
    own = picture_of(10)[2]  # samples.pps program 0, run as the reference was
    under = [(x, y) for y, r in enumerate(shown) for x in range(320)
             if r[3 * x:3 * x + 3] == REFERENCE]
    on_trail = sum(1 for x, y in under if own[y][3 * x:3 * x + 3] == RED)
    print("reference pixels shown:", len(under), "on the reference's trail:", on_trail)
    check(len(under) > 50, "the reference's trail shows under the changed run")
    check(on_trail >= 0.95 * len(under), "where the reference went")
    check(sum(red_pixels(r) for r in shown) > 100, "and the run's trail in red over it")
check(not any(pixels(r, REFERENCE) for r in picture_of(10)[2]), "none for the same path")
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
layout = subprocess.run(
    ["node", "-e", LAYOUT, os.path.join(report, "index.html"),
     os.path.join(folder, "layout-profile"), "600"],
    env=dict(os.environ, NODE_PATH=os.path.join(here, "axe", "node_modules"),
             CHROMIUM=shutil.which("chromium") or "/usr/bin/chromium"),
    capture_output=True, text=True, timeout=120)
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
    ("\u00c9lodie.pps", program_file([]), "empty", "empty"),
    ("student1.pps", program_file(turned), "parts", "parts at tick 65, in step 2"),
    ("student2.pps", program_file(square(78)), "same", "same trail"),
    ("student10.pps", program_file(square(80)), "close", "close"),
    ("Student11.pps", program_file(square(78, 3)), "parts",
     "parts at tick 146, after its last step, 5: the solution goes on"),
    ("wrong program.pps", program_file(square(78), 1), "empty", "empty"),
]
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
names = [row["cells"][0] for row in page.rows]
check(names == [c[0] for c in cases[:5]] + ["wrong program.pps" +
                                            "program 0 is empty; program 1 is not"],
      "the rows in the order of the names, the file's name alone: %s" % names)
rows = text[text.index("<tbody>"):].split("<tr ")[1:]
for (name, _, kind, words), row, parsed in zip(cases, rows, page.rows):
    check(('<span class="%s">%s</span>' % (kind, words)) in row,
          "%s: %s, in the style of %s: %s" % (name, words, kind, parsed["cells"][5]))
    check(("end points" in parsed["cells"][5]) == (kind != "same"),
          "%s: the figures, but for the same trail: %s" % (name, parsed["cells"][5]))
head = text[:text.index("<h2>")]
shown = "Z:" + klass.replace("/", "\\")  # as Wine names the folder
check(re.search(r"<p>Class folder: %s\. Report made \d{4}-\d\d-\d\d \d\d:\d\d\.</p>"
                % re.escape(shown), head),
      "the class folder at the top, and when the report was made: " + head[-900:])
check(text.count(shown) == 1, "the folder once, in no row")
check("refused" not in text[text.index("<body>"):], "no word of refusals when none was refused")
check('<span class="same">same trail</span>: 1, <span class="close">close</span>: 1, '
      '<span class="parts">parts</span>: 2, <span class="empty">empty</span>: 2.' in head,
      "how many runs gave each answer")
# The run farthest off: among those that part or are empty, the one whose
# farthest point lies farthest from the other trail.
farthest = {parsed["cells"][0]: float(parsed["cells"][5].split("farthest point ")[1].split()[0])
            for (_, _, kind, _), parsed in zip(cases, page.rows) if kind in ("parts", "empty")}
worst = max(farthest, key=farthest.get)
named = head.split("Farthest off: ")[1] if "Farthest off: " in head else ""
check(named.split("</a>")[0].endswith(">" + html.escape(worst.split("program 0 is")[0]) +
                                      " program 0"),
      "Farthest off names %s (%s): %s" % (worst, farthest, named[:200]))

for checked in (os.path.join(report, "index.html"), class_page):
    axe = subprocess.run(["node", os.path.join(os.path.dirname(os.path.abspath(__file__)), "axe",
                                               "axe_check.js"), checked],
                         capture_output=True, text=True, timeout=300)
    print(axe.stdout, axe.stderr)
    check(axe.returncode == 0, "axe-core finds no violation in " + checked)

print("%d failures" % len(failures))
sys.exit(1 if failures else 0)
