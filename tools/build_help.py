#!/usr/bin/env python3
"""Compiles the help file and fails where chmcmd would only warn.

    python3 tools/build_help.py CHMCMD help/wegu.hhp   (in the output folder)

chmcmd exits with 0 when a page links a page or picture that is missing
("... couldn't find it on disk") and leaves the file out. This fails then,
and also when a file of the help folder is not in the project's [FILES]
list (or one listed there is missing), or when the contents or the index
point at a page or anchor that is not there. A failed help file is removed,
so that the next build tries again.
"""

import os
import re
import subprocess
import sys

chmcmd, project = sys.argv[1:3]
folder = os.path.dirname(os.path.abspath(project))
text = open(project, encoding="cp1252").read()
listed = set(re.search(r"\[FILES\]\n(.*?)(\n\[|$)", text, re.S).group(1).split())
present = {os.path.relpath(os.path.join(d, f), folder).replace(os.sep, "/")
           for d, _, files in os.walk(folder) for f in files
           if not f.endswith((".hhp", ".hhc", ".hhk"))}
problems = [f"{name} is listed in {project} but missing" for name in sorted(listed - present)]
problems += [f"{name} is not listed in {project}" for name in sorted(present - listed)]

for sitemap in ("toc.hhc", "index.hhk"):
    for target in re.findall(r'name="Local" value="([^"]+)"', open(os.path.join(folder, sitemap)).read()):
        page, _, anchor = target.partition("#")
        path = os.path.join(folder, page)
        if not os.path.isfile(path):
            problems.append(f"{sitemap} points at {page}, which is missing")
        elif anchor and f'name="{anchor}"' not in open(path, encoding="cp1252").read():
            problems.append(f"{sitemap} points at {target}, an anchor that is missing")

compiled = re.search(r"Compiled file=(.*)", text).group(1).strip()
run = subprocess.run([chmcmd, project], capture_output=True, text=True)
output = run.stdout + run.stderr
sys.stdout.write(run.stdout)
problems += [line for line in output.splitlines()
             if "couldn't find it on disk" in line or line.startswith(("Warning", "Error"))
             or "exception" in line]
if run.returncode:
    problems.append(f"chmcmd exited with {run.returncode}")
for problem in problems:
    print("build_help:", problem, file=sys.stderr)
if problems and os.path.exists(compiled):
    os.remove(compiled)
sys.exit(1 if problems else 0)
