"""SVG as plain strings that add up with `+`. Units are design units and y points down.

Keyword arguments become attributes, with `_` as `-`. Paints, clips and filters are values: a drawing carries the
definitions of those that it uses.
"""
import hashlib
import math
import re
from dataclasses import dataclass
from html import escape

BRUSH = "LXGW WenKai"
SERIF = "Noto Serif CJK SC"
SANS = "Noto Sans CJK SC"

_definitions = {}
_REFERENCE = re.compile(r"#(def-[0-9a-f]{12})")


@dataclass(frozen=True)
class Drawing:
    """A body on a canvas. `origin` is where the body's 0,0 lies, as fractions of the canvas from its top left."""

    width: float
    height: float
    body: str
    origin: tuple = (0, 0)

    def document(self):
        used, waiting = set(), [self.body]
        while waiting:
            found = set(_REFERENCE.findall(waiting.pop())) - used
            used |= found
            waiting += [_definitions[name] for name in found]
        view = f"{-self.width * self.origin[0]:g} {-self.height * self.origin[1]:g} {self.width:g} {self.height:g}"
        return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="{view}" preserveAspectRatio="none" stroke-linejoin="round" '
                f'stroke-linecap="round"><defs>{"".join(_definitions[name] for name in sorted(used))}</defs>{self.body}</svg>')


def centred(width, height, body):
    """A drawing whose 0,0 is its middle."""
    return Drawing(width, height, body, (.5, .5))


def number(value):
    return f"{round(value, 3):g}" if isinstance(value, float) else str(value)


def tag(name, content="", **attributes):
    listed = "".join(f' {key.rstrip("_").replace("_", "-")}="{number(value)}"' for key, value in attributes.items() if value is not None)
    return f"<{name}{listed}>{content}</{name}>" if content else f"<{name}{listed}/>"


def define(name, content="", **attributes):
    """Registers a definition under the hash of its content, and returns the `url(...)` that refers to it."""
    identity = "def-" + hashlib.sha256(tag(name, content, **attributes).encode()).hexdigest()[:12]
    _definitions[identity] = tag(name, content, id=identity, **attributes)
    return f"url(#{identity})"


# Shapes. Each takes a fill, then the colour and width of its outline.

def _shape(name, fill, stroke, line, **attributes):
    return tag(name, fill=fill or "none", stroke=stroke, stroke_width=line if stroke else None, **attributes)


def path(d, fill=None, stroke=None, line=1, **attributes):
    return _shape("path", fill, stroke, line, d=d, **attributes)


def stroke(d, colour, line=1, **attributes):
    return path(d, None, colour, line, **attributes)


def rect(x, y, width, height, fill=None, stroke=None, line=1, radius=None, **attributes):
    return _shape("rect", fill, stroke, line, x=x, y=y, width=width, height=height, rx=radius, **attributes)


def circle(x, y, radius, fill=None, stroke=None, line=1, **attributes):
    return _shape("circle", fill, stroke, line, cx=x, cy=y, r=radius, **attributes)


def ellipse(x, y, across, down, fill=None, stroke=None, line=1, **attributes):
    return _shape("ellipse", fill, stroke, line, cx=x, cy=y, rx=across, ry=down, **attributes)


def text(x, y, words, size, fill, stroke=None, line=1, font=BRUSH, anchor="middle", **attributes):
    """Bold text whose middle is at height `y`. The outline lies outside the letters."""
    common = dict(x=x, y=y + size * .36, font_family=font, font_weight="bold", font_size=size, text_anchor=anchor, **attributes)
    rim = tag("text", escape(words), fill=stroke, stroke=stroke, stroke_width=line * 2, **common) if stroke else ""
    return rim + tag("text", escape(words), fill=fill, **common)


# Path data

def polyline(points, closed=False):
    return "M" + " ".join(f"{x:.1f},{y:.1f}" for x, y in points) + "Z" * closed


def polygon(points):
    return polyline(points, True)


def smooth(points, closed=False):
    """A curve that rounds off the corners of the polyline through `points`."""
    points = list(points)
    corners, following = (points, points[1:] + points[:1]) if closed else (points[1:-1], points[2:])
    start = ((points[0][0] + points[-1][0]) / 2, (points[0][1] + points[-1][1]) / 2) if closed else points[0]
    curves = "".join(f"Q{x:.1f},{y:.1f} {(x + nx) / 2:.1f},{(y + ny) / 2:.1f}" for (x, y), (nx, ny) in zip(corners, following))
    return f"M{start[0]:.1f},{start[1]:.1f}{curves}" + ("Z" if closed else f"L{points[-1][0]:.1f},{points[-1][1]:.1f}")


def polar(radius, degrees):
    """The point at `degrees` clockwise from straight up."""
    return radius * math.sin(math.radians(degrees)), -radius * math.cos(math.radians(degrees))


def star(points, outer, inner):
    return polygon(polar(inner if i % 2 else outer, i * 180 / points) for i in range(points * 2))


# Arrangement

def group(*bodies, **attributes):
    return tag("g", "".join(bodies), **attributes)


def at(x, y, body, scale=1, rotate=0, flip=False, **attributes):
    """`body` moved to x, y; `scale` is a number or a pair."""
    across, down = scale if isinstance(scale, tuple) else (scale, scale)
    transform = f"translate({x:.2f} {y:.2f})" + (f" rotate({rotate:.2f})" if rotate else "")
    if flip or (across, down) != (1, 1):
        transform += f" scale({-across if flip else across:.3f} {down:.3f})"
    return group(body, transform=transform, **attributes)


def mirrored(body, axis=0):
    """`body` and its reflection in the vertical line at `axis`."""
    return body + at(2 * axis, 0, body, flip=True)


def around(count, body, start=0):
    return "".join(at(0, 0, body, rotate=start + i * 360 / count) for i in range(count))


def clipped(shape, body):
    return group(body, clip_path=define("clipPath", shape))


def masked(lightness, body):
    """`body` showing as much as the drawing `lightness` is white."""
    return group(body, mask=define("mask", lightness, maskUnits="userSpaceOnUse", x=-4096, y=-4096, width=8192, height=8192))


def reused(body):
    """Stands for `body`, which the document holds once however often it is drawn."""
    return tag("use", href=define("g", body)[4:-1])


def blurred(body, amount):
    """Slow on large areas: there, use a gradient that fades out."""
    return group(body, filter=define("filter", tag("feGaussianBlur", stdDeviation=amount), x="-50%", y="-50%", width="200%",
                                     height="200%", color_interpolation_filters="sRGB"))


# Paints. A stop is a colour, or (offset, colour); a colour is #rgb, #rrggbb or #rrggbbaa.

def _stops(stops):
    placed = (stop if isinstance(stop, tuple) else (i / (len(stops) - 1), stop) for i, stop in enumerate(stops))
    return "".join(tag("stop", offset=offset, stop_color=colour) for offset, colour in placed)


def linear(*stops, to=(0, 1), span=None):
    """Top to bottom of the shape, or in the direction `to`, or along `span` (x1, y1, x2, y2) in the drawing's units."""
    x1, y1, x2, y2 = span or (max(0, -to[0]), max(0, -to[1]), max(0, to[0]), max(0, to[1]))
    return define("linearGradient", _stops(stops), x1=x1, y1=y1, x2=x2, y2=y2, gradientUnits=span and "userSpaceOnUse")


def radial(*stops, centre=(.5, .5), radius=.5):
    return define("radialGradient", _stops(stops), cx=centre[0], cy=centre[1], r=radius)


def pattern(width, height, body):
    return define("pattern", body, width=width, height=height, patternUnits="userSpaceOnUse")


def _channels(colour):
    digits = colour[1:7] if len(colour) > 4 else "".join(digit * 2 for digit in colour[1:])
    return bytes.fromhex(digits)


def mix(first, second, share):
    return "#" + bytes(round(a + (b - a) * share) for a, b in zip(_channels(first), _channels(second))).hex()


def lighter(colour, share=.3):
    return mix(colour, "#fffaea", share)


def darker(colour, share=.3):
    return mix(colour, "#140c10", share)


def alpha(colour, opacity):
    return f"#{_channels(colour).hex()}{round(opacity * 255):02x}"


def glow(x, y, across, down, colour, opacity=1):
    """A soft spot of light, mist or shadow, without a filter."""
    fade = radial(*((offset, alpha(colour, opacity * share)) for offset, share in ((0, 1), (.3, .78), (.6, .32), (.82, .08), (1, 0))))
    return ellipse(x, y, across, down, fade)
