"""The bake: run the recipes, rasterise, pack, and bring the output folder up to date. Each step skips what is cached."""
import json
import os
import pickle
import traceback
import zlib
from collections import defaultdict
from concurrent.futures import ProcessPoolExecutor
from pathlib import Path

from art.pipeline import BakeError, raster, recipes, sheets, twins
from art.pipeline.cache import Cache, digest, write_atomically
from art.pipeline.output import File, Frame, Picture

MANIFEST = "baked.json"
FRAME_INDEX = "frames.index"
# The frames of the tw edition's twin sheets, which it loads after the sheet of the same name without the ending.
TWIN_INDEX = "twins.index"
# The pictures with words that the tw edition writes otherwise, which it shows only through their twins.
LETTERED_INDEX = "lettered.index"


def _run_recipe(cache, recipe):
    cache[recipe.key] = zlib.compress(pickle.dumps(recipe.run()), 1)


def _encode_picture(cache, key, picture):
    artwork = picture.artwork
    pixels = raster.Raster.from_svg(artwork.document, artwork.width, artwork.height)
    cache[key] = pixels.jpeg(artwork.density) if picture.path.endswith(".jpg") else pixels.png(artwork.density)


def _encode_page(cache, key, page):
    cache[key] = page.compose(cache)


def _attempt(job):
    subject, function, *arguments = job
    try:
        function(*arguments)
    except BakeError as error:
        return f"{subject}: {error}"
    except Exception:
        return f"{subject}:\n{traceback.format_exc(limit=-4)}"
    return None


def _in_parallel(jobs):
    """Runs jobs of the form (subject, function, arguments...), and reports all that fail."""
    jobs = list(jobs)
    if not jobs:
        return
    with ProcessPoolExecutor(min(len(jobs), len(os.sched_getaffinity(0)))) as pool:
        failures = list(filter(None, pool.map(_attempt, jobs)))
    if failures:
        raise BakeError("\n".join(failures))


def _claim(owners, name, owner):
    if name in owners:
        raise BakeError(f"{name} is declared twice, by {owners[name]} and by {owner}")
    owners[name] = owner


class Oven:
    def __init__(self, package, cache_folder):
        self._package = Path(package)
        # A change to how pixels are made or packed must not be answered from the old results.
        version = digest(*(Path(file).read_bytes() for file in (raster.__file__, sheets.__file__)))
        self._cache = Cache(Path(cache_folder) / version[:8])

    def catalogue(self):
        """Every frame, picture and file that the recipes declare."""
        found = recipes.discover(self._package)
        _in_parallel((recipe, _run_recipe, self._cache, recipe) for recipe in found if recipe.key not in self._cache)
        owners, declared = {}, []
        for recipe in found:
            for item in pickle.loads(zlib.decompress(self._cache[recipe.key])):
                # A twin frame takes the name of the frame that it stands in for.
                if not isinstance(item, Frame):
                    _claim(owners, item.path, recipe)
                else:
                    _claim(owners, f"{item.sheet}#{item.name}" if twins.is_twin_sheet(item.sheet) else f"#{item.name}", recipe)
                declared.append(item)
        return declared

    def fill(self, folder):
        """Brings `folder` up to date; returns how many files were written."""
        declared = self.catalogue()
        frames, pictures, files = ([item for item in declared if type(item) is kind] for kind in (Frame, Picture, File))
        twins.check(frames, pictures)
        twin_frames, twin_pictures, lettered = twins.derive(frames, pictures)
        frames, pictures = frames + twin_frames, pictures + twin_pictures
        files.append(File(LETTERED_INDEX, "".join(f"{name}\n" for name in lettered).encode()))
        cached = self._rasterise(frames, pictures)
        files += self._assemble(frames, cached)
        return self._install(Path(folder), cached, files)

    def _rasterise(self, frames, pictures):
        """Returns the cache key of each picture by its path."""
        cache, keys, jobs = self._cache, {}, {}
        for picture in sorted(pictures, key=lambda picture: -len(picture.artwork.document)):
            key = keys[picture.path] = digest(Path(picture.path).suffix, picture.artwork.key)
            jobs[key] = (picture.path, _encode_picture, cache, key, picture)
        for frame in frames:
            jobs[sheets.bounds_key(frame)] = (frame.name, sheets.rasterise, cache, frame)
        _in_parallel(job for key, job in jobs.items() if key not in cache)
        return keys

    def _assemble(self, frames, cached):
        """Adds the images of the sheets to `cached`; returns their frame lists and the index of all frames."""
        by_sheet, files, jobs = defaultdict(list), [], []
        index, twin_index = [], []
        for frame in frames:
            by_sheet[frame.sheet].append(frame)
        for sheet, members in by_sheet.items():
            for path, page, listing, names in sheets.arrange(self._cache, sheet, members):
                if f"{path}.png" in cached:
                    raise BakeError(f"{path}.png is both a picture and a sheet")
                key = cached[f"{path}.png"] = digest(page)
                if key not in self._cache:
                    jobs.append((path, _encode_page, self._cache, key, page))
                files.append(File(f"{path}.plist", listing.encode()))
                (twin_index if twins.is_twin_sheet(sheet) else index).extend(f"{name}\t{path}.plist\n" for name in names)
        _in_parallel(jobs)
        return [*files, *(File(name, "".join(sorted(lines)).encode()) for name, lines in ((FRAME_INDEX, index), (TWIN_INDEX, twin_index)))]

    def _install(self, folder, cached, files):
        manifest = folder / MANIFEST
        before = json.loads(manifest.read_text()) if manifest.exists() else {}
        contents = {file.path: file.data for file in files}
        wanted = cached | {path: digest(data) for path, data in contents.items()}
        changed = [path for path, key in wanted.items() if before.get(path) != key or not (folder / path).exists()]
        for path in before.keys() - wanted.keys():
            (folder / path).unlink(missing_ok=True)
        for path in changed:
            write_atomically(folder / path, contents[path] if path in contents else self._cache[wanted[path]])
        if wanted != before:
            write_atomically(manifest, json.dumps(wanted, indent=0, sort_keys=True).encode())
        return len(changed)
