"""Shared helpers of the art scripts: colours, the SVG frame, shaded discs and small shapes.

Every picture is plain SVG 1.1 that librsvg draws: no text (labels are the game's own), no filters and no
group opacity (both cost a layer per draw), translucency by fill-opacity only.
"""
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "Art")


def hex_rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def rgb_hex(rgb):
    return "#%02X%02X%02X" % tuple(max(0, min(255, int(round(v)))) for v in rgb)


def mix(a, b, t):
    """`a` moved a share `t` of the way to `b`."""
    ra, rb = hex_rgb(a), hex_rgb(b)
    return rgb_hex(tuple(x + (y - x) * t for x, y in zip(ra, rb)))


def light(c, t):
    return mix(c, "#FFFFFF", t)


def dark(c, t):
    return mix(c, "#000000", t)


def svg(width, height, body, defs="", aspect=None, slices=None):
    """An SVG document; `aspect`: its preserveAspectRatio, `slices`: its nine-slice borders (data-slice)."""
    attrs = ' preserveAspectRatio="%s"' % aspect if aspect else ""
    attrs += ' data-slice="%s"' % slices if slices else ""
    defs_block = "<defs>%s</defs>" % defs if defs else ""
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%g" height="%g" viewBox="0 0 %g %g"%s>%s%s</svg>\n'
            % (width, height, width, height, attrs, defs_block, body))


def write(path, text):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(text)


def radial(id_, stops, cx=0.38, cy=0.32, r=0.75, fx=None, fy=None):
    focus = ""
    if fx is not None:
        focus = ' fx="%g" fy="%g"' % (fx, fy)
    s = "".join('<stop offset="%g" stop-color="%s"%s/>' % (o, c, (' stop-opacity="%g"' % a) if a is not None else "")
                for o, c, a in ((st + (None,))[:3] for st in stops))
    return '<radialGradient id="%s" cx="%g" cy="%g" r="%g"%s>%s</radialGradient>' % (id_, cx, cy, r, focus, s)


def linear(id_, stops, x1=0, y1=0, x2=0, y2=1):
    s = "".join('<stop offset="%g" stop-color="%s"%s/>' % (o, c, (' stop-opacity="%g"' % a) if a is not None else "")
                for o, c, a in ((st + (None,))[:3] for st in stops))
    return '<linearGradient id="%s" x1="%g" y1="%g" x2="%g" y2="%g">%s</linearGradient>' % (id_, x1, y1, x2, y2, s)


def circle(cx, cy, r, fill, extra=""):
    return '<circle cx="%g" cy="%g" r="%g" fill="%s"%s/>' % (cx, cy, r, fill, extra)


def ellipse(cx, cy, rx, ry, fill, extra=""):
    return '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s"%s/>' % (cx, cy, rx, ry, fill, extra)


def path(d, fill="none", extra=""):
    return '<path d="%s" fill="%s"%s/>' % (d, fill, extra)


def stroke(color, width, cap="round", join="round", opacity=None):
    o = ' stroke-opacity="%g"' % opacity if opacity is not None else ""
    return ' stroke="%s" stroke-width="%g" stroke-linecap="%s" stroke-linejoin="%s"%s' % (color, width, cap, join, o)


def alpha(a):
    return ' fill-opacity="%g"' % a


def polygon(points, fill, extra=""):
    return '<polygon points="%s" fill="%s"%s/>' % (" ".join("%.2f,%.2f" % p for p in points), fill, extra)


def star_points(cx, cy, outer, inner, n=5, turn=-90.0):
    pts = []
    for i in range(n * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(turn + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def rounded_rect(x, y, w, h, r, fill, extra=""):
    return '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" ry="%g" fill="%s"%s/>' % (x, y, w, h, r, r, fill, extra)


def lattice(rows, cols, start, step, draw):
    """`draw(x, y)` over rows of points `step` apart from `start`, every other row moved half a step."""
    return "".join(draw(start + col * step + (step / 2 if row % 2 else 0), start + row * step)
                   for row in range(rows) for col in range(cols))


def sparkle(cx, cy, r, fill="#FFFFFF", a=0.9):
    """A four-pointed glint."""
    k = r * 0.22
    d = "M%g %g Q%g %g %g %g Q%g %g %g %g Q%g %g %g %g Q%g %g %g %gZ" % (
        cx, cy - r, cx + k, cy - k, cx + r, cy, cx + k, cy + k, cx, cy + r, cx - k, cy + k, cx - r, cy, cx - k, cy - k,
        cx, cy - r)
    return path(d, fill, alpha(a))


# ---- the shaded ball every style starts from ----

BALL = 200.0
R = 95.0


def ball_shading(c, rim_width=5.0, gloss=0.5):
    """The light over a ball's motif: the shade at its lower right, the gloss at its upper left, the rim."""
    defs = radial("shade", [(0.0, "#000000", 0.0), (0.62, "#000000", 0.0), (1.0, "#000000", 0.28)],
                  cx=0.42, cy=0.38, r=0.62)
    body = circle(100, 100, R, "url(#shade)")
    body += ellipse(68, 56, 30, 17, "#FFFFFF", alpha(gloss) + ' transform="rotate(-35 68 56)"')
    body += ellipse(52, 80, 7, 5, "#FFFFFF", alpha(gloss * 0.7) + ' transform="rotate(-60 52 80)"')
    body += circle(100, 100, R, "none", stroke(dark(c, 0.45), rim_width))
    return defs, body


def ball_body(c, id_="body", lit=0.45, deep=0.35):
    defs = radial(id_, [(0.0, light(c, lit)), (0.55, c), (1.0, dark(c, deep))])
    return defs, circle(100, 100, R, "url(#%s)" % id_)


def clip_ball(id_="ball"):
    return '<clipPath id="%s"><circle cx="100" cy="100" r="%g"/></clipPath>' % (id_, R)


def ball_svg(c, motif, extra_defs="", gloss=0.5, body_id="body", lit=0.45, deep=0.35):
    """A ball: its body in `c`, the motif (clipped to the ball), the light over it."""
    bdefs, body = ball_body(c, body_id, lit, deep)
    sdefs, shade = ball_shading(c, gloss=gloss)
    defs = bdefs + sdefs + clip_ball() + extra_defs
    return svg(BALL, BALL, body + '<g clip-path="url(#ball)">%s</g>' % motif + shade, defs, aspect="xMidYMid meet")


def face(cx, cy, s, eye="#2B1B12", mouth="smile", blush="#FF6F91", eyes_open=1.0, spread=1.0):
    """Two shiny eyes, cheeks and a mouth, `s` across."""
    ex = 0.22 * s * spread
    ey = -0.04 * s
    er = 0.085 * s
    out = ""
    for side in (-1, 1):
        x = cx + side * ex
        if eyes_open > 0.35:
            out += ellipse(x, cy + ey, er, er * 1.18 * eyes_open, eye)
            out += circle(x - er * 0.32, cy + ey - er * 0.42 * eyes_open, er * 0.36, "#FFFFFF")
        else:
            out += path("M%g %g Q%g %g %g %g" % (x - er, cy + ey, x, cy + ey + er * 0.8, x + er, cy + ey), "none",
                        stroke(eye, er * 0.45))
        out += ellipse(cx + side * 0.36 * s * spread, cy + 0.12 * s, 0.09 * s, 0.055 * s, blush, alpha(0.55))
    if mouth == "smile":
        out += path("M%g %g Q%g %g %g %g" % (cx - 0.09 * s, cy + 0.1 * s, cx, cy + 0.2 * s, cx + 0.09 * s, cy + 0.1 * s),
                    "none", stroke(eye, 0.035 * s))
    elif mouth == "open":
        out += path("M%g %g Q%g %g %g %gZ" % (cx - 0.1 * s, cy + 0.1 * s, cx, cy + 0.3 * s, cx + 0.1 * s, cy + 0.1 * s),
                    "#7A2230", stroke(eye, 0.025 * s))
    elif mouth == "cat":
        out += path("M%g %g Q%g %g %g %g Q%g %g %g %g" % (cx - 0.1 * s, cy + 0.12 * s, cx - 0.05 * s, cy + 0.19 * s, cx,
                                                         cy + 0.12 * s, cx + 0.05 * s, cy + 0.19 * s, cx + 0.1 * s,
                                                         cy + 0.12 * s), "none", stroke(eye, 0.03 * s))
    return out
