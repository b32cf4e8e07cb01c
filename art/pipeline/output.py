"""What a recipe may declare. `Output` is the `out` that every recipe is called with."""
import array
import math
import subprocess
from dataclasses import dataclass, field

from art.pipeline import BakeError
from art.pipeline.cache import digest

DEFAULT_DENSITY = 2


@dataclass(frozen=True)
class Artwork:
    """A finished SVG document and the pixels it becomes."""

    document: str = field(repr=False)
    width: int
    height: int
    density: float
    key: str

    @classmethod
    def of(cls, drawing, density):
        width, height = (math.ceil(side * density - 1e-6) for side in (drawing.width, drawing.height))
        document = drawing.document()
        return cls(document, width, height, density, digest(document, width, height, density))


@dataclass(frozen=True)
class Frame:
    sheet: str
    name: str
    artwork: Artwork
    slice: tuple | None
    trim: bool


@dataclass(frozen=True)
class Picture:
    path: str
    artwork: Artwork


@dataclass(frozen=True)
class File:
    path: str
    data: bytes = field(repr=False)


class Sheet:
    def __init__(self, declared, path, density):
        self._declared, self._path, self._density = declared, path, density

    def add(self, name, drawing, slice=None, trim=False):
        """Adds a frame and returns its name as layouts write it.

        `slice` makes a nine-slice: one inset, (sides, top and bottom) or (left, top, right, bottom), in design units.
        `trim` stores only the inked part, for frames that are mostly clear.
        """
        if slice is not None:
            insets = (slice,) if isinstance(slice, (int, float)) else tuple(slice)
            left, top, right, bottom = insets * (4 // len(insets))
            if trim or left + right >= drawing.width or top + bottom >= drawing.height:
                raise BakeError(f"{name}: a nine-slice needs a middle and cannot be trimmed")
            slice = tuple(round(inset * self._density) for inset in (left, top, right, bottom))
        self._declared.append(Frame(self._path, name, Artwork.of(drawing, self._density), slice, trim))
        return "#" + name


class Output:
    """Paths are relative to the baked `res/`."""

    def __init__(self):
        self.declared = []

    def sheet(self, path, density=DEFAULT_DENSITY):
        """The sheet `path`.png with `path`.plist. Any number of recipes may add to one sheet."""
        return Sheet(self.declared, path, density)

    def picture(self, path, drawing, density=DEFAULT_DENSITY):
        """A picture in a file of its own, JPEG or PNG by its ending. Returns the path."""
        self.declared.append(Picture(path, Artwork.of(drawing, density)))
        return path

    def file(self, path, content):
        """Bytes, or the text of anything else, such as a layout. Returns the path."""
        self.declared.append(File(path, content if isinstance(content, bytes) else str(content).encode()))
        return path

    def sound(self, path, samples, rate=44100, kilobits=96):
        """Mono samples between -1 and 1, as an MP3."""
        if max(map(abs, samples)) > 1:
            raise BakeError(f"{path} clips")
        pcm = array.array("h", (round(sample * 32767) for sample in samples)).tobytes()
        command = ["lame", "--quiet", "-r", "-s", f"{rate / 1000:g}", "-m", "m", "-b", str(kilobits), "-", "-"]
        return self.file(path, subprocess.run(command, input=pcm, capture_output=True, check=True).stdout)
