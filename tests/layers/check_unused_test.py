"""The check of unused functions on a small program of its own, built as the sanitizer build builds ours."""
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools"))

import check_unused  # noqa: E402

# The flags of cmake/Toolchain.cmake's sanitizer build that the check relies on, at the hot layers' level.
COMPILE = ["-std=c++20", "-O1", "-fno-inline-functions-called-once", "-fno-ipa-modref", "-fno-ipa-pure-const",
           "-ffunction-sections"]
LINK = ["-Wl,--gc-sections"]

LIBRARY = """
namespace velmora {
// Called only from this file, where -O1 alone would inline it into every caller.
int twice(int x) { return 2 * x; }
int used(int x) { return twice(x) + 1; }
// Reached only from a function that nothing calls.
int helper(int x) { return x * x + 7; }
int unused(int x) { return helper(x) - twice(x); }
namespace {
int hidden(int x) { return x - 3; }
}
int viaHidden(int x) { return hidden(x); }
struct Shape {
    Shape();
    virtual ~Shape();
    virtual int area() const;
    int corners() const;
};
Shape::Shape() = default;
Shape::~Shape() = default;
int Shape::area() const { return 1; }
int Shape::corners() const { return 4; }
int make() { return Shape().area(); }
inline int header(int x) { return x + 2; }
int viaHeader(int x) { return header(x); }
// A call whose result nobody reads, to a function that does nothing else, is a call all the same.
int square(int x) { return x * x; }
int discarding(int x) { square(x); return x; }
}
"""

MAIN = """
namespace velmora { int used(int); int make(); int viaHeader(int); int viaHidden(int); int discarding(int); }
int main(int count, char**) {
    using namespace velmora;
    return used(count) + make() + viaHeader(count) + viaHidden(count) + discarding(count);
}
"""


@unittest.skipUnless(shutil.which("c++") and shutil.which("nm"), "needs a C++ compiler and nm")
class UnusedCheckTest(unittest.TestCase):
    def test_names_what_no_program_reaches_and_nothing_that_one_does(self):
        with tempfile.TemporaryDirectory() as folder:
            root = Path(folder)
            objects = []
            for name, text in {"Library": LIBRARY, "main": MAIN}.items():
                (root / f"{name}.cpp").write_text(text)
                objects.append(root / f"{name}.o")
                subprocess.run(["c++", *COMPILE, "-c", root / f"{name}.cpp", "-o", objects[-1]], check=True)
            program = root / "program"
            subprocess.run(["c++", *LINK, *map(str, objects), "-o", program], check=True)

            found = check_unused.unused(objects, [program])
            self.assertEqual(sorted(found), [
                "velmora::Shape::corners() const",
                "velmora::helper(int)",
                "velmora::unused(int)",
            ])
            self.assertEqual(found["velmora::unused(int)"], {root / "Library.o"})


if __name__ == "__main__":
    unittest.main()
