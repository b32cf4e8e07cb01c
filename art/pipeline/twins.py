"""The tw edition's twins: the pictures and frames that it shows in place of the default ones, whose words
are in traditional script. A twin that holds a character that exists only in simplified script stops the bake.

A picture or frame whose words the tw edition writes otherwise gets its twin drawn here, the same drawing with its words as the
tw edition writes them, unless a recipe draws one of its own: a frame in the twin sheet of its sheet ("UI_Huodong" has
"UI_Huodong_tw"), a picture where the edition's path helpers look for it ("meishu/tw/", or "meishu/texiao/ui_tw/tw_"
for an effect's picture)."""
import re

from art.kit.edition import simplified_only, traditional
from art.pipeline import BakeError
from art.pipeline.cache import digest
from art.pipeline.output import Artwork, Frame, Picture

TWIN_SHEET = "_tw"
EFFECT_PICTURES = "meishu/texiao/ui"
_WORDS = re.compile(r"(<text\b[^>]*>)([^<]*)(</text>)")


def is_twin(path):
    """Under "meishu/tw/", an effect folder such as "ui_tw", or a sheet of its own such as "UI_Gonggong_tw"."""
    return any(part == "tw" or part.endswith("_tw") or part.startswith("tw_") for part in path.split("/"))


def twin_sheet(sheet):
    return sheet + TWIN_SHEET


def is_twin_sheet(sheet):
    """A sheet whose frames take the names of those of the sheet without the ending. An effect's own sheet in the tw
    edition's folders is a twin too, but its frames have names of their own."""
    return sheet.endswith(TWIN_SHEET)


def twin_path(path):
    """Where the tw edition's helpers find the twin of a picture; None for one that no helper reaches."""
    folder, _, name = path.rpartition("/")
    if folder == EFFECT_PICTURES:
        return f"{EFFECT_PICTURES}_tw/tw_{name}"
    return f"meishu/tw/{name}" if folder.startswith("meishu") else None


def lettered(artwork):
    """Whether the tw edition writes the drawn words otherwise."""
    return any(traditional(words) != words for _, words, _ in _WORDS.findall(artwork.document))


def redrawn(artwork):
    """The same drawing with its words as the tw edition writes them."""
    document = _WORDS.sub(lambda found: found[1] + traditional(found[2]) + found[3], artwork.document)
    return Artwork(document, artwork.width, artwork.height, artwork.density,
                   digest(document, artwork.width, artwork.height, artwork.density))


def derive(frames, pictures):
    """The twins that the recipes leave to the bake, and the paths of the lettered pictures that are no twins, which
    the tw edition must never show. A frame always has its twin, which takes its name."""
    drawn = {(frame.sheet, frame.name) for frame in frames if is_twin(frame.sheet)}
    drawn_pictures = {picture.path for picture in pictures if is_twin(picture.path)}
    twin_frames, twin_pictures, words = [], [], []
    for frame in frames:
        if is_twin(frame.sheet) or not lettered(frame.artwork):
            continue
        if (twin_sheet(frame.sheet), frame.name) not in drawn:
            twin_frames.append(Frame(twin_sheet(frame.sheet), frame.name, redrawn(frame.artwork), frame.slice, frame.trim))
    made = {}
    for picture in pictures:
        if is_twin(picture.path) or not lettered(picture.artwork):
            continue
        words.append(picture.path)
        twin = twin_path(picture.path)
        if twin is None:
            raise BakeError(f"{picture.path} draws words that the tw edition writes otherwise, and no path helper reaches "
                            "its twin: draw it without them")
        if twin in drawn_pictures:
            continue
        if twin in made:
            raise BakeError(f"{made[twin]} and {picture.path} would share the twin {twin}: draw one of them")
        made[twin] = picture.path
        twin_pictures.append(Picture(twin, redrawn(picture.artwork)))
    return twin_frames, twin_pictures, sorted(words)


def check(frames, pictures):
    """Raises naming every twin whose drawn words hold simplified script, with those characters. Layouts are not
    looked into: their texts pass the text map as the game shows them."""
    twins = [(picture.path, picture.artwork.document) for picture in pictures if is_twin(picture.path)]
    twins += [(f"{frame.sheet}.png#{frame.name}", frame.artwork.document) for frame in frames if is_twin(frame.sheet)]
    if not twins:
        return
    letters = simplified_only()
    faults = []
    for path, text in sorted(twins):
        found = sorted({letter for letter in text if letter in letters})
        if found:
            faults.append(f"{path}, a twin of the tw edition, shows simplified script: {''.join(found)}")
    if faults:
        raise BakeError("\n".join(faults))
