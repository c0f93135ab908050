#!/usr/bin/env python3
"""Prints the link-level cycles among the program's object files and fails on
one larger than three units, on one holding the main window and a design
unit, and on any unit of the drawing core that reaches a unit of the windows.

Usage: scripts/link-cycles.py OBJECT-OR-FOLDER...
       (the objects of quobrint_core and quobrint_ui, or the folders CMake
       builds them in)

A unit is a source file (ui/app/MainForm for src/ui/app/MainForm.cpp) with
its parts for one system (MainForm_posix.cpp), named from where CMake puts
its object (TARGET.dir/src/...), whatever the folders above the checkout are
called. There is an edge A -> B when an object of A leaves undefined a
symbol that B defines. The toolkit's meta-object code, compiled into one
object for all classes of a library, is counted with the unit of the class
each of its symbols belongs to."""
import os
import re
import subprocess
import sys
from collections import defaultdict

STRONG = set("TDBRC")  # global definitions; weak ones (inline, templates) link anywhere
MAIN_WINDOW = re.compile(r"^ui/app/MainForm")
DESIGN = re.compile(r"^(?:core|ui)/design/")
CORE = re.compile(r"^core/")
WINDOWS = re.compile(r"^ui/")
# A unit's part for one system (AtomicFile_posix.cpp) is the same unit.
SYSTEM_PART = re.compile(r"_(?:posix|windows|x11)$")
THUNK = re.compile(r"^(?:vtable for |typeinfo for |typeinfo name for |(?:non-)?virtual thunk to )")


def unit_of(path):
    """The unit of an object: its source below src/, or for generated code
    (meta-objects, resources) generated/TARGET/NAME."""
    m = re.search(r"/([^/]+)\.dir/(?:\./)?(src/)?(.+?)\.(?:cpp|cc)\.o$", path)
    if not m:
        return "generated/" + os.path.basename(path)
    target, below_src, rest = m.groups()
    if below_src:
        return SYSTEM_PART.sub("", rest)
    return f"generated/{target}/{os.path.basename(rest)}"


def is_meta_objects(unit):
    return unit.startswith("generated/") and os.path.basename(unit).startswith("mocs")


def symbols(path):
    """(defined, undefined) mangled names of one object."""
    out = subprocess.run(["nm", "-P", path], check=True, capture_output=True, text=True).stdout
    defined, undefined = set(), set()
    for line in out.splitlines():
        parts = line.split()
        if len(parts) < 2:
            continue
        name, kind = parts[0], parts[1]
        if kind == "U":
            undefined.add(name)
        elif kind in STRONG:
            defined.add(name)
    return defined, undefined


def demangle(names):
    names = sorted(names)
    if not names:
        return {}
    out = subprocess.run(["c++filt"], input="\n".join(names), check=True, capture_output=True, text=True).stdout
    return dict(zip(names, out.splitlines()))


def class_of(demangled):
    name = THUNK.sub("", demangled)
    return name.split("::", 1)[0] if "::" in name.split("(", 1)[0] else None


def strongly_connected(nodes, edges):
    index, low, on_stack, stack, result = {}, {}, set(), [], []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on_stack.add(v)
        for w in sorted(edges[v]):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                group.append(w)
                if w == v:
                    break
            result.append(sorted(group))

    sys.setrecursionlimit(10000)
    for v in sorted(nodes):
        if v not in index:
            visit(v)
    return result


def object_files(args):
    for a in args:
        if os.path.isdir(a):
            for folder, _, files in sorted(os.walk(a)):
                yield from (os.path.join(folder, f) for f in sorted(files) if f.endswith(".o"))
        elif a.endswith(".o"):
            yield a


def main(args):
    objects = {p: symbols(p) for p in object_files(args)}
    if not objects:
        print("link-cycles: no object files given", file=sys.stderr)
        return 2
    units = {p: unit_of(p) for p in objects}
    definer = {}
    for p, (defined, _) in objects.items():
        for s in defined:
            definer[s] = units[p]

    # The generated meta-object code: each symbol goes with its class's unit,
    # the one that defines the class's constructor (or any member of it).
    generated = [p for p in objects if is_meta_objects(units[p])]
    if generated:
        names = demangle(set(definer) | {s for p in generated for s in objects[p][1]})
        home = {}
        for s, u in definer.items():
            if is_meta_objects(u):
                continue
            c = class_of(names.get(s, s))
            if c and (c not in home or names[s].startswith(c + "::" + c + "(")):
                home[c] = u
        for p in generated:
            defined, undefined = objects[p]
            for s in defined:
                c = class_of(names.get(s, s))
                definer[s] = home.get(c, units[p])

    edges = defaultdict(set)
    nodes = set(units.values())
    for p, (_, undefined) in objects.items():
        for s in undefined:
            target = definer.get(s)
            if target is None:
                continue
            source = units[p]
            if p in generated:
                c = class_of(names.get(s, s))
                source = home.get(c, source)
            if target != source:
                edges[source].add(target)

    failed = False
    cycles = [g for g in strongly_connected(nodes, edges) if len(g) > 1]
    for g in sorted(cycles, key=lambda g: (-len(g), g)):
        problems = []
        if len(g) > 3:
            problems.append("more than three units")
        if any(MAIN_WINDOW.match(u) for u in g) and any(DESIGN.match(u) for u in g):
            problems.append("the main window with a design unit")
        failed = failed or bool(problems)
        print(f"cycle of {len(g)}: {' '.join(g)}" + (f"  <- {', '.join(problems)}" if problems else ""))
    upward = sorted((a, b) for a in edges for b in edges[a] if CORE.match(a) and WINDOWS.match(b))
    for a, b in upward:
        print(f"core reaches the windows: {a} -> {b}")
    failed = failed or bool(upward)
    print(f"{len(nodes)} units, {sum(len(e) for e in edges.values())} edges, {len(cycles)} cycles, "
          f"{len(upward)} core units reaching the windows")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
