"""Generated layouts and their timelines, in the format of docs/LAYOUTS.md. Here y points up."""
from xml.sax.saxutils import quoteattr


def _value(value):
    if isinstance(value, bool):
        return "true" if value else "false"
    if isinstance(value, (tuple, list)):
        return ",".join(map(_value, value))
    return f"{round(value, 3) + 0:g}" if isinstance(value, float) else str(value)


def element(kind, *children, **attributes):
    """An element as text. Pairs and booleans are written as layouts expect them; `_` in a name becomes `-`."""
    listed = "".join(f' {key.rstrip("_").replace("_", "-")}={quoteattr(_value(value))}' for key, value in attributes.items() if value is not None)
    return f"<{kind}{listed}>\n{''.join(map(str, children))}</{kind}>\n" if children else f"<{kind}{listed}/>\n"


def node(*children, **attributes):
    return element("Node", *children, **attributes)


def sprite(image, *children, **attributes):
    return element("Sprite", *children, image=image, **attributes)


def layout(*children, **attributes):
    return element("Layout", *children, **attributes)


class Timeline:
    """Clips laid end to end. Put it among the children of a layout."""

    def __init__(self):
        self._clips, self._tracks, self._start, self._next = [], {}, 0, 0

    def clip(self, name, length):
        """Begins a clip of `length` frames; the keys that follow count from its start."""
        self._start, self._next = self._next, self._next + length + 1
        self._clips.append(element("Clip", name=name, from_=self._start, to=self._start + length))
        return self

    def keys(self, node_name, property_name, *keys):
        """Each key is (frame, value) or (frame, value, easing)."""
        track = self._tracks.setdefault((node_name, property_name), {})
        for frame, value, *easing in keys:
            track[self._start + round(frame)] = "~".join([_value(value), *filter(None, easing)])
        return self

    def __str__(self):
        tracks = (f'<Track node="{name}" property="{changed}">{" ".join(f"{frame}:{keys[frame]}" for frame in sorted(keys))}</Track>\n'
                  for (name, changed), keys in self._tracks.items())
        return element("Timeline", *self._clips, *tracks)
