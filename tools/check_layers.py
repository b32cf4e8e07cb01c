#!/usr/bin/env python3
"""Fails on an include that points up the layers, or on SDL outside the engine's backend.

The linker only sees calls; this also sees types and constants. The build writes the list of layers, a line for each:
name, folders, the layers it uses.
"""
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
INCLUDE = re.compile(r'^#include ["<]([^">]+)[">]', re.MULTILINE)


def read_layers(listing):
    """Returns {folder: layer} and {layer: all that it may include, itself too}."""
    owners, reach = {}, {}
    for line in listing.read_text().splitlines():
        name, folders, uses = line.split("|")
        owners.update({folder.removesuffix("/*.cpp"): name for folder in folders.split(";")})
        reach[name] = {name}.union(*(reach.get(word, ()) for word in re.findall(r"[\w-]+", uses)))
    return owners, reach


def main():
    owners, reach = read_layers(Path(sys.argv[1]))

    def layer_of(path):
        return next((owners[str(folder)] for folder in path.parents if str(folder) in owners), None)

    faults = []
    for file in sorted(path for top in ("src", "server", "tools") for path in (ROOT / top).rglob("*")):
        path = file.relative_to(ROOT)
        layer = layer_of(path)
        if not layer or file.suffix not in (".h", ".cpp"):
            continue
        for included in INCLUDE.findall(file.read_text()):
            used = layer_of(Path("src", included) if (ROOT / "src" / included).exists() else Path(included))
            if used and used not in reach[layer]:
                faults.append(f"{path} ({layer}) includes {included} ({used})")
            if included.startswith("SDL") and not path.is_relative_to("src/engine/backend"):
                faults.append(f"{path} includes {included}")
    print("\n".join(faults) or "no include points up the layers")
    return bool(faults)


if __name__ == "__main__":
    sys.exit(main())
