"""Stills of a generated layout for contact sheets. It knows nodes, sprites and tracks, and eases linearly."""
from xml.etree import ElementTree

from art.pipeline.output import Frame, Picture

_STEPPED = ("visible", "z", "image", "tint")
_ANCHORS = {"center": ".5,.5", "left": "0,.5", "right": "1,.5", "top": ".5,1", "bottom": ".5,0", "bottom-left": "0,0"}


def _pair(text):
    numbers = [float(number) for number in text.split(",")]
    return numbers[0], numbers[-1]


def _sample(track, frame):
    keys = [(int(when), *value.partition("~")[::2]) for when, value in (key.split(":", 1) for key in track.text.split())]
    start, value, easing = max((key for key in keys if key[0] <= frame), default=keys[0])
    following = min((key for key in keys if key[0] > frame), default=None)
    if not following or frame < start or easing == "step" or track.get("property") in _STEPPED:
        return value
    share = (frame - start) / (following[0] - start)
    return ",".join(str(a + (b - a) * share) for a, b in zip(_pair(value), _pair(following[1])))


class Film:
    def __init__(self, layout, catalogue, place):
        self._root, self._place = ElementTree.fromstring(layout), place
        self._artworks = {item.name if isinstance(item, Frame) else item.path: item.artwork
                          for item in catalogue if isinstance(item, (Frame, Picture))}

    def moments(self, count):
        """Yields (clip, frame), evenly through each clip."""
        clips = [(clip.get("name"), int(clip.get("from")), int(clip.get("to"))) for clip in self._root.findall("Timeline/Clip")]
        if not clips:
            yield "", 0
        for name, start, end in clips:
            yield from ((name, round(start + (end - start) * (step + .5) / count)) for step in range(count))

    def still(self, frame, width, height):
        """The layout in the middle of a stage; y points down in the result."""
        changes = {}
        for track in self._root.iter("Track"):
            changes.setdefault(track.get("node"), {})[track.get("property")] = _sample(track, frame)
        own_width, own_height = _pair(self._root.get("size", "0"))
        body = self._draw(self._root, changes, 1)[1]
        return f'<g transform="translate({(width - own_width) / 2} {(height + own_height) / 2})">{body}</g>'

    def _draw(self, node, changes, opacity):
        values = node.attrib | changes.get(node.get("name"), {})
        if node.tag == "Timeline" or values.get("visible") == "false":
            return 0, ""
        opacity *= _pair(values.get("opacity", "255"))[0] / 255
        artwork = self._artworks[values["image"].lstrip("#")] if "image" in values else None
        natural = f"{artwork.width / artwork.density},{artwork.height / artwork.density}" if artwork else "0"
        width, height = _pair(values.get("size", natural))
        anchor = values.get("anchor", "center" if artwork else "bottom-left")
        anchor_x, anchor_y = _pair(_ANCHORS.get(anchor, anchor))
        own = ""
        if artwork:
            blend = "screen" if values.get("blend") == "add" else "normal"
            flip = f"translate({width} 0) scale(-1 1)" if values.get("flip") == "x" else ""
            own = (f'<g opacity="{opacity}" style="mix-blend-mode:{blend}" transform="{flip}">'
                   f'{self._place(artwork, 0, -height, width, height)}</g>')
        layers = sorted([(0, own), *(self._draw(child, changes, opacity) for child in node)], key=lambda layer: layer[0])
        (x, y), (scale_x, scale_y) = _pair(values.get("pos", "0")), _pair(values.get("scale", "1"))
        transform = (f'translate({x} {-y}) rotate({_pair(values.get("rotation", "0"))[0]}) '
                     f"scale({scale_x or 1e-3} {scale_y or 1e-3}) translate({-anchor_x * width} {anchor_y * height})")
        return int(values.get("z", 0)), f'<g transform="{transform}">{"".join(body for _, body in layers)}</g>'
