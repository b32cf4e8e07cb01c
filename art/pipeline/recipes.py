"""Finds the recipes, and fingerprints each by everything that can change what it declares."""
import ast
import importlib
from dataclasses import dataclass
from pathlib import Path

from art.kit import edition
from art.pipeline import tables
from art.pipeline.cache import digest
from art.pipeline.output import Output

_OUTPUT_MODULE = Output.__module__


@dataclass(frozen=True)
class Recipe:
    module: str
    function: str
    key: str

    def __str__(self):
        return f"{self.module}.{self.function}"

    def run(self):
        out = Output()
        getattr(importlib.import_module(self.module), self.function)(out)
        return out.declared


@dataclass(frozen=True)
class _Source:
    hash: str
    imports: frozenset
    functions: tuple


def _imports(tree, package):
    for node in tree.body:
        if isinstance(node, ast.Import):
            yield from (alias.name for alias in node.names)
        elif isinstance(node, ast.ImportFrom):
            parents = package[:len(package) + 1 - node.level] if node.level else ()
            origin = ".".join([*parents, *filter(None, [node.module])])
            yield origin
            yield from (f"{origin}.{alias.name}" for alias in node.names)


def _modules(folder):
    return sorted(path for path in folder.rglob("*.py") if "__pycache__" not in path.parts)


def _read_sources(folder):
    sources = {}
    for path in _modules(folder):
        *package, stem = path.relative_to(folder.parent).with_suffix("").parts
        text = path.read_bytes()
        tree = ast.parse(text, str(path))
        names = (node.name for node in tree.body if isinstance(node, ast.FunctionDef))
        functions = tuple(name for name in names if name == "bake" or name.startswith("bake_"))
        module = ".".join(package if stem == "__init__" else [*package, stem])
        sources[module] = _Source(digest(text), frozenset(_imports(tree, package)), functions)
    return sources


def _reachable(sources, *modules):
    found, waiting = set(), list(modules)
    while waiting:
        module = waiting.pop()
        if module in sources and module not in found:
            found.add(module)
            waiting += sources[module].imports
    return sorted(found)


def discover(folder: Path):
    """Every top-level function named `bake` or `bake_...` in the package at `folder`."""
    sources, table_hash, recipes = _read_sources(folder), tables.fingerprint(), []
    edition_hash = digest(*(path.read_bytes() for path in edition.INPUTS))
    for module, source in sources.items():
        if source.functions:
            used = _reachable(sources, module, _OUTPUT_MODULE)
            inputs = [sources[name].hash for name in used] + [table_hash] * (tables.__name__ in used)
            inputs += [edition_hash] * (edition.__name__ in used)
            recipes += [Recipe(module, name, digest(module, name, *inputs)) for name in source.functions]
    return recipes


def inputs(folder: Path):
    """Every file that a bake of the package at `folder` reads, and the folders where a new one would be found."""
    folders = [folder, *(path for path in folder.rglob("*") if path.is_dir() and "__pycache__" not in path.parts)]
    return [*_modules(folder), *sorted(folders), *tables.inputs(), tables.FOLDER, *edition.INPUTS]
