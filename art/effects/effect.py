"""An effect layout from clips of layers. Positions have y up, and times are frames of 1/60 s."""
from dataclasses import dataclass, field, replace

from art.kit.layout import Timeline, layout, node, sprite
from art.kit.svg import Drawing

_AT_REST = {"pos": (0, 0), "scale": 1, "rotation": 0, "opacity": 255}


@dataclass(frozen=True)
class Layer:
    """One thing that shows for a while. Make it with `layer`."""

    picture: Drawing | str | None
    length: float
    start: float = 0
    stays: bool = False
    name: str | None = None
    children: tuple = ()
    tracks: dict = field(default_factory=dict)
    attributes: dict = field(default_factory=dict)
    holders: tuple = ()


def layer(picture, length, start=0, stays=False, name=None, children=(), **properties):
    """A list of one layer, so that layers add up with `+`.

    `picture` is a drawing, the name of a frame, or None for a bare node that carries `children` (layout elements). A
    property given as a list is animated: its keys are (share of the layer's life, value[, easing]). A layer that
    `stays` holds its last pose to the end of the clip. Layers of one `name` in several clips are one node.
    """
    tracks = {key: value for key, value in properties.items() if isinstance(value, list)}
    attributes = {key: value for key, value in properties.items() if key not in tracks}
    return [Layer(picture, length, start, stays, name, tuple(children), tracks, attributes)]


def placed(layers, x=0, y=0, scale=None, rotation=None, delay=0):
    """`layers` moved, scaled (by a number or a pair), turned or put off."""
    holder = {key: value for key, value in dict(pos=(x, y) if x or y else None, scale=scale, rotation=rotation).items() if value}
    return [replace(one, start=one.start + delay, holders=one.holders + (holder,) * bool(holder)) for one in layers]


def fade(rise=.15, fall=.6, peak=255):
    """The opacity of something that comes and goes."""
    return [(0, 0), (rise, peak), (fall, peak), (1, 0)]


def _animate(timeline, name, one, properties, clip_length):
    end = one.start + one.length
    timeline.keys(name, "visible", (one.start, True))
    if not one.stays and round(end) < clip_length:
        timeline.keys(name, "visible", (end, False))
    for changed in properties:
        keys = one.tracks.get(changed) or [(0, one.attributes.get(changed, _AT_REST[changed]))]
        timed = [(one.start + share * one.length, *rest) for share, *rest in keys]
        timeline.keys(name, changed, (0, keys[0][1]), (clip_length, keys[-1][1]), *timed)


def _element(name, one, image):
    element = (sprite(image, *one.children, name=name, visible=False, **one.attributes) if image
               else node(*one.children, name=name, visible=False, **one.attributes))
    for holder in one.holders:
        element = node(element, **holder)
    return element


def effect(out, path, clips, nodes=(), density=1.5, within=None):
    """Declares the layout `path` (csb/...) and a sheet of its pictures in the same place under meishu/.

    `clips` is {name: layers}, or just the layers of "animation0". A clip lasts until its last layer ends. `nodes` are
    layout elements that are always there, in front. `within` names a node around the layers, for the game to mirror.
    """
    clips = clips if isinstance(clips, dict) else {"animation0": clips}
    stem = path.removeprefix("csb/").removesuffix(".csb")
    sheet, frames = out.sheet(f"meishu/{stem}", density), {}

    def frame_of(picture):
        if isinstance(picture, Drawing) and picture not in frames:
            frames[picture] = sheet.add(f"{stem.replace('/', '-')}-{len(frames)}.png", picture, trim=True)
        return frames.get(picture, picture)

    named = {clip: {one.name or f"{clip}_{index}": one for index, one in enumerate(layers)} for clip, layers in clips.items()}
    elements, animated, timeline = {}, {}, Timeline()
    for layers in named.values():
        for name, one in layers.items():
            elements.setdefault(name, _element(name, one, frame_of(one.picture)))
            animated.setdefault(name, {}).update(one.tracks)
    for clip, layers in named.items():
        length = round(max(one.start + one.length for one in layers.values()))
        timeline.clip(clip, length)
        for name in elements:
            timeline.keys(name, "visible", (0, False))
            if name in layers:
                _animate(timeline, name, layers[name], animated[name], length)
    drawn = [node(*elements.values(), name=within)] if within else elements.values()
    return out.file(path, layout(*drawn, *nodes, timeline))
