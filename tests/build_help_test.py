#!/usr/bin/env python3
"""tools/build_help.py on copies of the help folder: the help as it is gives a
help file and exit status 0; each kind of problem in it (a page showing a
picture that is missing, a page the project does not list, the contents
pointing at a missing anchor) fails the build and leaves no help file.

Usage: build_help_test.py CHMCMD HELP_FOLDER WORK_FOLDER"""
import os
import shutil
import subprocess
import sys

chmcmd, help_folder, work = sys.argv[1:4]
tool = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools", "build_help.py")


def missing_picture(folder):
    page = os.path.join(folder, "welcome.htm")
    text = open(page, encoding="cp1252").read()
    open(page, "w", encoding="cp1252").write(
        text.replace("</body>", '<img src="pictures/missing.png" alt="">\n</body>'))


def unlisted_page(folder):
    shutil.copy(os.path.join(folder, "welcome.htm"), os.path.join(folder, "extra.htm"))


def bad_anchor(folder):
    toc = os.path.join(folder, "toc.hhc")
    text = open(toc, encoding="cp1252").read()
    open(toc, "w", encoding="cp1252").write(
        text.replace('value="welcome.htm"', 'value="welcome.htm#nowhere"', 1))


failures = 0
for name, change, named in (("the help as it is", None, None),
                            ("a page shows a missing picture", missing_picture, "missing.png"),
                            ("a page is not listed", unlisted_page, "extra.htm"),
                            ("the contents name a missing anchor", bad_anchor, "#nowhere")):
    case = os.path.join(work, name.replace(" ", "-"))
    shutil.rmtree(case, ignore_errors=True)
    shutil.copytree(help_folder, os.path.join(case, "help"))
    if change:
        change(os.path.join(case, "help"))
    run = subprocess.run([sys.executable, tool, chmcmd, os.path.join("help", "wegu.hhp")],
                         cwd=case, capture_output=True, text=True)
    made = os.path.isfile(os.path.join(case, "Wegu.chm"))
    if named:  # fails, and says why
        ok = run.returncode != 0 and not made and named in run.stderr
    else:
        ok = run.returncode == 0 and made
    print("%s: %s: exit status %d, %s" % ("ok" if ok else "FAIL", name, run.returncode,
                                          "help file made" if made else "no help file"))
    if not ok:
        print(run.stderr)
        failures += 1
sys.exit(1 if failures else 0)
