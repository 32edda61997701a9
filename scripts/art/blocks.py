"""The block-puzzle mode's art: the blocks by colour and length, their ice, stone, bronze and gold covers and
the coin they may carry; the board (frame, cells, the drag's column light, the queued row's strip, the
start animation's tiles); the effects (combo and score digits, the combo ribbon and the score glow, the
clear burst's particles by colour); and the decorations of the night sky around the board.

Blocks are drawn at 116 pixels a cell, the size they take on the board, as rounded candy bars lit from
above; a faint groove marks each cell so a block's length reads at a glance. Digits are drawn as strokes
(no text in the art)."""
import math
import random

from common import (alpha, circle, dark, ellipse, light, linear, path, polygon, radial, rounded_rect, sparkle,
                    star_points, stroke, svg, write)

CELL = 116
COLOURS = {"blue": "#3D8BFF", "green": "#3CCB5A", "pink": "#FF6FB5", "red": "#F2484B", "yellow": "#FFC93C"}
MARGIN = 5.0
RADIUS = 24.0


def bar(length, colour, id_="b", rim=None):
    """A block's body: a rounded bar `length` cells long, its gradient, gloss, cell grooves and rim."""
    w, h = CELL * length, CELL
    x, y, bw, bh = MARGIN, MARGIN, w - 2 * MARGIN, h - 2 * MARGIN
    defs = linear(id_ + "f", [(0, light(colour, 0.35)), (0.5, colour), (1, dark(colour, 0.22))])
    defs += linear(id_ + "g", [(0, "#FFFFFF", 0.55), (1, "#FFFFFF", 0.0)])
    body = rounded_rect(x, y + 6, bw, bh - 6, RADIUS, dark(colour, 0.45))  # the shadow edge below
    body += rounded_rect(x, y, bw, bh - 8, RADIUS, "url(#%sf)" % id_)
    body += rounded_rect(x + 10, y + 8, bw - 20, (bh - 8) * 0.36, RADIUS * 0.6, "url(#%sg)" % id_)
    for i in range(1, length):
        gx = CELL * i
        body += path("M%g %g L%g %g" % (gx, y + 22, gx, y + bh - 28), "none", stroke(dark(colour, 0.3), 3, opacity=0.35))
        body += path("M%g %g L%g %g" % (gx + 2.5, y + 22, gx + 2.5, y + bh - 28), "none",
                     stroke(light(colour, 0.5), 2, opacity=0.35))
    for i in range(length):
        body += sparkle(CELL * i + 26, y + 22, 7, "#FFFFFF", 0.7)
    body += rounded_rect(x, y, bw, bh - 8, RADIUS, "none", stroke(rim or dark(colour, 0.35), 3))
    return w, h, defs, body


def block(length, colour):
    w, h, defs, body = bar(length, colour)
    return svg(w, h, body, defs)


def stone(length):
    """The grey slab that covers a block at game over."""
    w, h, defs, body = bar(length, "#8C93A3", "s", rim="#4E5462")
    rnd = random.Random(length)
    for _ in range(length * 2):
        cx, cy = rnd.uniform(20, w - 20), rnd.uniform(30, h - 40)
        pts = [(cx, cy)]
        for _ in range(3):
            cx += rnd.uniform(-18, 18)
            cy += rnd.uniform(-14, 14)
            pts.append((cx, cy))
        body += path("M" + " L".join("%.1f %.1f" % p for p in pts), "none", stroke("#4E5462", 2.5, opacity=0.7))
    return svg(w, h, body, defs)


def ice(length):
    """A frozen block's cover: a frosted pane over the colour, with streaks and a cold rim."""
    w, h = CELL * length, CELL
    x, y, bw, bh = MARGIN, MARGIN, w - 2 * MARGIN, h - 2 * MARGIN - 8
    defs = linear("i", [(0, "#F2FBFF", 0.75), (0.55, "#BFE6FF", 0.45), (1, "#8FD0FF", 0.6)])
    body = rounded_rect(x, y, bw, bh, RADIUS, "url(#i)")
    rnd = random.Random(10 + length)
    for i in range(length):
        ox = CELL * i
        body += path("M%g %g L%g %g" % (ox + 22, y + 70, ox + 52, y + 18), "none", stroke("#FFFFFF", 6, opacity=0.8))
        body += path("M%g %g L%g %g" % (ox + 48, y + 82, ox + 66, y + 52), "none", stroke("#FFFFFF", 4, opacity=0.6))
        body += sparkle(ox + rnd.uniform(70, 96), y + rnd.uniform(20, 40), 9, "#FFFFFF", 0.9)
    body += rounded_rect(x, y, bw, bh, RADIUS, "none", stroke("#E8F7FF", 6))
    body += rounded_rect(x + 4, y + 4, bw - 8, bh - 8, RADIUS - 4, "none", stroke("#6FBFFF", 2.5, opacity=0.8))
    return svg(w, h, body, defs)


def rounded_path(x, y, w, h, r):
    return ("M%g %g h%g a%g %g 0 0 1 %g %g v%g a%g %g 0 0 1 %g %g h%g a%g %g 0 0 1 %g %g v%g a%g %g 0 0 1 %g %gZ"
            % (x + r, y, w - 2 * r, r, r, r, r, h - 2 * r, r, r, -r, r, -(w - 2 * r), r, r, -r, -r, -(h - 2 * r), r,
               r, r, -r))


def special(length, metal):
    """A bronze or gold block's cover: a metal frame with rivets and an emblem, the colour showing inside."""
    w, h = CELL * length, CELL
    x, y, bw, bh = MARGIN, MARGIN, w - 2 * MARGIN, h - 2 * MARGIN - 8
    if metal == "gold":
        c0, c1, c2 = "#FFF3B0", "#FFCB2F", "#B07A00"
    else:
        c0, c1, c2 = "#F6C9A0", "#C9793F", "#6E3A15"
    defs = linear("m", [(0, c0), (0.5, c1), (1, c2)])
    t = 13
    body = '<path d="%s %s" fill="url(#m)" fill-rule="evenodd"/>' % (
        rounded_path(x, y, bw, bh, RADIUS), rounded_path(x + t, y + t, bw - 2 * t, bh - 2 * t, RADIUS * 0.5))
    body += '<path d="%s" fill="none"%s/>' % (rounded_path(x, y, bw, bh, RADIUS), stroke(c2, 3))
    body += '<path d="%s" fill="none"%s/>' % (rounded_path(x + t, y + t, bw - 2 * t, bh - 2 * t, RADIUS * 0.5),
                                             stroke(c0, 2, opacity=0.8))
    for cx in (x + 7, x + bw - 7):
        for cy in (y + 7, y + bh - 7):
            body += circle(cx, cy, 4, c0) + circle(cx + 1, cy + 1, 1.8, c2, alpha(0.6))
    mid_x, mid_y = w / 2, y + bh / 2
    if metal == "gold":
        body += polygon(star_points(mid_x, mid_y, 30, 13), c1, stroke(c2, 3))
        body += polygon(star_points(mid_x - 3, mid_y - 3, 14, 6), c0, alpha(0.8))
    else:
        body += circle(mid_x, mid_y, 24, c1, stroke(c2, 3))
        body += path("M%g %g L%g %g M%g %g L%g %g" % (mid_x - 12, mid_y, mid_x + 12, mid_y, mid_x, mid_y - 12, mid_x,
                                                    mid_y + 12), "none", stroke(c2, 5))
    body += sparkle(x + 30, y + 20, 10, "#FFFFFF", 0.9)
    return svg(w, h, body, defs)


def coin():
    defs = radial("c", [(0, "#FFF6C2"), (0.6, "#FFC933"), (1, "#D18B00")], cx=0.4, cy=0.35, r=0.7)
    body = circle(32, 33, 28, "#A86A00") + circle(32, 31, 28, "url(#c)")
    body += circle(32, 31, 21, "none", stroke("#E9A400", 3))
    body += polygon(star_points(32, 32, 13, 5.5), "#FFF3B0", stroke("#C27F00", 2))
    body += ellipse(22, 19, 9, 5, "#FFFFFF", alpha(0.6) + ' transform="rotate(-30 22 19)"')
    return svg(64, 64, body, defs)


# ---- the board ----

BOARD_W, BOARD_H = 8 * CELL, 10 * CELL


def frame():
    w, h = BOARD_W + 44, BOARD_H + 44
    defs = linear("fr", [(0, "#3B4C8F"), (1, "#1C2550")])
    body = rounded_rect(0, 6, w, h - 6, 40, "#0B1030", alpha(0.6))
    body += rounded_rect(0, 0, w, h - 6, 40, "url(#fr)")
    body += rounded_rect(6, 6, w - 12, h - 18, 34, "none", stroke("#7F95E8", 4, opacity=0.8))
    body += rounded_rect(20, 20, w - 40, h - 46, 18, "#0C1235")
    for cx, cy in ((22, 22), (w - 22, 22), (22, h - 28), (w - 22, h - 28)):
        body += sparkle(cx, cy, 12, "#DDE6FF", 0.85)
    return svg(w, h, body, defs)


def grid():
    body = ""
    for row in range(10):
        for col in range(8):
            shade = "#1A2454" if (row + col) % 2 == 0 else "#162048"
            body += rounded_rect(col * CELL + 3, row * CELL + 3, CELL - 6, CELL - 6, 14, shade)
            body += rounded_rect(col * CELL + 3, row * CELL + 3, CELL - 6, CELL - 6, 14, "none",
                                 stroke("#2B3A78", 2, opacity=0.8))
    return svg(BOARD_W, BOARD_H, body)


def column_light():
    defs = linear("cl", [(0, "#9FD8FF", 0.0), (0.5, "#9FD8FF", 0.28), (1, "#9FD8FF", 0.0)], x1=0, y1=0, x2=1, y2=0)
    body = '<rect x="0" y="0" width="%g" height="%g" fill="url(#cl)"/>' % (CELL, BOARD_H)
    body += '<rect x="4" y="0" width="%g" height="%g" fill="none"%s/>' % (CELL - 8, BOARD_H, stroke("#CFEBFF", 2, opacity=0.35))
    return svg(CELL, BOARD_H, body, defs, aspect="none")


def ready_back():
    w, h = BOARD_W + 16, 126
    body = rounded_rect(0, 0, w, h, 26, "#0B1030", alpha(0.7))
    body += rounded_rect(3, 3, w - 6, h - 6, 23, "none", stroke("#7F95E8", 3, opacity=0.5))
    return svg(w, h, body)


def tile(colour):
    defs = linear("t", [(0, light(colour, 0.3)), (1, dark(colour, 0.2))])
    body = rounded_rect(4, 4, CELL - 8, CELL - 8, 18, "url(#t)") + sparkle(34, 32, 12, "#FFFFFF", 0.7)
    body += rounded_rect(4, 4, CELL - 8, CELL - 8, 18, "none", stroke(light(colour, 0.55), 3))
    return svg(CELL, CELL, body, defs)


# ---- digits (strokes in a 50 x 80 box) ----

DIGITS = {
    "0": '<ellipse cx="25" cy="40" rx="17" ry="31"/>',
    "1": "M13 19 L27 9 L27 72",
    "2": "M9 24 C9 4 42 4 41 25 C40 43 9 54 9 72 L42 72",
    "3": "M9 15 C15 5 41 5 41 22 C41 35 31 38 22 39 C33 39 43 45 43 57 C43 77 13 78 7 66",
    "4": "M33 72 L33 9 L7 53 L45 53",
    "5": "M41 9 L13 9 L10 36 C17 31 43 29 43 52 C43 76 14 78 7 66",
    "6": "M39 13 C30 5 9 9 8 42 C7 69 20 73 26 73 C38 73 43 65 43 54 C43 41 34 35 25 35 C16 35 9 41 8 48",
    "7": "M7 9 L43 9 L20 72",
    "8": '<circle cx="25" cy="22" r="14"/><circle cx="25" cy="55" r="17"/>',
    "9": "M11 67 C20 75 41 71 42 38 C43 11 30 7 24 7 C12 7 7 15 7 26 C7 39 16 45 25 45 C34 45 41 39 42 32",
    "x": "M11 22 L39 58 M39 22 L11 58",
}


def glyph(d, colour, width):
    s = stroke(colour, width)
    if d.startswith("<"):
        return d.replace("/>", ' fill="none"%s/>' % s)
    return path(d, "none", s)


def digit(ch, w, h, outline, inner, top, shadow):
    """A digit drawn as a bubble stroke: the dark outline, the coloured stroke, its lit upper half."""
    sx, sy = w / 50.0, h / 80.0
    d = DIGITS[ch]
    defs = linear("d", [(0, top), (1, inner)])
    body = '<g transform="translate(%g %g) scale(%g %g)">' % (0, 3, sx, sy * 0.93)
    body += glyph(d, shadow, 17) + "</g>"
    body += '<g transform="scale(%g %g)">' % (sx, sy * 0.93)
    body += glyph(d, outline, 17) + glyph(d, "url(#d)", 9.5) + "</g>"
    body += '<g transform="translate(0 -1.5) scale(%g %g)">' % (sx, sy * 0.93)
    body += glyph(d, "#FFFFFF", 2.5).replace("/>", ' stroke-opacity="0.45"/>', 1) + "</g>"
    return svg(w, h, body, defs.replace("<linearGradient", '<linearGradient gradientUnits="userSpaceOnUse"').replace(
        'x1="0" y1="0" x2="0" y2="1"', 'x1="0" y1="0" x2="0" y2="%g"' % h))


def combo_digit(ch):
    return digit(ch, 74, 96, "#6B2E00", "#FFB300", "#FFF2A8", "#3A1800")


def score_digit(ch):
    return digit(ch, 94, 110, "#1B2A6B", "#7FD3FF", "#FFFFFF", "#0B1233")


def combo_bg():
    w, h = 640, 150
    defs = linear("rb", [(0, "#FF7A59"), (1, "#E0345B")])
    body = polygon([(0, 40), (70, 40), (50, 80), (70, 120), (0, 120), (30, 80)], "#A8213F")
    body += polygon([(w, 40), (w - 70, 40), (w - 50, 80), (w - 70, 120), (w, 120), (w - 30, 80)], "#A8213F")
    body += rounded_rect(50, 22, w - 100, 106, 40, "url(#rb)", stroke("#FFE0A3", 5))
    body += rounded_rect(70, 34, w - 140, 30, 15, "#FFFFFF", alpha(0.25))
    return svg(w, h, body, defs, aspect="none")


def score_light():
    w, h = 294, 240
    defs = radial("sl", [(0, "#FFFFFF", 0.55), (0.45, "#9FD8FF", 0.3), (1, "#9FD8FF", 0.0)], cx=0.5, cy=0.5, r=0.5)
    return svg(w, h, '<rect x="0" y="0" width="%g" height="%g" fill="url(#sl)"/>' % (w, h), defs, aspect="none")


# ---- the clear burst's particles ----

def particle(kind, colour):
    s = 48
    c = s / 2
    if kind == "star":
        body = polygon(star_points(c, c, 22, 9), light(colour, 0.45), stroke("#FFFFFF", 2))
    elif kind == "ring":
        body = circle(c, c, 19, "none", stroke(light(colour, 0.5), 6)) + circle(c, c, 19, "none", stroke("#FFFFFF", 2))
    elif kind == "shard":
        body = polygon([(c, 3), (s - 12, c), (c, s - 3), (12, c)], colour, stroke(light(colour, 0.6), 2))
        body += polygon([(c, 8), (s - 17, c), (c, c)], "#FFFFFF", alpha(0.5))
    else:
        body = sparkle(c, c, 22, light(colour, 0.7), 1.0) + circle(c, c, 5, "#FFFFFF")
    return svg(s, s, body)


# ---- the sky around the board ----

def moon():
    """A small ringed planet (the night's moon is the background's own); it turns slowly."""
    defs = radial("mo", [(0, "#B9C8FF"), (0.6, "#7D8FE8"), (1, "#4A56B0")], cx=0.38, cy=0.32, r=0.75)
    back_ring = '<ellipse cx="110" cy="112" rx="100" ry="26" fill="none"%s transform="rotate(-18 110 112)"/>' % (
        stroke("#F4D7A1", 9, opacity=0.85))
    body = circle(110, 110, 104, "#AFC0FF", alpha(0.08))
    body += '<g clip-path="url(#top)">%s</g>' % back_ring
    body += circle(110, 110, 62, "url(#mo)")
    for y, w, a in ((88, 96, 0.18), (112, 118, 0.14), (134, 100, 0.16)):
        body += ellipse(110, y, w / 2, 7, "#FFFFFF", alpha(a))
    body += '<g clip-path="url(#bottom)">%s</g>' % back_ring
    body += sparkle(172, 46, 10, "#FFFFFF", 0.85)
    clips = ('<clipPath id="top"><rect x="0" y="0" width="220" height="108"/></clipPath>'
             '<clipPath id="bottom"><rect x="0" y="108" width="220" height="112"/></clipPath>')
    return svg(220, 220, body, defs + clips)


def meteor():
    defs = radial("me", [(0, "#FFFFFF"), (0.4, "#CFE6FF", 0.8), (1, "#CFE6FF", 0.0)], cx=0.5, cy=0.5, r=0.5)
    return svg(36, 36, circle(18, 18, 18, "url(#me)"), defs)


def meteor_streak():
    defs = linear("st", [(0, "#FFFFFF", 0.0), (0.8, "#DDEEFF", 0.6), (1, "#FFFFFF", 1.0)], x1=0, y1=0, x2=1, y2=0)
    body = '<path d="M0 5 L130 1 Q140 5 130 9 Z" fill="url(#st)"/>'
    return svg(140, 10, body, defs, aspect="none")


def top_mask():
    defs = linear("tm", [(0, "#0B1630", 1.0), (0.7, "#0B1630", 0.75), (1, "#0B1630", 0.0)])
    return svg(1080, 260, '<rect x="0" y="0" width="1080" height="260" fill="url(#tm)"/>', defs, aspect="none")


def light_glow():
    defs = radial("lg", [(0, "#FFFFFF", 0.9), (0.5, "#BFD9FF", 0.35), (1, "#BFD9FF", 0.0)], cx=0.5, cy=0.5, r=0.5)
    return svg(320, 200, '<ellipse cx="160" cy="100" rx="160" ry="100" fill="url(#lg)"/>', defs, aspect="none")


def make():
    for name, colour in COLOURS.items():
        for length in range(1, 5):
            write("Break/Block/%s_%d.svg" % (name, length), block(length, colour))
    for length in range(1, 5):
        write("Break/Block/stone_%d.svg" % length, stone(length))
        write("Images3/Eff/BlockIce/ice_%d.svg" % length, ice(length))
        write("Images3/Eff/BlockSpecial/block_bronze_%d.svg" % length, special(length, "bronze"))
        write("Images3/Eff/BlockSpecial/block_gold_%d.svg" % length, special(length, "gold"))
    write("Break/Block/coin.svg", coin())
    write("Break/Board/frame.svg", frame())
    write("Break/Board/grid.svg", grid())
    write("Break/Board/column_light.svg", column_light())
    write("Break/Board/ready_back.svg", ready_back())
    write("Break/Board/tile_1.svg", tile("#4FC3F7"))
    write("Break/Board/tile_2.svg", tile("#7E8BFF"))
    for n in range(10):
        write("Images3/Eff/ComboScore/combo_number_%d.svg" % n, combo_digit(str(n)))
        write("Images3/Eff/ComboScore/%d_1.svg" % n, score_digit(str(n)))
    write("Images3/Eff/ComboScore/x_1.svg", score_digit("x"))
    write("Images3/Eff/ComboScore/combo_bg.svg", combo_bg())
    write("Images3/Eff/ComboScore/score_light.svg", score_light())
    for kind in ("star", "ring", "shard", "spark"):
        for name, colour in COLOURS.items():
            write("Images3/Eff/ParticleImg/%s_%s.svg" % (kind, name), particle(kind, colour))
    write("Break/Decor/moon.svg", moon())
    write("Break/Decor/meteor.svg", meteor())
    write("Break/Decor/meteor_streak.svg", meteor_streak())
    write("Break/Decor/top_mask.svg", top_mask())
    write("Break/Decor/light.svg", light_glow())
