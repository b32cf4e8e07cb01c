"""Contact sheets: many pictures, or the moments of a layout's clips, side by side in one PNG."""
import base64
import fnmatch
from html import escape

from art.pipeline import BakeError
from art.pipeline.film import Film
from art.pipeline.output import File, Frame
from art.pipeline.raster import Raster

PAGE_WIDTH = 1600
MARGIN = 8
CAPTION_HEIGHT = 14
MOMENTS = 6


def _matches(item, patterns):
    names = (item.name, item.sheet) if isinstance(item, Frame) else (item.path,)
    return any(fnmatch.fnmatchcase(name, f"*{pattern}*") for name in names for pattern in patterns)


class _Images:
    """Rasterises each artwork once, as an SVG definition one unit square."""

    def __init__(self):
        self.definitions = {}

    def use(self, artwork, x, y, width, height):
        if artwork.key not in self.definitions:
            png = base64.b64encode(Raster.from_svg(artwork.document, artwork.width, artwork.height).png()).decode()
            self.definitions[artwork.key] = (f'<image id="i{artwork.key}" width="1" height="1" preserveAspectRatio="none" '
                                             f'href="data:image/png;base64,{png}"/>')
        return f'<use href="#i{artwork.key}" transform="translate({x} {y}) scale({width} {height})"/>'


def _cells(item, catalogue, images, stage, moments):
    """Yields (caption, width, height, body) in design units."""
    if not isinstance(item, File):
        artwork = item.artwork
        width, height = artwork.width / artwork.density, artwork.height / artwork.density
        name = item.name if isinstance(item, Frame) else item.path.rpartition("/")[2]
        yield name.removesuffix(".png"), width, height, images.use(artwork, 0, 0, width, height)
    elif item.path.endswith(".csb"):
        film, (width, height) = Film(item.data, catalogue, images.use), stage
        for clip, frame in film.moments(moments):
            body = f'<svg width="{width}" height="{height}">{film.still(frame, width, height)}</svg>'
            yield f"{item.path.rpartition('/')[2][:-4]} {clip} {frame}", width, height, body


def contact_sheet(catalogue, patterns, zoom, ground, stage, moments=MOMENTS):
    images, body, x, y, bottom = _Images(), "", MARGIN, MARGIN, 0
    for item in (item for item in catalogue if _matches(item, patterns)):
        for caption, width, height, content in _cells(item, catalogue, images, stage, moments):
            scale = min(zoom, (PAGE_WIDTH - 2 * MARGIN) / width)
            room = max(width * scale, 70)
            if x + room > PAGE_WIDTH:
                x, y = MARGIN, bottom
            body += (f'<g transform="translate({x} {y}) scale({scale})">{content}</g><text x="{x}" font-size="10" '
                     f'y="{y + height * scale + 11}" fill="#fff">{escape(caption[-int(room / 5.6):])}</text>')
            x, bottom = x + room + MARGIN, max(bottom, y + height * scale + CAPTION_HEIGHT + MARGIN)
    if not body:
        raise BakeError(f"nothing matches {' '.join(patterns)}")
    document = (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {PAGE_WIDTH} {round(bottom)}" font-family="Noto Sans CJK SC">'
                f'<defs>{"".join(images.definitions.values())}</defs><rect width="100%" height="100%" fill="{ground}"/>{body}</svg>')
    return Raster.from_svg(document, PAGE_WIDTH, round(bottom)).png()
