"""The drop-ball board's pieces: crates, barrels, stone walls, ice, rocks, the marks of the numbered kinds
(goal ring, dynamite, firework, ball eater), the chain's link, the shooter and the firework's rocket, each
in its look's proportions (resources/Pegfall/Look.json) at twice its size, and the play screen's small
pictures. A picture's health steps show more cracks; the number of hits left is the game's own label."""
import math

from common import alpha, circle, dark, ellipse, light, linear, path, polygon, radial, rounded_rect, sparkle, stroke, svg, write

ICONS = "Pegfall/Database/Piece/Icon/"
INK = "#3A2A1C"


def picture(w, h, body, defs=""):
    return svg(w, h, body, defs, aspect="none")


def pips(w, h, count, fill="#FFD23F", ink="#3A2A1C"):
    """`count` studs along the bottom edge: the hits the piece still takes."""
    r = min(w, h) * 0.07
    gap = r * 2.8
    x0 = w / 2 - gap * (count - 1) / 2
    return "".join(circle(x0 + i * gap, h - r * 2.2, r, fill, stroke(ink, r * 0.45)) for i in range(count))


def cracks(w, h, level, colour="#2B1B10", width=3.0):
    """`level` (0 none .. 3) jagged cracks from the edges inward."""
    lines = [
        [(0.18, 0.0), (0.3, 0.22), (0.24, 0.4), (0.38, 0.55)],
        [(1.0, 0.62), (0.8, 0.58), (0.7, 0.74), (0.54, 0.7)],
        [(0.62, 1.0), (0.58, 0.8), (0.7, 0.66)],
    ]
    out = ""
    for line in lines[:level]:
        d = "M" + " L".join("%g %g" % (x * w, y * h) for x, y in line)
        out += path(d, "none", stroke(colour, width, opacity=0.85))
    return out


# ---- crates, barrels, walls ----

def box(health):
    w = h = 192.0
    wood, deep = ["#D49A5A", "#BF8446", "#A86E35"][health - 1], ["#8A5526", "#774519", "#633812"][health - 1]
    defs = linear("wood", [(0, light(wood, 0.15)), (1, wood)])
    body = rounded_rect(4, 4, w - 8, h - 8, 18, deep) + rounded_rect(14, 14, w - 28, h - 28, 10, "url(#wood)")
    for y in (56, 96, 136):
        body += path("M18 %g L%g %g" % (y, w - 18, y), "none", stroke(dark(wood, 0.25), 3, opacity=0.6))
    body += path("M24 24 L%g %g" % (w - 24, h - 24), "none", stroke(deep, 16, cap="butt"))
    body += path("M24 24 L%g %g" % (w - 24, h - 24), "none", stroke(light(wood, 0.1), 8, cap="butt"))
    for x, y in ((22, 22), (w - 22, 22), (22, h - 22), (w - 22, h - 22)):
        body += circle(x, y, 6, "#5A3A1E") + circle(x - 1.5, y - 1.5, 2, "#C9A27A")
    body += pips(w, h, health)
    return picture(w, h, body, defs)


def barrel(health):
    w, h = 160.0, 192.0
    wood = ["#E39A4E", "#CC8139", "#B36B2A"][health - 1]
    defs = linear("stave", [(0, dark(wood, 0.3)), (0.35, light(wood, 0.2)), (0.7, wood), (1, dark(wood, 0.35))], x2=1, y2=0)
    body = path("M30 8 Q%g 0 %g 8 Q%g %g %g %g Q%g %g 30 %g Q6 %g 30 8Z" % (
        w / 2, w - 30, w + 4, h / 2, w - 30, h - 8, w / 2, h, h - 8, h / 2), "url(#stave)", stroke("#5C3415", 6))
    for x in (56, 80, 104):
        body += path("M%g 12 Q%g %g %g %g" % (x, x + (x - 80) * 0.25, h / 2, x, h - 12), "none", stroke(dark(wood, 0.3), 3, opacity=0.6))
    for y in (38, h - 38):
        body += path("M14 %g Q%g %g %g %g" % (y, w / 2, y + 8, w - 14, y), "none", stroke("#6B7683", 12))
        body += path("M14 %g Q%g %g %g %g" % (y - 3, w / 2, y + 5, w - 14, y - 3), "none", stroke("#B8C2CC", 4))
    body += ellipse(54, 70, 10, 26, "#FFFFFF", alpha(0.25))
    body += pips(w, h - 20, health)
    return picture(w, h, body, defs)


def wall(health):
    w, h = 392.0, 92.0
    stone = ["#BCC2CE", "#A5ABB8", "#8D93A2", "#767C8C"][health - 1]
    defs = linear("stone", [(0, light(stone, 0.2)), (1, dark(stone, 0.1))])
    body = rounded_rect(3, 3, w - 6, h - 6, 16, "#3C4150") + rounded_rect(9, 9, w - 18, h - 18, 11, "url(#stone)")
    for i, x in enumerate(range(60, int(w), 70)):
        body += path("M%g 10 L%g %g" % (x + (i % 2) * 20, x + (i % 2) * 20, h - 10), "none", stroke(dark(stone, 0.3), 3, opacity=0.55))
    body += path("M10 %g L%g %g" % (h / 2, w - 10, h / 2), "none", stroke(dark(stone, 0.3), 3, opacity=0.55))
    body += rounded_rect(16, 12, w - 32, 10, 5, "#FFFFFF", alpha(0.28))
    body += pips(w, h + 8, health)
    return picture(w, h, body, defs)


def ice(health):
    w = h = 224.0
    defs = linear("ice", [(0, "#E9F8FF", 0.85), (1, "#8FD3FF", 0.75)])
    body = rounded_rect(6, 6, w - 12, h - 12, 26, "url(#ice)", stroke("#5FB6E8", 8))
    body += polygon([(24, 30), (92, 24), (40, 96)], "#FFFFFF", alpha(0.55))
    body += path("M150 40 L196 86", "none", stroke("#FFFFFF", 8, opacity=0.6))
    body += path("M170 30 L200 60", "none", stroke("#FFFFFF", 5, opacity=0.5))
    body += pips(w, h, health, "#FFFFFF", "#3D8FC4")
    body += sparkle(180, 170, 14)
    return picture(w, h, body, defs)


def rock():
    w = h = 200.0
    defs = radial("rock", [(0, "#A7A29B"), (0.6, "#7A756E"), (1, "#4F4B46")], cx=0.38, cy=0.32, r=0.75)
    pts = [(100 + r * math.cos(math.radians(a)), 100 + r * math.sin(math.radians(a)))
           for a, r in ((0, 94), (40, 88), (80, 95), (125, 90), (170, 94), (215, 86), (260, 95), (305, 90))]
    body = polygon(pts, "url(#rock)", stroke("#3A3733", 7))
    body += ellipse(70, 62, 26, 14, "#FFFFFF", alpha(0.3) + ' transform="rotate(-30 70 62)"')
    body += circle(128, 120, 12, "#5E5A54") + circle(80, 140, 8, "#5E5A54") + circle(140, 70, 6, "#5E5A54")
    body += path("M60 110 L90 122 L104 150", "none", stroke("#3A3733", 4, opacity=0.6))
    return picture(w, h, body, defs)


# ---- the numbered kinds' marks ----

def goal_ring():
    w = h = 244.0
    defs = radial("gold", [(0, "#FFF3B0"), (0.7, "#FFD23F"), (1, "#D99A00")], r=0.6)
    body = circle(w / 2, h / 2, 112, "none", stroke("#8A6100", 26))
    body += circle(w / 2, h / 2, 112, "none", stroke("url(#gold)", 18))
    for i in range(8):
        a = math.radians(i * 45 + 22.5)
        body += sparkle(w / 2 + 112 * math.cos(a), h / 2 + 112 * math.sin(a), 11, "#FFFDE7", 0.95)
    return svg(w, h, body, defs, aspect="xMidYMid meet")


def dynamite_mark():
    w, h = 48.0, 92.0
    body = rounded_rect(6, 26, 36, 62, 8, "#D7263D", stroke("#6E0F1B", 4))
    body += rounded_rect(6, 40, 36, 10, 2, "#F6E7C1") + rounded_rect(6, 66, 36, 10, 2, "#F6E7C1")
    body += path("M24 26 Q26 14 34 8", "none", stroke("#5A4632", 4))
    body += circle(36, 7, 6, "#FFC83D") + circle(36, 7, 3, "#FFFFFF")
    return picture(w, h, body)


def firework_mark():
    w, h = 48.0, 92.0
    body = polygon([(24, 2), (42, 30), (6, 30)], "#FF5D8F", stroke("#6A1B3C", 4))
    body += rounded_rect(8, 28, 32, 48, 6, "#7B2CBF", stroke("#3C1161", 4))
    body += rounded_rect(8, 44, 32, 8, 2, "#FFD23F")
    body += polygon([(8, 76), (2, 90), (16, 80)], "#3C1161") + polygon([(40, 76), (46, 90), (32, 80)], "#3C1161")
    return picture(w, h, body)


def eater_mouth():
    w = h = 290.0
    defs = radial("eater", [(0, "#2A1650", 1.0), (0.6, "#4B2E83"), (1, "#6F4BC0")], r=0.55)
    body = circle(w / 2, h / 2, 138, "url(#eater)", stroke("#1F0F3D", 8))
    for i in range(12):
        a = math.radians(i * 30)
        x, y = w / 2 + 124 * math.cos(a), h / 2 + 124 * math.sin(a)
        body += polygon([(x + 14 * math.cos(a + 1.6), y + 14 * math.sin(a + 1.6)),
                         (x + 14 * math.cos(a - 1.6), y + 14 * math.sin(a - 1.6)),
                         (x - 22 * math.cos(a), y - 22 * math.sin(a))], "#F4F1DE", stroke("#1F0F3D", 2))
    for side in (-1, 1):
        body += ellipse(w / 2 + side * 40, 40, 18, 22, "#FFFFFF", stroke("#1F0F3D", 4))
        body += circle(w / 2 + side * 40, 44, 8, "#1F0F3D")
    return svg(w, h, body, defs, aspect="xMidYMid meet")


# ---- the chain, the shooter, the rocket ----

def rope_link():
    w, h = 30.0, 200.0
    body = rounded_rect(3, 4, w - 6, h - 8, 12, "none", stroke("#4E342E", 7))
    body += rounded_rect(3, 4, w - 6, h - 8, 12, "none", stroke("#A1887F", 3.5))
    return picture(w, h, body)


def shooter():
    w, h = 550.0, 60.0
    defs = linear("rail", [(0, "#FFFDF5"), (1, "#D9D2BC")])
    body = rounded_rect(3, 6, w - 6, h - 12, 24, "url(#rail)", stroke("#6B5B45", 5))
    body += polygon([(w / 2 - 24, h - 8), (w / 2 + 24, h - 8), (w / 2, h + 6)], "#6B5B45")
    for x in (40, w - 40):
        body += circle(x, h / 2, 10, "#FFB340", stroke("#8A5A00", 3))
    return picture(w, h, body, defs)


def rocket():
    w, h = 100.0, 40.0
    body = polygon([(98, 20), (74, 4), (74, 36)], "#FFD23F", stroke("#6A1B3C", 3))
    body += rounded_rect(18, 6, 58, 28, 8, "#FF5D8F", stroke("#6A1B3C", 3))
    body += polygon([(18, 8), (2, 0), (8, 20), (2, 40), (18, 32)], "#7B2CBF")
    body += circle(56, 20, 6, "#FFFFFF", stroke("#6A1B3C", 2))
    return picture(w, h, body)


# ---- the play screen's small pictures ----

def infinity():
    body = path("M40 40 C20 10 0 30 0 40 C0 50 20 70 40 40 C60 10 80 30 80 40 C80 50 60 70 40 40Z", "none",
                stroke("#FFFFFF", 9))
    return svg(80, 80, '<g transform="translate(0 0)">%s</g>' % body, aspect="xMidYMid meet")


def check():
    body = circle(64, 64, 58, "#43B649", stroke("#1F6B24", 6))
    body += path("M34 66 L56 88 L96 42", "none", stroke("#FFFFFF", 14))
    return svg(128, 128, body, aspect="xMidYMid meet")


def needle():
    body = polygon([(8, 8), (56, 8), (32, 56)], "#FFFFFF", stroke("#3A2A1C", 5))
    return svg(64, 64, body, aspect="xMidYMid meet")


def background():
    """The tile behind the board: a deep night blue with a soft lattice of dots."""
    s = 400.0
    body = '<rect x="0" y="0" width="%g" height="%g" fill="#1B2238"/>' % (s, s)
    for row in range(4):
        for col in range(4):
            x = col * 100 + (50 if row % 2 else 0) + 25
            y = row * 100 + 50
            body += circle(x % s, y, 5, "#2C3656") + circle((x + 50) % s, y - 50, 2.5, "#3A4670")
    return svg(s, s, body, aspect="none")


def board_background():
    w, h = 600.0, 1150.0
    defs = linear("boardbg", [(0, "#EAF7FB"), (1, "#C9E8F2")])
    body = '<rect x="0" y="0" width="%g" height="%g" fill="url(#boardbg)"/>' % (w, h)
    for y in range(0, int(h), 60):
        body += path("M0 %g L%g %g" % (y, w, y), "none", stroke("#FFFFFF", 2, opacity=0.45))
    return picture(w, h, body, defs)


def make():
    for health in (1, 2, 3):
        write(ICONS + "box_%d.svg" % health, box(health))
        write(ICONS + "barrel_%d.svg" % health, barrel(health))
        write(ICONS + "ice_%d.svg" % health, ice(health))
    for health in (1, 2, 3, 4):
        write(ICONS + "wall_%d.svg" % health, wall(health))
    write(ICONS + "rock.svg", rock())
    write(ICONS + "goal_ring.svg", goal_ring())
    write(ICONS + "dynamite_mark.svg", dynamite_mark())
    write(ICONS + "firework_mark.svg", firework_mark())
    write(ICONS + "eater_mouth.svg", eater_mouth())
    write(ICONS + "rope_link.svg", rope_link())
    write(ICONS + "shooter.svg", shooter())
    write(ICONS + "rocket.svg", rocket())
    write("Pegfall/Infinity.svg", infinity())
    write("Pegfall/Check.svg", check())
    write("Pegfall/Needle.svg", needle())
    write("Pegfall/Background.svg", background())
    write("Pegfall/Board Background.svg", board_background())
