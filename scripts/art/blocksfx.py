"""The block-puzzle mode's effect art: the bronze and gold covers' shine, sparkle strips and frame, the
special clears (bronze line, gold lightning and discharge), ice (shards, the freezing flash, the queued
row's cover and its freeze and thaw), the level-up digits, the row light bar, the wind, the danger frame
and the hint arrow by colour. Drawn as shapes only (no text in the art); stretched pictures say so with
preserveAspectRatio="none"."""
import random

from blocks import CELL, COLOURS, DIGITS, glyph
from common import alpha, circle, dark, light, linear, path, polygon, radial, rounded_rect, sparkle, star_points, \
    stroke, svg, write

ICE = "#8FD8FF"


def shine():
    """A slanted band of light that sweeps over a bronze block."""
    defs = linear("sh", [(0, "#FFFFFF", 0.0), (0.5, "#FFF1D6", 0.75), (1, "#FFFFFF", 0.0)], x1=0, y1=0, x2=1, y2=0)
    body = polygon([(30, 0), (70, 0), (40, 116), (0, 116)], "url(#sh)")
    return svg(70, 116, body, defs, aspect="none")


def glitter(colour, seed):
    """A strip of twinkles laid along a block (the sparkle strip of the bronze and gold covers)."""
    w, h = 455, 90
    rnd = random.Random(seed)
    body = ""
    for _ in range(14):
        body += sparkle(rnd.uniform(12, w - 12), rnd.uniform(14, h - 14), rnd.uniform(5, 10), colour, rnd.uniform(0.5, 0.95))
    return svg(w, h, body, aspect="none")


def gold_mask(length):
    """The gold cover's inner glow for a block of `length` cells (the mask the cover's light plays in)."""
    w, h = CELL * length - 25, 95
    defs = radial("gm", [(0, "#FFF6C8", 0.7), (0.6, "#FFD34D", 0.25), (1, "#FFB000", 0.0)], cx=0.5, cy=0.5, r=0.6)
    return svg(w, h, '<rect x="0" y="0" width="%g" height="%g" rx="20" fill="url(#gm)"/>' % (w, h), defs, aspect="none")


def gold_frame():
    """A glowing rim around a gold block (sliced: its corners keep their size)."""
    w, h = 160, 116
    body = rounded_rect(6, 6, w - 12, h - 12, 28, "none", stroke("#FFE27A", 10, opacity=0.55))
    body += rounded_rect(10, 10, w - 20, h - 20, 24, "none", stroke("#FFFFFF", 3, opacity=0.8))
    return svg(w, h, body, slices="40 40 40 40")


def sparks(seed, colour="#FFF7B0"):
    """Electric sparks crackling over a block (the discharge)."""
    w, h = 240, 116
    rnd = random.Random(seed)
    body = ""
    for _ in range(6):
        x, y = rnd.uniform(20, w - 20), rnd.uniform(20, h - 20)
        pts = [(x, y)]
        for _ in range(4):
            x += rnd.uniform(-26, 26)
            y += rnd.uniform(-18, 18)
            pts.append((x, y))
        d = "M" + " L".join("%.1f %.1f" % p for p in pts)
        body += path(d, "none", stroke("#FFB300", 7, opacity=0.5)) + path(d, "none", stroke(colour, 2.5))
    return svg(w, h, body, aspect="none")


def discharge():
    defs = radial("dc", [(0, "#FFFFFF", 0.0), (0.6, "#FFE27A", 0.0), (0.85, "#FFD23F", 0.6), (1, "#FFB000", 0.0)],
                  cx=0.5, cy=0.5, r=0.5)
    return svg(240, 116, '<rect x="0" y="0" width="240" height="116" rx="40" fill="url(#dc)"/>', defs, aspect="none")


def bronze_line():
    """A bronze comet: a bright head at the right, its tail fading to the left."""
    defs = linear("bl", [(0, "#C9793F", 0.0), (0.7, "#F6C9A0", 0.7), (1, "#FFFFFF", 1.0)], x1=0, y1=0, x2=1, y2=0)
    body = '<path d="M0 20 L150 8 Q172 20 150 32 Z" fill="url(#bl)"/>'
    body += circle(156, 20, 10, "#FFF3E0") + sparkle(156, 20, 18, "#FFFFFF", 0.9)
    return svg(180, 40, body, defs, aspect="none")


def lightning():
    """A bolt from the left edge (where the gold block is) to the right edge (the struck block)."""
    w, h = 540, 100
    rnd = random.Random(5)
    pts = [(0, h / 2)]
    x = 0
    while x < w - 40:
        x += rnd.uniform(30, 55)
        pts.append((min(x, w - 20), h / 2 + rnd.uniform(-30, 30)))
    pts.append((w, h / 2))
    d = "M" + " L".join("%.1f %.1f" % p for p in pts)
    body = path(d, "none", stroke("#FFC400", 22, opacity=0.25)) + path(d, "none", stroke("#FFE680", 10, opacity=0.7))
    body += path(d, "none", stroke("#FFFFFF", 4))
    return svg(w, h, body, aspect="none")


def ice_particle(kind):
    s = 48
    c = s / 2
    if kind == "Ice_K":
        body = polygon([(c, 2), (s - 10, c + 4), (c - 2, s - 2), (10, c - 6)], "#CFF0FF", stroke("#FFFFFF", 2))
        body += polygon([(c, 6), (s - 16, c + 2), (c, c)], "#FFFFFF", alpha(0.6))
    elif kind == "Ice_K2":
        body = polygon([(c - 4, 3), (s - 6, c), (c + 2, s - 4)], ICE, stroke("#E8F8FF", 2))
    elif kind == "Ice_K3":
        body = circle(c, c, 18, "none", stroke("#DDF4FF", 5)) + circle(c, c, 18, "none", stroke("#FFFFFF", 1.5))
    else:
        body = sparkle(c, c, 22, "#E8F8FF", 1.0) + circle(c, c, 4, "#FFFFFF")
    return svg(s, s, body)


def freeze_flash():
    """The frost that flashes over a block as it freezes."""
    w, h = 240, 116
    defs = radial("ff", [(0, "#FFFFFF", 0.85), (0.6, "#BFE9FF", 0.5), (1, "#8FD8FF", 0.0)], cx=0.5, cy=0.5, r=0.6)
    body = '<rect x="0" y="0" width="%g" height="%g" rx="30" fill="url(#ff)"/>' % (w, h)
    rnd = random.Random(3)
    for _ in range(7):
        body += sparkle(rnd.uniform(20, w - 20), rnd.uniform(20, h - 20), rnd.uniform(8, 14), "#FFFFFF", 0.9)
    return svg(w, h, body, defs, aspect="none")


def ready_ice():
    """The frost pane over the queued row while new rows are held back."""
    w, h = 944, 126
    defs = linear("ri", [(0, "#EAF8FF", 0.8), (0.5, "#A8DEFF", 0.55), (1, "#7CC8FF", 0.7)])
    body = rounded_rect(0, 0, w, h, 26, "url(#ri)") + rounded_rect(3, 3, w - 6, h - 6, 23, "none", stroke("#FFFFFF", 4))
    rnd = random.Random(8)
    for i in range(16):
        x = 30 + i * 56 + rnd.uniform(-8, 8)
        body += path("M%g %g L%g %g" % (x, 96, x + 30, 24), "none", stroke("#FFFFFF", 5, opacity=0.6))
    return svg(w, h, body, defs, aspect="none")


def ready_light():
    defs = radial("rl", [(0, "#FFFFFF", 0.9), (0.5, "#CFF0FF", 0.4), (1, "#CFF0FF", 0.0)], cx=0.5, cy=0.5, r=0.5)
    return svg(944, 160, '<ellipse cx="472" cy="80" rx="472" ry="80" fill="url(#rl)"/>', defs, aspect="none")


def level_digit(ch):
    """A level-up digit: a golden bubble stroke with a dark outline."""
    w, h = 110, 150
    sx, sy = w / 50.0, h / 80.0
    d = DIGITS[ch]
    defs = '<linearGradient id="lv" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="%g">' \
           '<stop offset="0" stop-color="#FFFBD0"/><stop offset="1" stop-color="#FFB000"/></linearGradient>' % h
    body = '<g transform="translate(0 4) scale(%g %g)">%s</g>' % (sx, sy * 0.93, glyph(d, "#3A1800", 17))
    body += '<g transform="scale(%g %g)">%s%s</g>' % (sx, sy * 0.93, glyph(d, "#7A3500", 17), glyph(d, "url(#lv)", 9.5))
    return svg(w, h, body, defs)


def level_ribbon():
    w, h = 760, 220
    defs = linear("lr", [(0, "#7C4DFF"), (1, "#3D1FB0")])
    body = polygon([(0, 70), (90, 70), (64, 120), (90, 170), (0, 170), (36, 120)], "#2A137A")
    body += polygon([(w, 70), (w - 90, 70), (w - 64, 120), (w - 90, 170), (w, 170), (w - 36, 120)], "#2A137A")
    body += rounded_rect(60, 40, w - 120, 150, 50, "url(#lr)", stroke("#FFE27A", 6))
    body += rounded_rect(84, 54, w - 168, 38, 19, "#FFFFFF", alpha(0.22))
    for x, y in ((90, 30), (w - 90, 30), (w / 2, 14)):
        body += polygon(star_points(x, y, 16, 7), "#FFE27A", stroke("#B07A00", 2))
    return svg(w, h, body, defs, aspect="none")


def hang_light():
    """A bar of light over full rows (stretched over them)."""
    defs = radial("hl", [(0, "#FFFFFF", 0.95), (0.55, "#FFF3B0", 0.55), (1, "#FFE27A", 0.0)], cx=0.5, cy=0.5, r=0.5)
    return svg(400, 200, '<rect x="0" y="0" width="400" height="200" fill="url(#hl)"/>', defs, aspect="none")


def wind_streak():
    defs = linear("ws", [(0, "#E8F6FF", 0.0), (0.6, "#E8F6FF", 0.55), (1, "#FFFFFF", 0.0)], x1=0, y1=0, x2=1, y2=0)
    body = '<path d="M0 14 C120 2 260 26 420 10" fill="none" stroke="url(#ws)" stroke-width="7" stroke-linecap="round"/>'
    body += '<path d="M60 22 C180 14 280 30 380 20" fill="none" stroke="url(#ws)" stroke-width="3" stroke-linecap="round"/>'
    return svg(420, 32, body, defs, aspect="none")


def danger_frame():
    """A red glow around the board when the stack nears the top (965 x 1197, stretched)."""
    w, h = 965, 1197
    body = rounded_rect(6, 6, w - 12, h - 12, 46, "none", stroke("#FF1E36", 12, opacity=0.45))
    body += rounded_rect(14, 14, w - 28, h - 28, 40, "none", stroke("#FF3B4E", 12, opacity=0.95))
    body += rounded_rect(22, 22, w - 44, h - 44, 34, "none", stroke("#FF6B78", 8, opacity=0.55))
    body += rounded_rect(14, 14, w - 28, h - 28, 40, "none", stroke("#FFE0E3", 3, opacity=0.9))
    for cx, cy in ((24, 24), (w - 24, 24), (24, h - 24), (w - 24, h - 24)):
        body += sparkle(cx, cy, 16, "#FFE0E3", 0.9)
    return svg(w, h, body, aspect="none")


def arrow(colour):
    """The hint's arrow, pointing right (mirrored for a move to the left)."""
    w, h = 110, 80
    defs = linear("ar", [(0, light(colour, 0.45)), (1, dark(colour, 0.2))])
    pts = [(6, 26), (58, 26), (58, 6), (104, 40), (58, 74), (58, 54), (6, 54)]
    body = polygon([(x, y + 3) for x, y in pts], "#0B1030", alpha(0.5))
    body += polygon(pts, "url(#ar)", stroke("#FFFFFF", 5))
    return svg(w, h, body, defs)


def make():
    write("Images3/Eff/BlockSpecial/bronze_shine.svg", shine())
    write("Images3/Eff/BlockSpecial/bronze_glitter.svg", glitter("#FFE3C2", 1))
    write("Images3/Eff/BlockSpecial/gold_glitter.svg", glitter("#FFF6C2", 2))
    write("Images3/Eff/BlockSpecial/gold_frame.svg", gold_frame())
    write("Images3/Eff/BlockSpecial/gold_sparks.svg", sparks(4))
    for length in range(1, 5):
        write("Images3/Eff/BlockSpecialMat/zhezhao%d.svg" % length, gold_mask(length))
    write("Images3/Eff/SpecialClear/bronze_line.svg", bronze_line())
    write("Images3/Eff/SpecialClear/gold_lightning.svg", lightning())
    write("Images3/Eff/SpecialClear/gold_discharge.svg", discharge())
    write("Images3/Eff/SpecialClear/gold_discharge_sparks.svg", sparks(9, "#FFFFFF"))
    for kind in ("Ice_K", "Ice_K2", "Ice_K3", "Ice_ster"):
        write("Images3/Eff/ParticleImg/%s.svg" % kind, ice_particle(kind))
    write("Images3/Eff/BlockIce/freeze.svg", freeze_flash())
    write("Images3/Eff/BlockIce/ready_ice.svg", ready_ice())
    write("Images3/Eff/BlockIce/ready_light.svg", ready_light())
    for n in range(10):
        write("Images3/Eff/LevelUp/%d.svg" % n, level_digit(str(n)))
    write("Images3/Eff/LevelUp/ribbon.svg", level_ribbon())
    write("Images3/Eff/Light/hang_light.svg", hang_light())
    write("Images3/Eff/Wind/wind_streak.svg", wind_streak())
    write("Images3/Eff/Warning/dead_frame.svg", danger_frame())
    write("Images3/Eff/Tip/arrow_0.svg", arrow("#FFD23F"))
    for i, colour in enumerate(COLOURS.values()):
        write("Images3/Eff/Tip/arrow_%d.svg" % (i + 1), arrow(colour))
