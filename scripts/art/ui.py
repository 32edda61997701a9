"""The screens' shapes: buttons, panels, bars and badges with rounded corners. They are drawn in greys and
white and take the colour of the image that shows them (the theme's palette), so one picture serves every
button colour. data-slice keeps their corners at their size however they are stretched."""
import math

from common import alpha, linear, path, rounded_rect, stroke, svg, write

MEET = "xMidYMid meet"


def sliced(width, height, border, body, defs=""):
    return svg(width, height, body, defs, slices=border)


def button():
    # A raised button: the lip below, the face with its light from above, a shine along the top.
    defs = linear("face", [(0, "#FFFFFF"), (0.5, "#EDEDED"), (1, "#D2D2D2")])
    body = rounded_rect(2, 10, 156, 148, 44, "#8A8A8A")
    body += rounded_rect(2, 2, 156, 146, 44, "url(#face)")
    body += rounded_rect(16, 12, 128, 40, 20, "#FFFFFF", alpha(0.55))
    body += rounded_rect(3, 3, 154, 144, 43, "none", stroke("#000000", 3, opacity=0.12))
    return sliced(160, 160, 56, body, defs)


def panel():
    # A popup's body: a soft edge and a lighter face.
    body = rounded_rect(0, 6, 160, 154, 44, "#BDB5A8")
    body += rounded_rect(0, 0, 160, 154, 44, "#F2EEE8")
    body += rounded_rect(8, 8, 144, 138, 38, "#FFFFFF")
    return sliced(160, 160, 56, body)


def rounded():
    return sliced(120, 120, 36, rounded_rect(0, 0, 120, 120, 30, "#FFFFFF"))


def card():
    # A cell on a panel: a thin darker edge below.
    body = rounded_rect(0, 4, 120, 116, 28, "#D9D2C6") + rounded_rect(0, 0, 120, 114, 28, "#FFFFFF")
    return sliced(120, 120, 36, body)


def pill():
    # Round ends and a straight middle to stretch (borders that met would leave the middle undrawn).
    defs = linear("p", [(0, "#FFFFFF"), (1, "#DADADA")])
    body = rounded_rect(0, 0, 120, 100, 50, "url(#p)") + rounded_rect(16, 12, 88, 22, 11, "#FFFFFF", alpha(0.6))
    return sliced(120, 100, "50 48 50 48", body, defs)


def bar():
    # A dark translucent bar (the board's top bar, counters): white, shown in the bar's colour.
    body = rounded_rect(0, 0, 160, 160, 48, "#FFFFFF") + rounded_rect(6, 6, 148, 148, 42, "none",
                                                                      stroke("#FFFFFF", 4, opacity=0.6))
    return sliced(160, 160, 48, body)


def ribbon():
    # A title ribbon with folded ends.
    body = path("M0 40 L30 30 L30 110 L0 120 L14 80Z", "#9A9A9A")
    body += path("M240 40 L210 30 L210 110 L240 120 L226 80Z", "#9A9A9A")
    body += rounded_rect(20, 14, 200, 96, 18, "#D8D8D8") + rounded_rect(20, 10, 200, 92, 18, "#FFFFFF")
    return svg(240, 128, body, slices="60 40 60 40")


def bubble():
    # A soap bubble round the ball the balloon carries: a clear body, a bright rim and a shine.
    defs = ('<radialGradient id="b" cx="0.5" cy="0.5" r="0.5"><stop offset="0.6" stop-color="#FFFFFF" stop-opacity="0.08"/>'
            '<stop offset="0.92" stop-color="#BFE8FF" stop-opacity="0.45"/><stop offset="1" stop-color="#FFFFFF" stop-opacity="0.9"/>'
            '</radialGradient>')
    body = '<circle cx="80" cy="80" r="76" fill="url(#b)"/>'
    body += '<circle cx="80" cy="80" r="74" fill="none" stroke="#FFFFFF" stroke-opacity="0.85" stroke-width="4"/>'
    body += '<path d="M34 62 A50 50 0 0 1 70 28" fill="none" stroke="#FFFFFF" stroke-opacity="0.8" stroke-width="9" stroke-linecap="round"/>'
    body += '<circle cx="116" cy="118" r="7" fill="#FFFFFF" fill-opacity="0.6"/>'
    return svg(160, 160, body, defs, aspect=MEET)


def badge():
    body = '<circle cx="48" cy="52" r="44" fill="#9A9A9A"/><circle cx="48" cy="48" r="44" fill="#FFFFFF"/>'
    return svg(96, 96, body, aspect=MEET)




# ---- the lucky wheel ----

def wheel_face():
    size, c = 840.0, 420.0
    body = '<circle cx="%g" cy="%g" r="%g" fill="#7A4A12"/>' % (c, c, c)
    colours = ["#FFC83D", "#FFF4D6"]
    r = c - 22
    for k in range(8):
        # Segment k sits at the top when the wheel rests at 45k degrees: clockwise from the top.
        a0 = math.radians(-90 + 45 * k - 22.5)
        a1 = math.radians(-90 + 45 * k + 22.5)
        body += '<path d="M%g %g L%g %g A%g %g 0 0 1 %g %gZ" fill="%s"/>' % (
            c, c, c + r * math.cos(a0), c + r * math.sin(a0), r, r, c + r * math.cos(a1), c + r * math.sin(a1),
            colours[k % 2])
        body += '<path d="M%g %g L%g %g" stroke="#E0A020" stroke-width="6"/>' % (c, c, c + r * math.cos(a0), c + r * math.sin(a0))
    body += '<circle cx="%g" cy="%g" r="%g" fill="none" stroke="#FFFFFF" stroke-opacity="0.5" stroke-width="10"/>' % (c, c, r - 30)
    return svg(size, size, body, aspect=MEET)


def wheel_rim():
    size, c = 880.0, 440.0
    body = '<circle cx="%g" cy="%g" r="%g" fill="#C0392B"/>' % (c, c + 8, c - 4)
    body += '<circle cx="%g" cy="%g" r="%g" fill="#E5483B"/>' % (c, c, c - 4)
    body += '<circle cx="%g" cy="%g" r="%g" fill="#A8281C"/>' % (c, c, c - 26)
    for i in range(24):
        a = math.radians(i * 15)
        x, y = c + (c - 15) * math.cos(a), c + (c - 15) * math.sin(a)
        fill = "#FFF59D" if i % 2 == 0 else "#FFFFFF"
        body += '<circle cx="%g" cy="%g" r="8" fill="%s"/>' % (x, y, fill)
    return svg(size, size, body, aspect=MEET)


def wheel_pointer():
    body = ('<path d="M20 8 L140 8 Q150 8 145 18 L88 128 Q80 140 72 128 L15 18 Q10 8 20 8Z" fill="#8E1F16"/>'
            '<path d="M24 4 L136 4 Q146 4 141 14 L86 120 Q80 130 74 120 L19 14 Q14 4 24 4Z" fill="#E5483B"/>'
            '<path d="M40 14 L80 14 L62 50Z" fill="#FFFFFF" fill-opacity="0.45"/>')
    return svg(160, 140, body, aspect=MEET)


def wheel_hub():
    pts = []
    for i in range(10):
        r = 46 if i % 2 == 0 else 20
        a = math.radians(-90 + i * 36)
        pts.append("%.2f,%.2f" % (85 + r * math.cos(a), 85 + r * math.sin(a)))
    body = ('<circle cx="85" cy="90" r="80" fill="#8E1F16"/><circle cx="85" cy="85" r="80" fill="#E5483B"/>'
            '<circle cx="85" cy="85" r="64" fill="#F0685C"/><polygon points="%s" fill="#FFFFFF"/>' % " ".join(pts))
    return svg(170, 170, body, aspect=MEET)


PICTURES = {
    "UI/Shape/Button": button,
    "UI/Shape/Panel": panel,
    "UI/Shape/Rounded": rounded,
    "UI/Shape/Card": card,
    "UI/Shape/Pill": pill,
    "UI/Shape/Bar": bar,
    "UI/Shape/Ribbon": ribbon,
    "UI/Shape/Badge": badge,
    "UI/Shape/Bubble": bubble,
    "UI/Wheel/Face": wheel_face,
    "UI/Wheel/Rim": wheel_rim,
    "UI/Wheel/Pointer": wheel_pointer,
    "UI/Wheel/Hub": wheel_hub,
}


def make():
    for name, draw in PICTURES.items():
        write(name + ".svg", draw())
