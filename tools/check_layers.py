#!/usr/bin/env python3
"""Fails on an include that points up the layers, on SDL outside the engine's backend, on an include cycle between
the folders of one layer, or on a header kept to some folders included from another.

The linker only sees calls; this also sees types and constants. The build writes the list of layers, a line for each:
name, folders, the layers it uses, and the layers that only its headers include, which the programs including them
link; a layer that uses it does not reach those.

Within a layer, a folder is one of the folders right under the layer's own, with all that lies beneath it; the files
that lie in the layer's folder itself make one more. The folders of a layer include each other one way only: a lower
folder reaches a higher one through a small interface or a hook of its own, never by including it.
"""
import re
import sys
from collections import defaultdict, deque
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
# The folders whose files belong to layers; the tests' own helpers are a layer too.
SCANNED = ("src", "server", "tools", "tests/support")
INCLUDE = re.compile(r'^#include ["<]([^">]+)[">]', re.MULTILINE)

# Includes that still close a cycle between two folders of a layer, each to go when its cycle is cut. A line that no
# longer includes anything fails the check, so that the list only shrinks.
STILL_CUTTING = set()

# Headers that only some folders may include: the writers of the war model, the mailbox and the tasks belong to their
# packet classes and the resets, while screens read the models through `GetMapData()`, `GetMailServerDataManager()`
# and `GetTaskServerDataManager()`; the models' resets belong to the login and the reconnection, and what a screen
# changes goes through the requests.
MODELS_BELOW = ("src/main/NetSystem", "src/main/ServerData")
WRITERS = ("MapDataWriter.h", "MailDataWriter.h", "TaskDataWriter.h", "ModelResets.h")
KEPT_TO = {f"main/ServerData/{header}": MODELS_BELOW for header in WRITERS}


def read_layers(listing):
    """Returns {folder: layer} and {layer: all that it may include, itself too}."""
    owners, reach, linked = {}, {}, {}
    for line in listing.read_text().splitlines():
        name, folders, uses, *includes = line.split("|")
        owners.update({folder.removesuffix("/*.cpp"): name for folder in folders.split(";")})
        linked[name] = {name}.union(*(linked.get(word, ()) for word in re.findall(r"[\w-]+", uses)))
        headers = re.findall(r"[\w-]+", includes[0]) if includes else ()
        reach[name] = linked[name].union(*(linked.get(word, ()) for word in headers))
    return owners, reach


def shortest_cycle(start, edges, among):
    """The shortest way from `start` back to itself through the folders `among`, as a list of folders."""
    came_from = {start: None}
    queue = deque([start])
    while queue:
        folder = queue.popleft()
        for used in sorted(edges[folder]):
            if used == start:
                way = [folder]
                while came_from[way[-1]] is not None:
                    way.append(came_from[way[-1]])
                return way[::-1] + [start]
            if used in among and used not in came_from:
                came_from[used] = folder
                queue.append(used)
    return []


def tangles(edges):
    """The sets of two or more folders that reach each other (Tarjan's strongly connected components)."""
    order, low, stack, found = {}, {}, [], []

    def visit(folder):
        order[folder] = low[folder] = len(order)
        stack.append(folder)
        for used in sorted(edges[folder]):
            if used not in order:
                visit(used)
                low[folder] = min(low[folder], low[used])
            elif used in stack:
                low[folder] = min(low[folder], order[used])
        if low[folder] == order[folder]:
            part = set()
            while not part or folder not in part:
                part.add(stack.pop())
            if len(part) > 1:
                found.append(part)

    for folder in sorted(edges):
        if folder not in order:
            visit(folder)
    return found


def check(root, owners, reach, still_cutting=frozenset(), kept_to=None):
    kept_to = KEPT_TO if kept_to is None else kept_to

    def layer_of(path):
        return next((owners[str(folder)] for folder in path.parents if str(folder) in owners), None)

    def folder_of(path):
        home = next(folder for folder in path.parents if str(folder) in owners)
        below = path.relative_to(home).parts
        return str(home / below[0]) if len(below) > 1 else str(home)

    faults = []
    edges, why, owners_layer = defaultdict(set), {}, {}
    for file in sorted(path for top in SCANNED for path in (root / top).rglob("*")):
        path = file.relative_to(root)
        layer = layer_of(path)
        if not layer or file.suffix not in (".h", ".cpp"):
            continue
        for included in INCLUDE.findall(file.read_text()):
            target = Path("src", included) if (root / "src" / included).exists() else Path(included)
            used = layer_of(target)
            if used and used not in reach[layer]:
                faults.append(f"{path} ({layer}) includes {included} ({used})")
            if included.startswith("SDL") and not path.is_relative_to("src/engine/backend"):
                faults.append(f"{path} includes {included}")
            if included in kept_to and not any(path.is_relative_to(folder) for folder in kept_to[included]):
                faults.append(f"{path} includes {included}, which only {' and '.join(kept_to[included])} may")
            if used == layer and (root / target).exists():
                step = (folder_of(path), folder_of(target))
                owners_layer[step[0]] = layer
                if step[0] != step[1]:
                    why.setdefault(step, f"{path} includes {included}")
                    if step not in still_cutting:
                        edges[step[0]].add(step[1])
    faults += [f"{a} no longer includes {b}: take it off the list of cycles still being cut"
               for a, b in sorted(still_cutting - why.keys())]
    for part in tangles(edges):
        way = shortest_cycle(min(part), edges, part)
        steps = "; ".join(why[step] for step in zip(way, way[1:]))
        others = f", one of those among {', '.join(sorted(part))}" if len(part) > len(way) - 1 else ""
        faults.append(f"include cycle in {owners_layer[way[0]]}: {' -> '.join(way)} ({steps}{others})")
    return faults


def main():
    owners, reach = read_layers(Path(sys.argv[1]))
    faults = check(ROOT, owners, reach, STILL_CUTTING)
    print("\n".join(faults) or "no include points up the layers or goes round between folders")
    return bool(faults)


if __name__ == "__main__":
    sys.exit(main())
