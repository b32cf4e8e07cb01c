#!/usr/bin/env python3
"""Fails on a function of ours that no program keeps: one that nothing calls, the tests and benchmarks included.

The sanitizer build gives each function a section of its own, and the linker drops the sections that nothing reaches
(cmake/Toolchain.cmake). It inlines only what is declared inline, so each call to any other function stays a call.
A function that one of the build's objects defines out of line but no program holds is therefore reached by nothing.
The build writes the list of its programs, a name for each line.

What is compiled only where it is used, an inline function or a template, never shows here; nor does a virtual
function, which its class's table of functions keeps.

    check_unused.py BUILD_FOLDER
"""
import json
import re
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

OUTPUT = re.compile(r" -o (\S+\.o) ")

# Kept although no program calls them, each for its reason.
ALLOWED = {
}


def symbols(file, kinds):
    """The mangled names of the functions that the file defines with one of the kinds of nm."""
    listing = subprocess.run(["nm", "--defined-only", "-P", str(file)], capture_output=True, text=True,
                             check=True).stdout
    return {fields[0] for fields in map(str.split, listing.splitlines()) if len(fields) >= 2 and fields[1] in kinds}


def demangled(names):
    names = sorted(names)
    text = subprocess.run(["c++filt"], input="\n".join(names), capture_output=True, text=True, check=True).stdout
    return dict(zip(names, text.splitlines()))


# What the compiler makes, or takes from a library: a static constructor, an instance of a library's template that
# only a declaration names (`auto std::ranges::...`), a lambda, a clone.
NOT_OURS = re.compile(r"^(_|([\w:]+ )*(std|__gnu_cxx|nlohmann)::)|\{|\[clone")


def ours(name):
    return not NOT_OURS.search(name) and name not in ("main", "LLVMFuzzerTestOneInput")


def unused(objects, programs):
    """The functions that the objects define out of line and no program holds, each with the objects that define it,
    by their demangled names, so that the variants of one constructor count as one."""
    with ThreadPoolExecutor() as pool:
        defined = list(pool.map(lambda file: symbols(file, "Tt"), objects))
        kept = set().union(*pool.map(lambda file: symbols(file, "TtWw"), programs))
    names = demangled(set().union(*defined) | kept)
    kept = {names[name] for name in kept}
    found = {}
    for file, functions in zip(objects, defined):
        for name in functions:
            function = names[name]
            if function not in kept and ours(function) and function not in ALLOWED:
                found.setdefault(function, set()).add(file)
    return found


def main():
    build = Path(sys.argv[1])
    programs = [build / "bin" / name for name in (build / "programs.txt").read_text().split()]
    missing = [program.name for program in programs if not program.exists()]
    if missing:
        print("build every program first; missing: " + " ".join(missing))
        return True
    # The objects that the build makes now, and not those left behind by a source that has gone.
    commands = json.loads((build / "compile_commands.json").read_text())
    objects = sorted({build / made.group(1) for entry in commands if (made := OUTPUT.search(entry["command"]))})
    if not objects:
        print(f"no object files in {build}")
        return True
    found = unused(objects, programs)
    for function, files in sorted(found.items()):
        sources = sorted(str(file.relative_to(build / "CMakeFiles")).split("/", 1)[1].removesuffix(".o")
                         for file in files)
        print(f"no program calls {function}, of {', '.join(sources)}")
    if not found:
        print(f"every function of {len(objects)} objects is called by one of {len(programs)} programs")
    return bool(found)


if __name__ == "__main__":
    sys.exit(main())
