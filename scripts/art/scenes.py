"""The board's surroundings: the six backgrounds players buy (drawn behind the board and as the shop's
thumbnails), the seasonal backdrop, the box, the walls, the floor, the danger line and the merge effects.
Backgrounds cover the screen whatever its shape ("slice"); the middle, where the balls are, stays calm."""
import math
import random

from common import (alpha, circle, dark, ellipse, light, linear, path, polygon, radial, rounded_rect, sparkle,
                    star_points, stroke, write)

W, H = 1080.0, 1920.0


def scene(body, defs="", aspect="xMidYMid slice", width=W, height=H, box=None):
    x, y, w, h = box if box else (0, 0, width, height)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%g" height="%g" viewBox="%g %g %g %g" '
            'preserveAspectRatio="%s"><defs>%s</defs>%s</svg>\n' % (w, h, x, y, w, h, aspect, defs, body))


# Backgrounds are drawn in a 1080 x 1920 frame, their sky and ground reaching well past it: the shop shows
# the frame, the board twice that around it (its backdrop stands twice the view's size, so the view shows
# the frame's middle wherever the camera is fitted).
BOARD_BOX = (-540, -960, 2160, 3840)
OUT = 1100.0


def sky(top, bottom):
    defs = linear("sky", [(0, top), (1, bottom)], x1=0, y1=0, x2=0, y2=1)
    defs = defs.replace("<linearGradient", '<linearGradient gradientUnits="userSpaceOnUse"').replace(
        'x1="0" y1="0" x2="0" y2="1"', 'x1="0" y1="0" x2="0" y2="%g"' % H)
    return defs, '<rect x="%g" y="%g" width="%g" height="%g" fill="url(#sky)"/>' % (-OUT, -OUT, W + 2 * OUT, H + 2 * OUT)


def hills(y, colour, amplitude, waves, seed):
    rnd = random.Random(seed)
    left, right = -OUT, W + OUT
    d = "M%g %g L%g %g" % (left, H + OUT, left, y)
    step = (right - left) / (waves * 2)
    for i in range(waves * 2):
        x0 = left + i * step
        d += " Q%g %g %g %g" % (x0 + step * 0.5, y - amplitude * (0.6 + rnd.random() * 0.8), x0 + step, y)
    d += " L%g %gZ" % (right, H + OUT)
    return path(d, colour)


def stars(n, seed, top=0, bottom=900, colour="#FFFFFF"):
    rnd = random.Random(seed)
    out = ""
    for _ in range(n):
        x, y = rnd.uniform(0, W), rnd.uniform(top, bottom)
        r = rnd.choice((2, 2.5, 3, 4))
        out += circle(x, y, r, colour, alpha(rnd.uniform(0.35, 0.9)))
    for _ in range(5):
        out += sparkle(rnd.uniform(60, W - 60), rnd.uniform(top + 40, bottom - 200), rnd.uniform(10, 16), colour, 0.8)
    return out


def night(box=None):
    defs, body = sky("#141A36", "#2E3D70")
    body += stars(90, 1)
    body += circle(820, 260, 90, "#FFF4C7", alpha(0.95)) + circle(860, 230, 84, "#1A2142")
    body += circle(820, 260, 150, "#FFF4C7", alpha(0.06))
    body += hills(1560, "#26315C", 120, 4, 2) + hills(1660, "#1E2749", 90, 5, 3) + hills(1780, "#171E3A", 60, 6, 4)
    return scene(body, defs, box=box)


def violet(box=None):
    defs, body = sky("#2A1F45", "#6B3F8F")
    rnd = random.Random(5)
    for _ in range(26):
        r = rnd.uniform(40, 150)
        body += circle(rnd.uniform(0, W), rnd.uniform(0, H), r, rnd.choice(["#B388FF", "#F48FB1", "#80DEEA"]),
                       alpha(rnd.uniform(0.05, 0.14)))
    body += stars(40, 6, 0, H, "#F3E5F5")
    return scene(body, defs, box=box)


def pine(x, base, h, colour):
    w = h * 0.42
    pts = [(x, base - h), (x + w * 0.5, base - h * 0.55), (x + w * 0.3, base - h * 0.55), (x + w * 0.75, base - h * 0.15),
           (x + w * 0.12, base - h * 0.15), (x + w * 0.12, base), (x - w * 0.12, base), (x - w * 0.12, base - h * 0.15),
           (x - w * 0.75, base - h * 0.15), (x - w * 0.3, base - h * 0.55), (x - w * 0.5, base - h * 0.55)]
    return polygon(pts, colour)


def forest(box=None):
    defs, body = sky("#153A33", "#4E9A69")
    body += circle(200, 300, 120, "#FFF9C4", alpha(0.12)) + circle(200, 300, 70, "#FFF9C4", alpha(0.2))
    rnd = random.Random(7)
    for layer, (colour, base, size) in enumerate((("#2C6E55", 1500, 420), ("#225A46", 1640, 360), ("#173F32", 1800, 300))):
        for i in range(9):
            body += pine(i * 140 + rnd.uniform(-30, 30) + (layer * 50), base + rnd.uniform(-20, 20),
                         size * rnd.uniform(0.8, 1.2), colour)
        body += '<rect x="%g" y="%g" width="%g" height="%g" fill="%s"/>' % (-OUT, base - 4, W + 2 * OUT, H - base + 4 + OUT, colour)
    for _ in range(30):
        body += circle(rnd.uniform(0, W), rnd.uniform(200, 1400), 4, "#E6EE9C", alpha(rnd.uniform(0.3, 0.8)))
    return scene(body, defs, box=box)


def desert(box=None):
    defs, body = sky("#5A3A6E", "#E88D5A")
    body += circle(540, 1180, 260, "#FFD27A", alpha(0.9)) + circle(540, 1180, 360, "#FFD27A", alpha(0.12))
    body += hills(1300, "#C46A45", 140, 3, 8) + hills(1480, "#A85639", 110, 3, 9) + hills(1680, "#8A4530", 80, 4, 10)
    for x, h in ((160, 220), (900, 180)):
        body += rounded_rect(x - 18, 1600 - h, 36, h, 18, "#4E6B3A") + rounded_rect(x - 62, 1600 - h * 0.7, 28, h * 0.35,
                                                                                   14, "#4E6B3A")
        body += rounded_rect(x - 62, 1600 - h * 0.42, 62, 24, 12, "#4E6B3A")
    body += stars(30, 11, 0, 600)
    return scene(body, defs, box=box)


def slate(box=None):
    defs, body = sky("#23253A", "#474B68")
    rnd = random.Random(12)
    size = 120
    for row in range(-4, int(H / size) + 5):
        for col in range(-5, int(W / size) + 6):
            x = col * size - (size / 2 if row % 2 else 0)
            y = row * size
            if rnd.random() < 0.5:
                body += polygon([(x, y), (x + size, y), (x + size / 2, y + size)], "#FFFFFF",
                                alpha(rnd.uniform(0.015, 0.06)))
    body += '<rect x="%g" y="1700" width="%g" height="%g" fill="#1C1E30" fill-opacity="0.5"/>' % (-OUT, W + 2 * OUT, 220 + OUT)
    return scene(body, defs, box=box)


def snowflake(cx, cy, r, a=0.8):
    out = ""
    for i in range(6):
        ang = math.radians(i * 60)
        x, y = cx + r * math.cos(ang), cy + r * math.sin(ang)
        out += path("M%g %g L%g %g" % (cx, cy, x, y), "none", stroke("#FFFFFF", r * 0.16, opacity=a))
        for k in (0.55,):
            bx, by = cx + r * k * math.cos(ang), cy + r * k * math.sin(ang)
            for s in (-1, 1):
                out += path("M%g %g L%g %g" % (bx, by, bx + r * 0.3 * math.cos(ang + s * 0.8), by + r * 0.3 * math.sin(ang + s * 0.8)),
                            "none", stroke("#FFFFFF", r * 0.12, opacity=a))
    return out


def winter(box=None):
    defs, body = sky("#122840", "#5A87AE")
    rnd = random.Random(13)
    for _ in range(22):
        body += snowflake(rnd.uniform(40, W - 40), rnd.uniform(40, 1500), rnd.uniform(12, 34), rnd.uniform(0.25, 0.6))
    body += hills(1560, "#DDEBF5", 110, 3, 14) + hills(1680, "#F3F8FC", 80, 4, 15)
    for x in (140, 330, 820, 980):
        body += pine(x, 1640, 260, "#2E5A4C") + polygon([(x, 1380), (x + 40, 1450), (x - 40, 1450)], "#FFFFFF", alpha(0.85))
    return scene(body, defs, box=box)


def xmas_backdrop():
    defs, body = sky("#0E1F3A", "#2F5A8A")
    body += stars(70, 21)
    body += hills(1500, "#E8F1F8", 130, 3, 22) + hills(1640, "#FFFFFF", 90, 4, 23)
    for x in (120, 300, 780, 960):
        body += pine(x, 1580, 300, "#1F5C45")
        for k in range(5):
            body += circle(x + (k - 2) * 26, 1460 + k * 18, 9, ["#E53935", "#FFEB3B", "#29B6F6"][k % 3])
    return scene(body, defs, width=1080, height=1440)


# ---- the box and the board's lines ----

def box():
    # A glass box behind the balls: a faint face and bright rails at its sides.
    w, h = 1000.0, 1800.0
    defs = linear("glass", [(0, "#FFFFFF", 0.02), (1, "#FFFFFF", 0.12)])
    body = rounded_rect(40, 0, w - 80, h - 10, 40, "url(#glass)")
    for x in (22, w - 22):
        body += rounded_rect(x - 16, 10, 32, h - 20, 16, "#FFFFFF", alpha(0.22))
        body += rounded_rect(x - 6, 20, 8, h - 60, 4, "#FFFFFF", alpha(0.35))
    body += rounded_rect(10, h - 36, w - 20, 36, 18, "#FFFFFF", alpha(0.25))
    return scene(body, defs, aspect="none", width=w, height=h)


def wall():
    w, h = 100.0, 1000.0
    defs = linear("wall", [(0, "#5B3A29"), (0.5, "#8D5B3D"), (1, "#5B3A29")], x2=1, y2=0)
    return scene('<rect width="%g" height="%g" fill="url(#wall)"/>' % (w, h), defs, aspect="none", width=w, height=h)


def floor():
    w, h = 100.0, 100.0
    defs = linear("floor", [(0, "#C98B5A"), (0.18, "#A86B43"), (1, "#6E4127")])
    body = '<rect width="%g" height="%g" fill="url(#floor)"/>' % (w, h)
    body += '<rect width="%g" height="8" fill="#F2C08C"/><rect y="8" width="%g" height="4" fill="#5B3420" fill-opacity="0.4"/>' % (w, w)
    return scene(body, defs, aspect="none", width=w, height=h)


def danger_line():
    w, h = 1000.0, 10.0
    body = '<rect width="%g" height="%g" rx="5" fill="#FF3B3B" fill-opacity="0.35"/>' % (w, h)
    for i in range(25):
        body += rounded_rect(i * 40 + 6, 2, 26, 6, 3, "#FF5252")
    return scene(body, "", aspect="none", width=w, height=h)


def spark():
    # A particle of the merge burst: a star with a soft glow, white so it takes the burst's colour.
    body = circle(32, 32, 30, "#FFFFFF", alpha(0.18)) + polygon(star_points(32, 32, 28, 10, 4, -90), "#FFFFFF")
    body += circle(32, 32, 8, "#FFFFFF")
    return scene(body, "", aspect="xMidYMid meet", width=64, height=64)


def glow():
    defs = radial("g", [(0, "#FFFFFF", 0.95), (0.35, "#FFFFFF", 0.6), (1, "#FFFFFF", 0.0)], cx=0.5, cy=0.5, r=0.5)
    return scene('<circle cx="32" cy="32" r="32" fill="url(#g)"/>', defs, aspect="xMidYMid meet", width=64, height=64)


BACKGROUNDS = [night, violet, forest, desert, slate, winter]


# The board's parts by the names the merge scene gives them.
PARTS = {
    "Game/xmas_background": xmas_backdrop,
    "Game/box": box,
    "Game/Left": wall,
    "Game/Right": wall,
    "Game/Bottom": floor,
    "Game/danger_line": danger_line,
    "Game/Effect/spark": spark,
    "Game/Effect/glow": glow,
}


def make():
    for i, draw in enumerate(BACKGROUNDS):
        write("Database/Shop/Background/%d.svg" % i, draw())
        write("Game/Background/%d.svg" % i, draw(BOARD_BOX))
    for name, draw in PARTS.items():
        write(name + ".svg", draw())
