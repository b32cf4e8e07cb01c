"""The check of uncalled functions that are compiled where they are used, on small trees of its own."""
import contextlib
import io
import sys
import tempfile
import unittest
from pathlib import Path
from unittest import mock

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools"))

import check_unused_inline  # noqa: E402

HEADER = """
#pragma once
#include <exception>
#include <string>

namespace velmora {

inline int twice(int x) { return 2 * x; }
// Only a function that nothing calls calls it, and only a comment names it elsewhere: square(x).
inline int square(int x) { return x * x; }
inline int unusedFree(int x) { return square(x) + twice(x); }
// A library's member of the same name is no call of it.
inline std::size_t length(const std::string& text) { return text.size(); }

template <class T>
constexpr T largest(T a, T b) { return a < b ? b : a; }

struct Shape {
    Shape() : corners{4}, name("shape") {}
    explicit Shape(int count) : corners(count) {}
    virtual ~Shape() = default;
    virtual int area() const { return 0; }
    int count() const noexcept { return corners; }
    int unusedMember() const { return corners + 1; }
    // A variable of the same name is no call of it.
    int width() const { return 3; }
    // Only its address is taken.
    int height() const { return 1; }
    // Only a macro's argument names it.
    int depth() const { return 0; }
    auto describe() const -> std::string { return name + "!"; }
    bool operator==(const Shape&) const = default;
    bool operator<(const Shape& other) const { return corners < other.corners; }
    explicit operator bool() const { return corners > 0; }
    int corners;
    std::string name;
};

struct Square : Shape {
    int area() const override { return 4; }
};

// A virtual function that nothing calls, through any class.
struct Screen {
    virtual ~Screen() = default;
    virtual void onShow() {}
};
struct Menu : Screen {
    void onShow() override {}
};

// The library calls it.
struct Failure : std::exception {
    const char* what() const noexcept override { return "failed"; }
};

// Declared in the class, defined below it: the declaration is no call.
struct Later {
    int defined() const;
};
inline int Later::defined() const { return 1; }

#define VELMORA_HALF(x) half(x)
inline int half(int x) { return x / 2; }
#define VELMORA_DEPTH(member) [](const Shape& shape) { return shape.member(); }

// A range-for calls them.
struct Range {
    const int* begin() const { return nullptr; }
    const int* end() const { return nullptr; }
};

// Only its class may call a private member, however often another class calls one of that name.
class Panel {
public:
    void show() { draw(); }
    void open();

private:
    void draw() {}
    void redraw() {}
    // Called by the definition of `open` in another file.
    void later() {}
};
struct Canvas {
    void redraw() {}
};

// A friend may call it from anywhere.
class Secret {
    friend int reveal(const Secret& secret);
    int hidden() const { return 7; }
};

} // namespace velmora
"""

SOURCE = """
#include "Shapes.h"

namespace velmora {
namespace {
// A class of this file alone, whose members the compiler makes only when they are called.
struct Local {
    int kept() const { return 1; }
    int dropped() const { return 2; }
};
}

void Panel::open() { later(); }
int reveal(const Secret& secret) { return secret.hidden(); }

int everything(const Shape& shape, Panel& panel) {
    const char* text = "unusedMember() appears only in this string";
    const int width = 2;
    auto pointer = &Shape::height;
    auto measure = VELMORA_DEPTH(depth);
    for (int value : Range()) (void)value;
    panel.show();
    return twice(largest(1, 2)) + shape.area() + Local().kept() + VELMORA_HALF(4) + (text != nullptr) + width +
           (shape.*pointer)() + measure(shape) + int(shape.name.length());
}
// Out of line, the test `unused` sees it; this check does not.
int outOfLine() { return 3; }
} // namespace velmora
"""

TEST = """
#include "Shapes.h"

TEST(Shapes, TheTestsCallersCount) {
    velmora::Canvas().redraw();
    EXPECT_EQ(velmora::Shape().count(), 4);
    EXPECT_EQ(velmora::Shape().describe(), "shape!");
}
"""

TREE = {"src/Shapes.h": HEADER, "src/Shapes.cpp": SOURCE, "tests/ShapesTest.cpp": TEST}


@contextlib.contextmanager
def tree(files):
    with tempfile.TemporaryDirectory() as folder:
        root = Path(folder)
        for name, text in files.items():
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(text)
        yield root


def found(files, allowed=()):
    with tree(files) as root:
        survey = check_unused_inline.Survey(check_unused_inline.read(root))
    return {name: sorted(f"{function.file}:{function.line}" for function in functions)
            for name, functions in survey.unused(allowed).items()}


class UnusedInlineCheckTest(unittest.TestCase):
    def test_names_each_uncalled_function_and_no_called_one(self):
        self.assertEqual(found(TREE), {
            "defined": ["src/Shapes.h:61"],
            "dropped": ["src/Shapes.cpp:9"],
            "length": ["src/Shapes.h:13"],
            "onShow": ["src/Shapes.h:46", "src/Shapes.h:49"],
            "redraw": ["src/Shapes.h:81"],
            "square": ["src/Shapes.h:10"],
            "unusedFree": ["src/Shapes.h:11"],
            "unusedMember": ["src/Shapes.h:24"],
            "width": ["src/Shapes.h:26"],
        })

    def test_a_call_anywhere_keeps_it(self):
        included = '#include "src/Shapes.h"\n'
        test = "TEST(A, B) { EXPECT_EQ(velmora::Later().defined(), 1); }"
        calls = {
            "a test": {"tests/More.cpp": included + test},
            "a lambda": {"bench/More.cpp": included + "auto f = [] { return velmora::Later().defined(); };"},
            "a file that includes it by way of another": {
                "src/Shapes2.h": included,
                "src/More.cpp": '#include "Shapes2.h"\nint more() { return Later().defined(); }'},
            "a macro of a header that it does not include": {"src/More.h": "#define LATER_DEFINED(x) (x).defined()"},
            "a template of a header that it does not include": {
                "src/More.h": "template <class T> int definedOf(const T& t) { return t.defined(); }",
                "src/More.cpp": '#include "More.h"\nint more() { return definedOf(Later()); }'},
            "a default argument": {"server/More.h": "int more(int x = velmora::Later().defined());"},
            "its address": {"tools/More.cpp": included + "auto pointer = &velmora::Later::defined;"},
        }
        for case, files in calls.items():
            with self.subTest(case):
                self.assertNotIn("defined", found(TREE | files))
        with self.subTest("a source file that does not include it"):
            self.assertIn("defined", found(TREE | {"tests/More.cpp": test}))

    def test_a_function_called_only_by_uncalled_ones_goes_with_them(self):
        # Two that call each other and nothing else calls are uncalled both.
        pair = {"src/Pair.h": "inline int ping(int x);\ninline int pong(int x) { return x ? ping(x - 1) : 0; }\n"
                              "inline int ping(int x) { return x ? pong(x - 1) : 1; }\n"}
        self.assertEqual(found(pair), {"ping": ["src/Pair.h:3"], "pong": ["src/Pair.h:2"]})
        test = '#include "src/Pair.h"\nTEST(Pair, Pong) { EXPECT_EQ(pong(2), 1); }'
        self.assertEqual(found(pair | {"tests/PairTest.cpp": test}), {})
        # What is kept although nothing calls it keeps what it calls.
        self.assertEqual(found(pair, allowed={"pong"}), {})

    def test_fails_on_a_file_whose_brackets_it_cannot_follow(self):
        broken = {
            "one left open": "inline int open() { return 1;\n",
            "a branch that opens a body twice": "#if A\nvoid twice(int) {\n#else\nvoid twice() {\n#endif\n}\n",
            "one closing nothing": "namespace velmora {\n}\n}\n",
        }
        for case, text in broken.items():
            with self.subTest(case), tree({"src/Fine.h": "inline int fine() { return 1; }\n",
                                           "src/Broken.h": text}) as root:
                with self.assertRaisesRegex(check_unused_inline.Unreadable, "src/Broken.h"):
                    check_unused_inline.read(root)

    def test_fails_on_what_it_finds_and_on_an_allowance_that_is_no_longer_needed(self):
        clean = {"src/Clean.h": "inline int used() { return 1; }\n",
                 "src/Clean.cpp": '#include "Clean.h"\nint main() { return used(); }\n'}
        cases = {
            "a clean tree": (clean, {}, False, "each of 1 functions"),
            "an uncalled function": (TREE, {}, True, "nothing calls unusedMember, defined at src/Shapes.h:24"),
            "an allowance for a called function": (clean, {"used": "why"}, True, "used is called or gone"),
            "an allowance for a function gone": (clean, {"gone": "why"}, True, "gone is called or gone"),
            "a file it cannot follow": (clean | {"src/Broken.h": "inline int open() {\n"}, {}, True,
                                        "cannot follow the brackets of src/Broken.h"),
        }
        for case, (files, allowed, fails, said) in cases.items():
            with self.subTest(case), tree(files) as root, mock.patch.object(check_unused_inline, "ALLOWED", allowed), \
                    mock.patch.object(sys, "argv", ["check", str(root)]), \
                    contextlib.redirect_stdout(io.StringIO()) as output:
                self.assertEqual(check_unused_inline.main(), fails)
                self.assertIn(said, output.getvalue())


if __name__ == "__main__":
    unittest.main()
