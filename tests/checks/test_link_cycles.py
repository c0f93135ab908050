"""scripts/link-cycles.py on objects compiled here, laid out as CMake lays out
the two libraries' objects, in a build folder under a path holding "/src/"."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "link-cycles.py")
CXX = os.environ.get("CXX") or shutil.which("c++") or "g++"


def check(sources):
    """Compiles {object path below the build folder: C++ text} and runs the check."""
    with tempfile.TemporaryDirectory() as top:
        build = os.path.join(top, "x", "src", "quobrint", "build", "CMakeFiles")
        objects = []
        for path, text in sources.items():
            obj = os.path.join(build, path)
            os.makedirs(os.path.dirname(obj), exist_ok=True)
            with open(obj[:-2], "w") as f:
                f.write(text)
            subprocess.run([CXX, "-std=c++17", "-c", "-x", "c++", obj[:-2], "-o", obj], check=True)
            objects.append(obj)
        run = subprocess.run([sys.executable, SCRIPT] + objects, capture_output=True, text=True)
        return run.returncode, run.stdout


def unit(name, calls=(), defines=None):
    """A unit defining name() (or the given text) and calling the others."""
    decls = "".join(f"void {c}();" for c in calls)
    body = "".join(f"{c}();" for c in calls)
    return decls + (defines or f"void {name}() {{ {body} }}")


def meta_classes(names):
    """Classes whose members live in their own units and whose meta-object
    functions, in one generated object, call back into them."""
    units = {}
    generated = ""
    for n in names:
        units[f"quobrint_ui.dir/src/ui/design/{n}.cpp.o"] = (
            f"struct {n} {{ {n}(); void helper(); static void meta(); }};"
            f"{n}::{n}() {{ meta(); }} void {n}::helper() {{}}")
        generated += f"struct {n} {{ {n}(); void helper(); static void meta(); }};"
        generated += f"void {n}::meta() {{ {n} *p = nullptr; if (p) p->helper(); }}"
    units["quobrint_ui.dir/quobrint_ui_autogen/mocs_compilation.cpp.o"] = generated
    return units


class LinkCycles(unittest.TestCase):
    def test_graphs(self):
        core = "quobrint_core.dir/src/core/"
        ui = "quobrint_ui.dir/./src/ui/"
        # (objects, refused, words the output holds)
        cases = [
            ({core + "base/A.cpp.o": unit("a"), ui + "app/B.cpp.o": unit("b", ["a"])}, False,
             "2 units, 1 edges, 0 cycles, 0 core units"),
            ({core + "base/A.cpp.o": unit("a", ["b"]), ui + "app/B.cpp.o": unit("b")}, True,
             "core reaches the windows: core/base/A -> ui/app/B"),
            ({ui + "design/A.cpp.o": unit("a", ["b"]), ui + "design/B.cpp.o": unit("b", ["a"])}, False,
             "cycle of 2: ui/design/A ui/design/B"),
            ({ui + "design/A.cpp.o": unit("a", ["b"]), ui + "design/B.cpp.o": unit("b", ["c"]),
              ui + "design/C.cpp.o": unit("c", ["d"]), ui + "design/D.cpp.o": unit("d", ["a"])}, True,
             "cycle of 4: ui/design/A ui/design/B ui/design/C ui/design/D  <- more than three units"),
            ({ui + "app/MainForm.cpp.o": unit("m", ["f"]), ui + "design/FOOK.cpp.o": unit("f", ["m"])}, True,
             "the main window with a design unit"),
            (meta_classes(["P", "Q", "R", "S"]), False, "0 cycles"),
            ({core + "files/A.cpp.o": unit("a", ["b"]), core + "files/A_posix.cpp.o": unit("b", ["a"]),
              ui + "platform/W_x11.cpp.o": unit("w", ["a"])}, False,
             "2 units, 1 edges, 0 cycles"),
        ]
        for objects, refused, words in cases:
            with self.subTest(objects=sorted(objects)):
                code, out = check(objects)
                self.assertEqual(code != 0, refused, out)
                self.assertIn(words, out)
                self.assertNotIn("quobrint/build", out)


if __name__ == "__main__":
    unittest.main()
