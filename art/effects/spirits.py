"""The beasts of light that skills call up. They face right."""
from art.kit.palette import PALE_GOLD
from art.kit.svg import alpha, at, centred, circle, darker, glow, lighter, linear, path, stroke


def dragon_head(colour):
    hide, edge = linear(lighter(colour, .7), colour, darker(colour, .25)), darker(colour, .65)
    mane = path("M-8,-20L-44,-28L-32,-14L-58,-8L-36,0L-54,14L-30,12L-38,30L-6,18Z", linear(alpha(PALE_GOLD, .7), "#ffc23c", to=(1, 0)), edge, 1.2)
    horn = path("M2,-18Q-8,-36 -36,-46Q-22,-36 -19,-31L-32,-31Q-14,-25 -10,-16Z", "#fffbe0", edge, 1.3)
    jaw = path("M-16,8L8,6Q22,20 42,20L38,27Q18,32 4,24L-2,33L-8,22L-20,18Z", hide, edge, 1.5)
    skull = path("M-24,-6Q-18,-24 4,-22Q14,-25 18,-15Q30,-12 38,-19Q52,-21 51,-6Q46,2 30,2L6,8Q-14,18 -24,-6Z", hide, edge, 1.5)
    teeth = path("M44,-1L41,10L37,1ZM30,2L27,9L23,4ZM38,20L35,11L31,19Z", "#fff", edge, .8)
    eye = path("M0,-15L15,-11Q6,-4 0,-15Z", "#fff", edge, 1.2) + circle(8, -11, 2.2, "#e02010")
    whiskers = stroke("M44,-12C62,-34 30,-30 30,-44M40,24C46,42 20,34 12,44", PALE_GOLD, 1.8)
    return centred(130, 104, glow(0, 0, 64, 50, colour, .6) + mane + at(10, 0, horn) + path("M2,4L36,0L32,22L8,18Z", "#a01810") + jaw + teeth + skull + horn + eye + whiskers)


def dragon_coil(colour):
    """One link of the body; links overlap from the tail to the head."""
    edge = darker(colour, .6)
    return centred(60, 64, glow(0, 2, 30, 30, colour, .5) + path("M-10,-14L-16,-30L8,-16Z", "#ffc23c", edge, 1)
                   + circle(0, 0, 18, linear(darker(colour, .15), colour, (.7, lighter(colour, .4)), (.75, PALE_GOLD)))
                   + stroke("M-6,-16Q-20,0 -6,16M-2,-10q-6,4 0,8q-6,4 0,8", alpha(edge, .6), 1.3))


def steed(colour):
    """At full gallop, its hindquarters fading into the wind."""
    light, edge = linear(alpha(colour, .35), lighter(colour, .3), "#fff", span=(-70, 0, 50, 0)), darker(colour, .6)
    hair = linear(alpha("#ff7a2a", .1), "#ff9a2a", to=(1, 0))
    body = ("M-38,-12Q-20,-20 0,-13Q14,-16 22,-32Q28,-42 38,-42L39,-51L45,-41L64,-24Q64,-16 57,-17L43,-23Q39,-8 35,2L52,5L66,22L60,25L48,13L30,14"
            "L38,24L28,38L22,35L29,25L16,17Q-4,20 -20,12L-34,26L-60,38L-63,32L-42,21L-38,12L-52,16L-72,14L-72,8L-54,8Q-46,2 -38,-12Z")
    mane = path("M38,-43L12,-48L20,-40L-4,-38L10,-30L-12,-24L8,-14ZM-36,-12Q-54,-30 -80,-22L-64,-17L-78,-8Q-56,-12 -42,-4Z", hair)
    return centred(170, 110, glow(6, -4, 76, 48, colour, .55) + mane + path(body, light, edge, 1.6) + circle(47, -32, 2, edge))
