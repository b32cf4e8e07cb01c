"""Packs frames into sprite sheets."""
import pickle
import zlib
from dataclasses import dataclass, field
from xml.sax.saxutils import quoteattr

from art.pipeline import BakeError
from art.pipeline.cache import digest
from art.pipeline.raster import Raster

MAX_SIDE = 2048
GAP = 2


def raster_key(frame):
    return digest("raster", frame.artwork.key, frame.trim)


def bounds_key(frame):
    return digest("bounds", frame.artwork.key, frame.trim)


def rasterise(cache, frame):
    """Stores the frame's pixels and, apart so that packing need not load them, their place in the full frame."""
    artwork = frame.artwork
    raster = Raster.from_svg(artwork.document, artwork.width, artwork.height)
    bounds = (raster.bounds() or (0, 0, 1, 1)) if frame.trim else (0, 0, raster.width, raster.height)
    cache[raster_key(frame)] = zlib.compress(raster.crop(*bounds).pixels, 1)
    cache[bounds_key(frame)] = pickle.dumps(bounds)


@dataclass
class Page:
    """One image of a sheet. `places` maps the key of a raster to its rectangle."""

    density: float
    width: int = 0
    height: int = 0
    places: dict = field(default_factory=dict)

    def compose(self, cache):
        image = Raster.blank(self.width, self.height)
        for key, (left, top, width, height) in self.places.items():
            image.paste(Raster(width, height, zlib.decompress(cache[key])), left, top)
        return image.png(self.density)


def pack(sizes, density):
    """Lays rectangles, given as {key: (width, height)}, on shelves, tallest first, over as many pages as it takes."""
    area = sum((width + GAP) * (height + GAP) for width, height in sizes.values())
    widest = max(width for width, _ in sizes.values()) + 2 * GAP
    limit = min(MAX_SIDE, max(widest, round(area ** 0.5 * 1.15)))
    pages, x, y = [Page(density)], GAP, GAP
    for key, (width, height) in sorted(sizes.items(), key=lambda item: (-item[1][1], -item[1][0], item[0])):
        if x + width + GAP > limit:
            x, y = GAP, pages[-1].height
        if y + height + GAP > MAX_SIDE:
            pages.append(Page(density))
            x, y = GAP, GAP
        page = pages[-1]
        page.places[key] = (x, y, width, height)
        x += width + GAP
        page.width, page.height = max(page.width, x), max(page.height, y + height + GAP)
    return pages


def _frame_entry(frame, rect, bounds):
    values = {"rect": rect}
    if frame.slice:
        values["slice"] = frame.slice
    if bounds[2:] != (frame.artwork.width, frame.artwork.height):
        values.update(source=(frame.artwork.width, frame.artwork.height), offset=bounds[:2])
    attributes = "".join(f' {name}="{",".join(map(str, numbers))}"' for name, numbers in values.items())
    return f"  <Frame name={quoteattr(frame.name)}{attributes}/>\n"


def arrange(cache, sheet, frames):
    """Yields (path without ending, page, frame list, frame names). Pages after the first are `sheet`-2 and so on."""
    bounds = {frame.name: pickle.loads(cache[bounds_key(frame)]) for frame in frames}
    for name, (_, _, width, height) in bounds.items():
        if max(width, height) + 2 * GAP > MAX_SIDE:
            raise BakeError(f"{name} is too large for a sheet: make it a picture")
    pages = []
    for density in sorted({frame.artwork.density for frame in frames}, reverse=True):
        alike = (frame for frame in frames if frame.artwork.density == density)
        pages += pack({raster_key(frame): bounds[frame.name][2:] for frame in alike}, density)
    for number, page in enumerate(pages, 1):
        held = sorted((frame for frame in frames if raster_key(frame) in page.places), key=lambda frame: frame.name)
        entries = "".join(_frame_entry(frame, page.places[raster_key(frame)], bounds[frame.name]) for frame in held)
        listing = f'<Sheet density="{page.density:g}">\n{entries}</Sheet>\n'
        yield sheet if number == 1 else f"{sheet}-{number}", page, listing, [frame.name for frame in held]
