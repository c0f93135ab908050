#!/usr/bin/env python3
"""Fails on an #include "..." that reaches up: each folder of src/ may include
only its own headers and those of the folders below it, in the order below.

Usage: scripts/include-layers.py [--graph] [SRC]
       SRC is the source folder (default: src/ beside this script); --graph
       also prints how many includes go from each folder to each other one.

A folder of src/ that is not in the order fails too, so a new folder is
placed among the others before its first include."""
import os
import re
import sys
from collections import Counter

# From the bottom up. The drawing core first (it links Qt Core and Gui
# alone), then the windows above it, then the programs' entry points.
LAYERS = [
    "core/base",      # numbers, shown text, fonts, the work's progress
    "core/files",     # the file system: safe writes, readers, private folders, settings files
    "core/surface",   # the drawing-surface interface, the palette, twip figures
    "core/raster",    # the raster engine: the image surface and its exact pixels
    "core/vector",    # the SVG writer, the painter and measuring surfaces
    "core/steps",     # step records and the step table
    "core/elements",  # each kind of element: drawn from its record, outlined, put in words
    "core/carrier",   # designs carried in PNG, SVG and PDF pictures
    "core/design",    # design files, the board, a design drawn anywhere
    "core/export",    # pictures written to files, a design on a page
    "core/sheet",     # the tying sheet
    "core/cli",       # quobrint-render's command
    "ui/platform",    # the window system: widgets, dialogs, frames, the main window's seam
    "ui/state",       # the program-wide variables and the settings file
    "ui/dialogs",     # what every dialog shares
    "ui/elements",    # the element procedures and their settings dialogs
    "ui/design",      # the design window, its drag, slots and file commands
    "ui/recovery",    # recovery copies after a crash
    "ui/share",       # export, print and sheet commands
    "ui/recipe",      # the recipe window: hook, thread, materials and notes
    "ui/patterns",    # templates and the pattern book, their thumbnails
    "ui/tools",       # the toolbox and the colour window
    "ui/app",         # start-up, the main window
    "programs",       # the two programs' main()
]

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def folder_of(path):
    return os.path.dirname(path).replace(os.sep, "/")


def main(args):
    graph = "--graph" in args
    args = [a for a in args if a != "--graph"]
    src = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")
    rank = {f: i for i, f in enumerate(LAYERS)}
    problems, edges, files = [], Counter(), 0
    for root, _, names in sorted(os.walk(src)):
        for name in sorted(names):
            if not name.endswith((".cpp", ".h")):
                continue
            path = os.path.relpath(os.path.join(root, name), src).replace(os.sep, "/")
            here = folder_of(path)
            files += 1
            if here not in rank:
                problems.append(f"{path}: its folder {here}/ is in no layer of {os.path.basename(__file__)}")
                continue
            with open(os.path.join(root, name), encoding="utf-8") as f:
                text = f.read()
            for line, included in ((text.count("\n", 0, m.start()) + 1, m.group(1)) for m in INCLUDE.finditer(text)):
                there = folder_of(included)
                if there == "" and os.path.exists(os.path.join(root, included)):
                    continue  # a header beside the file, by its bare name
                if there not in rank:
                    problems.append(f"{path}:{line}: includes \"{included}\", of no layer")
                    continue
                if there != here:
                    edges[(here, there)] += 1
                if rank[there] > rank[here]:
                    problems.append(f"{path}:{line}: includes \"{included}\": {here}/ may not reach up to {there}/")
    if graph:
        for (a, b), n in sorted(edges.items(), key=lambda e: (rank[e[0][0]], rank[e[0][1]])):
            print(f"  {a} -> {b}: {n}")
    for p in problems:
        print(p)
    print(f"{files} files, {len(LAYERS)} layers, {sum(edges.values())} includes across folders, "
          f"{len(problems)} reaching up or out")
    return 1 if problems or files == 0 else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
