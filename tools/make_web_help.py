"""The browser edition's help pages, from the same sources as Wegu.chm.

A page of help/ is one text for both helps. A passage between <!--windows-->
and <!--/windows--> is the Windows help's alone; the HTML in <!--web:...-->
is the browser's alone, as it is written there (without a line break
straight after the colon or before the end). The help file shows no comment,
so it keeps what it says. Pages that only the browser has lie in web/help/, with
the help's style there and the pictures taken from the page
(tests/web_help_test.js), each shown at its size. Each page gets the head of the folder's pages (UTF-8,
its policy, a viewport) and, at its end, links to the previous and next page
and back to Wegu.
"""

import os
import re
import shutil
import struct

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
WINDOWS_HELP = os.path.join(ROOT, "help")
WEB_HELP = os.path.join(ROOT, "web", "help")
# The pages in their order; those of web/help are the browser's own.
PAGES = ["welcome.htm", "first.htm", "page.htm", "steps.htm", "editing.htm", "markers.htm", "running.htm",
         "zoom.htm", "files.htm", "examples.htm", "samples.htm", "differences.htm", "report.htm"]

HEAD = """<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta http-equiv="Content-Security-Policy" content="default-src 'none'; style-src 'self'; img-src 'self'">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>{title}</title>
<link rel="stylesheet" href="wegu.css">
</head>
<body>
"""


def source(name):
    """The page's text: the browser's own page, else the Windows help's."""
    own = os.path.join(WEB_HELP, name)
    if os.path.isfile(own):
        return open(own, encoding="utf-8").read()
    return open(os.path.join(WINDOWS_HELP, name), encoding="cp1252").read()


def resolve(name, text):
    """The page's text as the browser's help has it."""
    text = re.sub(r"<!--windows-->((?!<!--windows-->).)*?<!--/windows-->", "", text, flags=re.S)
    text = re.sub(r"<!--web:\n?(.*?)\n?-->", r"\1", text, flags=re.S)
    left = re.search(r"<!--/?(windows|web)", text)
    if left:
        raise SystemExit(f"make_web_help: {name}: a {left.group(0)} without its end")
    return text


def sized(page, pictures):
    """The page with each of its pictures given the size that it has: the
    pictures of the page are taken again whenever the page changes."""
    def size(m):
        picture = os.path.join(pictures, m.group(2))
        if not os.path.isfile(picture):
            return m.group(0)  # not taken yet: the help's test says so
        with open(picture, "rb") as f:
            width, height = struct.unpack(">II", f.read(24)[16:24])
        return f'{m.group(1)} width="{width}" height="{height}"'
    return re.sub(r'(<img src="pictures/([^"]+)")\s+width="\d+"\s+height="\d+"', size, page)


def title(page):
    return re.search(r"<title>(.*?)</title>", page, re.S).group(1)


def nav(i):
    links = []
    if i > 0:
        links.append(f'Previous: <a href="{PAGES[i - 1]}">{title(source(PAGES[i - 1]))}</a>')
    if i + 1 < len(PAGES):
        links.append(f'Next: <a href="{PAGES[i + 1]}">{title(source(PAGES[i + 1]))}</a>')
    if i > 0:
        links.append('Back to <a href="welcome.htm">Welcome to Wegu</a>')
    links.append('<a href="../index.html">Wegu</a>')
    return '<div class="nav" role="navigation">' + " |\n".join(links) + "</div>\n"


def write_help(out):
    """Writes the help pages, their style and pictures into OUT/help."""
    folder = os.path.join(out, "help")
    os.makedirs(os.path.join(folder, "pictures"), exist_ok=True)
    pictures = os.path.join(WEB_HELP, "pictures")
    for i, name in enumerate(PAGES):
        page = sized(resolve(name, source(name)), pictures)
        body = re.search(r"<body>\n?(.*)</body>", page, re.S).group(1)
        with open(os.path.join(folder, name), "w", encoding="utf-8") as f:
            f.write(HEAD.format(title=title(page)) + body.rstrip("\n") + "\n" + nav(i) + "</body>\n</html>\n")
    with open(os.path.join(folder, "wegu.css"), "w", encoding="utf-8") as f:
        for css in (os.path.join(WINDOWS_HELP, "wegu.css"), os.path.join(WEB_HELP, "wegu-web.css")):
            f.write(open(css, encoding="utf-8").read())
    for name in sorted(os.listdir(pictures)):
        shutil.copyfile(os.path.join(pictures, name), os.path.join(folder, "pictures", name))
