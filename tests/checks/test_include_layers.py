"""scripts/include-layers.py on small trees of its own: which includes it lets
through and which it refuses, in a checkout under a path holding "src"."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "include-layers.py")


def check(files):
    """Runs the check on a tree of {path: text} below .../src/quobrint/src."""
    with tempfile.TemporaryDirectory() as top:
        src = os.path.join(top, "src", "quobrint", "src")
        for path, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(src, path)), exist_ok=True)
            with open(os.path.join(src, path), "w", encoding="utf-8") as f:
                f.write(text)
        run = subprocess.run([sys.executable, SCRIPT, src], capture_output=True, text=True)
        return run.returncode, run.stdout


class IncludeLayers(unittest.TestCase):
    def test_includes(self):
        base = {"core/base/Numeric.h": "#pragma once\n", "core/design/DesignFile.h": "#pragma once\n",
                "ui/app/Main.h": "#pragma once\n", "ui/state/SharedState.h": "#pragma once\n"}
        # (file, what it includes, refused, the words the refusal names)
        cases = [
            ("core/design/Board.cpp", '#include "core/base/Numeric.h"\n', False, None),
            ("core/design/Board.cpp", '#include "core/design/DesignFile.h"\n', False, None),
            ("ui/app/MainForm.cpp", '#include "core/design/DesignFile.h"\n#include "ui/state/SharedState.h"\n',
             False, None),
            ("core/design/Board.cpp", '#include <QString>\n#include "core/base/Numeric.h"\n', False, None),
            ("core/design/Board.cpp", '#include "ui/state/SharedState.h"\n', True, "core/design/ may not reach up to ui/state/"),
            ("core/base/Numeric.cpp", '#include "core/design/DesignFile.h"\n', True, "core/base/ may not reach up to core/design/"),
            ("ui/state/SharedState.cpp", '  #  include "ui/app/Main.h"\n', True, "ui/state/ may not reach up to ui/app/"),
            ("core/design/Board.cpp", '#include "design/Board.h"\n', True, "of no layer"),
            ("core/novel/Thing.cpp", '#include "core/base/Numeric.h"\n', True, "core/novel/ is in no layer"),
        ]
        for path, text, refused, words in cases:
            with self.subTest(path=path, text=text):
                code, out = check({**base, path: text})
                self.assertEqual(code != 0, refused, out)
                if words:
                    self.assertIn(words, out)
                    self.assertIn(path, out)

    def test_empty_tree_fails(self):
        code, out = check({"README": "no sources\n"})
        self.assertNotEqual(code, 0, out)


if __name__ == "__main__":
    unittest.main()
