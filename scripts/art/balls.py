"""The balls: seven styles of eleven levels. Each level has its own colour, motif and (in the game) size;
each style its own kind of motif. Xmas and Vorla are animated (4 and 6 frames)."""
import math

from common import (alpha, ball_svg, circle, dark, ellipse, face, lattice, light, path, polygon, rounded_rect,
                    sparkle, star_points, stroke, write)


def dots(points, r, fill, a=1.0):
    return "".join(circle(x, y, r, fill, alpha(a) if a < 1 else "") for x, y in points)


def ring_points(cx, cy, radius, n, turn=0.0):
    return [(cx + radius * math.cos(math.radians(turn + i * 360.0 / n)),
             cy + radius * math.sin(math.radians(turn + i * 360.0 / n))) for i in range(n)]


def leaf(x, y, size, turn, fill="#4CAF50"):
    d = "M0 0 Q%g %g %g 0 Q%g %g 0 0Z" % (size * 0.5, -size * 0.45, size, size * 0.5, size * 0.45)
    return path(d, fill, ' transform="translate(%g %g) rotate(%g)"' % (x, y, turn) + stroke(dark(fill, 0.35), 2.5)) + \
        path("M0 0 L%g 0" % (size * 0.85), "none", ' transform="translate(%g %g) rotate(%g)"' % (x, y, turn) +
             stroke(dark(fill, 0.3), 2))


def stem(x, y, h, fill="#6D4C2F"):
    return path("M%g %g Q%g %g %g %g" % (x, y, x + 4, y - h * 0.6, x + 10, y - h), "none", stroke(fill, 7))


# ---- fruit ----

def fruit(level):
    if level == 0:  # blueberry: the five-pointed crown on top
        c = "#4657C9"
        m = polygon(star_points(100, 52, 26, 11, 5), dark(c, 0.45)) + circle(100, 52, 8, dark(c, 0.6))
        m += dots([(70, 120), (132, 108), (110, 150)], 5, light(c, 0.35), 0.5)
        return c, m
    if level == 1:  # lime: a cut face with its segments
        c = "#7BC043"
        m = circle(100, 100, 78, "#E8F7C8") + circle(100, 100, 70, "#B7E36B")
        for i in range(8):
            a = math.radians(i * 45 + 22.5)
            m += path("M100 100 L%g %g" % (100 + 68 * math.cos(a), 100 + 68 * math.sin(a)), "none",
                      stroke("#E8F7C8", 5))
        m += circle(100, 100, 9, "#E8F7C8")
        return c, m
    if level == 2:  # plum: its crease and a leaf
        c = "#8E3FAF"
        m = path("M100 22 Q78 100 100 178", "none", stroke(dark(c, 0.3), 6, opacity=0.6))
        m += stem(100, 30, 22) + leaf(108, 16, 44, 15, "#5DBB4A")
        return c, m
    if level == 3:  # kiwi: the green face, the seed ring and the pale core
        c = "#7A5A34"
        m = circle(100, 100, 80, "#8FD14F") + circle(100, 100, 62, "#B6E37A") + ellipse(100, 100, 22, 26, "#F4F9D9")
        for i, (x, y) in enumerate(ring_points(100, 100, 38, 18)):
            m += ellipse(x, y, 3.2, 6, "#2E2014", ' transform="rotate(%g %g %g)"' % (i * 20 + 90, x, y))
        return c, m
    if level == 4:  # lemon: its pores and a shine band
        c = "#FFE03A"
        m = dots([(100 + 70 * math.sqrt((i + 0.5) / 30) * math.cos(i * 2.4), 100 + 70 * math.sqrt((i + 0.5) / 30) *
                   math.sin(i * 2.4)) for i in range(30)], 2.6, dark(c, 0.16), 0.6)
        m += ellipse(100, 30, 16, 10, dark(c, 0.12))
        return c, m
    if level == 5:  # mango: the blush from green to red and a leaf
        c = "#FFA62B"
        m = circle(40, 150, 90, "#6CCB46", alpha(0.45)) + circle(165, 50, 70, "#FF5A3C", alpha(0.45))
        m += stem(104, 20, 16) + leaf(112, 10, 40, -10, "#4CAF50")
        return c, m
    if level == 6:  # papaya: the cut face full of seeds
        c = "#FF7A59"
        m = ellipse(100, 108, 70, 78, "#FFB089") + ellipse(100, 112, 34, 46, "#FF9466")
        for i in range(22):
            x = 100 + (i % 5 - 2) * 12 + (6 if (i // 5) % 2 else 0)
            y = 80 + (i // 5) * 14
            m += circle(x, y, 5.5, "#2B1A14") + circle(x - 1.5, y - 1.5, 1.6, "#FFFFFF", alpha(0.7))
        return c, m
    if level == 7:  # coconut: its fibres and three eyes
        c = "#7B4A2D"
        m = ""
        for i in range(14):
            x = 20 + i * 12
            m += path("M%g 10 Q%g 100 %g 190" % (x, x + (12 if i % 2 else -12), x + 6), "none",
                      stroke(light(c, 0.25), 3, opacity=0.55))
        m += circle(86, 66, 9, "#3A2112") + circle(114, 66, 9, "#3A2112") + circle(100, 88, 9, "#3A2112")
        return c, m
    if level == 8:  # durian: rows of spikes
        c = "#B8C83C"
        m = lattice(7, 7, 22, 26, lambda x, y: polygon([(x, y - 11), (x + 9, y + 7), (x - 9, y + 7)], dark(c, 0.25)) +
                    polygon([(x, y - 9), (x + 5, y + 4), (x - 3, y + 4)], light(c, 0.3)))
        return c, m
    if level == 9:  # jackfruit: bumps all over
        c = "#D8B43E"
        m = lattice(9, 9, 12, 22, lambda x, y: circle(x, y, 8, dark(c, 0.18)) +
                    circle(x - 2, y - 2, 4, light(c, 0.35), alpha(0.8)))
        return c, m
    c = "#F57C00"  # pumpkin: ribs and a curly stem
    m = ""
    for dx in (-52, -26, 0, 26, 52):
        m += ellipse(100 + dx, 104, 30 - abs(dx) * 0.2, 92, "none", stroke(dark(c, 0.28), 5, opacity=0.7))
    m += path("M96 30 Q92 12 104 6 L112 10 Q104 16 106 30Z", "#5D7F2E", stroke("#3F5A1E", 3))
    m += path("M110 14 Q132 4 136 24 Q132 34 124 28", "none", stroke("#5D7F2E", 4))
    return c, m


# ---- sports balls ----

def sport(level):
    if level == 0:  # marble: a glass swirl
        c = "#2EC4D6"
        m = path("M40 120 Q70 40 120 70 Q160 95 130 140 Q100 175 70 150", "none", stroke("#FFFFFF", 14, opacity=0.55))
        m += path("M60 60 Q100 100 150 60", "none", stroke("#1B6FD8", 10, opacity=0.6))
        return c, m
    if level == 1:  # ping-pong: a seam and a printed star
        c = "#FF8A2A"
        m = path("M8 100 Q100 118 192 100", "none", stroke(dark(c, 0.2), 3, opacity=0.6))
        m += polygon(star_points(70, 70, 16, 7), light(c, 0.55))
        return c, m
    if level == 2:  # golf: dimples
        c = "#F3F3F0"
        m = lattice(9, 9, 14, 21.5, lambda x, y: circle(x, y, 5.5, "#C9CCC8") + circle(x + 1.2, y + 1.2, 3.6, "#E0E2DE"))
        return c, m
    if level == 3:  # tennis: the white seams
        c = "#CDEB3C"
        m = path("M28 40 Q100 100 28 160", "none", stroke("#FFFFFF", 10)) + \
            path("M172 40 Q100 100 172 160", "none", stroke("#FFFFFF", 10))
        return c, m
    if level == 4:  # pool: the white disc
        c = "#E53935"
        m = path("M0 70 L200 70 L200 130 L0 130Z", light(c, 0.15), alpha(0.0)) + circle(100, 100, 40, "#FFFFFF") + \
            circle(100, 100, 40, "none", stroke(dark(c, 0.2), 3))
        return c, m
    if level == 5:  # baseball: red stitches
        c = "#F7F1E3"
        m = ""
        for side in (-1, 1):
            cx = 100 + side * 118
            m += circle(cx, 100, 78, "none", stroke("#D84343", 4))
            for i in range(-5, 6):
                a = math.radians(180 + i * 12 if side > 0 else i * 12)
                x = cx + 78 * math.cos(a)
                y = 100 + 78 * math.sin(a)
                nx, ny = math.cos(a), math.sin(a)
                m += path("M%g %g L%g %g" % (x - ny * 7 - nx * 4, y + nx * 7 - ny * 4, x + ny * 7 - nx * 4,
                                              y - nx * 7 - ny * 4), "none", stroke("#D84343", 3))
        return c, m
    if level == 6:  # volleyball: curved panels
        c = "#FFFFFF"
        m = path("M100 100 Q60 40 100 5 L200 0 L200 80 Q150 60 100 100Z", "#FFD54F")
        m += path("M100 100 Q160 130 150 200 L0 200 L0 150 Q60 150 100 100Z", "#42A5F5")
        m += path("M100 100 Q60 40 100 5", "none", stroke("#5A6B7A", 3)) + \
            path("M100 100 Q150 60 200 80", "none", stroke("#5A6B7A", 3)) + \
            path("M100 100 Q160 130 150 200", "none", stroke("#5A6B7A", 3)) + \
            path("M100 100 Q60 150 0 150", "none", stroke("#5A6B7A", 3))
        return c, m
    if level == 7:  # soccer: black pentagons
        c = "#FFFFFF"
        pent = lambda x, y, r, t=-90: polygon([(x + r * math.cos(math.radians(t + i * 72)),
                                                y + r * math.sin(math.radians(t + i * 72))) for i in range(5)], "#263238")
        m = pent(100, 100, 26)
        for i in range(5):
            a = math.radians(-90 + i * 72)
            m += pent(100 + 74 * math.cos(a), 100 + 74 * math.sin(a), 22, -90 + i * 72 + 36)
            m += path("M%g %g L%g %g" % (100 + 26 * math.cos(a), 100 + 26 * math.sin(a), 100 + 54 * math.cos(a),
                                          100 + 54 * math.sin(a)), "none", stroke("#607D8B", 3))
        return c, m
    if level == 8:  # basketball: the black lines
        c = "#F57F17"
        k = stroke("#3E2312", 5)
        m = path("M100 0 L100 200", "none", k) + path("M0 100 L200 100", "none", k)
        m += path("M38 20 Q80 100 38 180", "none", k) + path("M162 20 Q120 100 162 180", "none", k)
        return c, m
    if level == 9:  # beach ball: coloured wedges round a white cap
        c = "#FFFFFF"
        colours = ["#E53935", "#FFFFFF", "#1E88E5", "#FFFFFF", "#FDD835", "#FFFFFF"]
        m = ""
        for i, col in enumerate(colours):
            a0 = math.radians(i * 60 - 90)
            a1 = math.radians(i * 60 - 30)
            m += path("M100 100 L%g %g A120 120 0 0 1 %g %gZ" % (100 + 140 * math.cos(a0), 100 + 140 * math.sin(a0),
                                                                100 + 140 * math.cos(a1), 100 + 140 * math.sin(a1)), col)
        m += circle(100, 100, 18, "#FFFFFF") + circle(100, 100, 18, "none", stroke("#B0BEC5", 3))
        return c, m
    c = "#7E57C2"  # gym ball: a band and its valve
    m = path("M0 118 Q100 150 200 118 L200 140 Q100 172 0 140Z", light(c, 0.3), alpha(0.8))
    m += circle(100, 40, 6, dark(c, 0.4))
    return c, m


# ---- planets ----

def planet(level):
    if level == 0:  # comet: an icy head, its tail streaked inside
        c = "#7FD8F5"
        m = ""
        for i, w in enumerate((26, 18, 12)):
            m += path("M200 %g Q120 %g 70 120" % (20 + i * 30, 60 + i * 20), "none", stroke("#FFFFFF", w, opacity=0.35))
        m += circle(70, 124, 36, "#FFFFFF", alpha(0.7)) + circle(70, 124, 22, "#FFFFFF")
        return c, m
    if level == 1:  # moon: craters
        c = "#C9CED6"
        m = ""
        for x, y, r in ((64, 70, 20), (128, 60, 13), (120, 128, 26), (62, 140, 12), (150, 100, 9)):
            m += circle(x, y, r, dark(c, 0.18)) + circle(x - r * 0.2, y - r * 0.2, r * 0.75, dark(c, 0.08))
        return c, m
    if level == 2:  # mercury: small craters on brown grey
        c = "#A89482"
        m = dots([(60, 60), (140, 80), (90, 140), (150, 140), (50, 110), (110, 50)], 9, dark(c, 0.2))
        m += dots([(80, 90), (130, 110), (70, 160)], 5, light(c, 0.3))
        return c, m
    if level == 3:  # mars: dark plains and a polar cap
        c = "#E2583E"
        m = path("M20 90 Q60 70 90 100 Q120 130 170 110 L180 140 Q120 160 80 140 Q40 125 20 130Z", dark(c, 0.25),
                 alpha(0.7))
        m += ellipse(100, 12, 44, 18, "#FFFFFF", alpha(0.85))
        return c, m
    if level == 4:  # venus: swirling clouds
        c = "#F2D48A"
        m = ""
        for i in range(4):
            m += path("M0 %g Q60 %g 110 %g T200 %g" % (50 + i * 34, 30 + i * 34, 60 + i * 34, 46 + i * 34), "none",
                      stroke(light(c, 0.45), 10, opacity=0.7))
        return c, m
    if level == 5:  # earth: continents and clouds
        c = "#2E86DE"
        m = path("M40 50 Q70 30 95 55 Q110 80 85 100 Q60 110 52 90 Q30 80 40 50Z", "#4CAF50")
        m += path("M110 110 Q140 95 165 120 Q170 150 140 165 Q115 160 112 140Z", "#43A047")
        m += path("M120 40 Q150 35 160 55 Q140 60 120 50Z", "#66BB6A")
        m += path("M20 130 Q60 120 90 135", "none", stroke("#FFFFFF", 9, opacity=0.8))
        m += path("M100 80 Q140 70 175 82", "none", stroke("#FFFFFF", 7, opacity=0.8))
        return c, m
    if level == 6:  # neptune: deep blue bands and a dark spot
        c = "#2F4FD8"
        m = "".join(path("M0 %g Q100 %g 200 %g" % (y, y + 12, y), "none", stroke(light(c, 0.25), 8, opacity=0.5))
                    for y in (50, 90, 140))
        m += ellipse(70, 112, 20, 11, dark(c, 0.4))
        return c, m
    if level == 7:  # uranus: pale cyan, a steep band
        c = "#7EE0E0"
        m = path("M60 0 Q110 100 70 200", "none", stroke(light(c, 0.4), 18, opacity=0.7))
        m += path("M100 0 Q150 100 110 200", "none", stroke(dark(c, 0.1), 8, opacity=0.6))
        return c, m
    if level == 8:  # saturn: bands and its ring across
        c = "#E8C07A"
        m = "".join(path("M0 %g L200 %g" % (y, y + 6), "none", stroke(dark(c, 0.12), 10, opacity=0.6)) for y in (45, 75, 140))
        m += ellipse(100, 104, 120, 24, "none", stroke("#F6E2B3", 14)) + ellipse(100, 104, 120, 24, "none",
                                                                               stroke("#B8925A", 4))
        return c, m
    if level == 9:  # jupiter: bands and the red spot
        c = "#E0A36A"
        colours = ["#F6DDB8", "#C77B4A", "#F3D2A6", "#B36A3C", "#F6DDB8"]
        m = ""
        for i, col in enumerate(colours):
            y = 28 + i * 36
            m += path("M0 %g Q100 %g 200 %g L200 %g Q100 %g 0 %gZ" % (y, y - 8, y, y + 18, y + 10, y + 18), col, alpha(0.9))
        m += ellipse(130, 128, 24, 14, "#C0392B") + ellipse(130, 128, 14, 7, "#E57356")
        return c, m
    c = "#FFC531"  # sun: flames round a smiling face
    m = ""
    for i in range(16):
        a = math.radians(i * 22.5)
        m += polygon([(100 + 100 * math.cos(a), 100 + 100 * math.sin(a)),
                      (100 + 80 * math.cos(a + 0.2), 100 + 80 * math.sin(a + 0.2)),
                      (100 + 80 * math.cos(a - 0.2), 100 + 80 * math.sin(a - 0.2))], "#FF8F00", alpha(0.8))
    m += circle(100, 100, 76, "#FFD54F") + face(100, 100, 120, eye="#8D4B00", blush="#FF7043")
    return c, m


# ---- candy ----

def candy(level):
    if level == 0:  # gumdrop: sugar grains
        c = "#FF6FA8"
        m = "".join(circle(30 + (i * 47) % 140, 30 + (i * 71) % 140, 3, "#FFFFFF", alpha(0.75)) for i in range(26))
        return c, m
    if level == 1:  # jelly: a wobble shine
        c = "#4CD964"
        m = path("M30 120 Q100 170 170 120", "none", stroke(light(c, 0.5), 12, opacity=0.6))
        m += path("M45 70 Q100 40 155 70", "none", stroke(light(c, 0.6), 8, opacity=0.5))
        return c, m
    if level == 2:  # bubble gum: a swirl
        c = "#FF8FD8"
        m = path("M100 100 m-10 0 a10 10 0 1 1 20 0 a22 22 0 1 1 -44 0 a34 34 0 1 1 68 0 a46 46 0 1 1 -92 0 "
                 "a58 58 0 1 1 116 0", "none", stroke(light(c, 0.5), 9))
        return c, m
    if level == 3:  # toffee: a wrapper with twisted ends
        c = "#C98B3C"
        m = rounded_rect(40, 62, 120, 76, 34, "#F2C14E") + path("M40 100 L6 72 L14 100 L6 128Z", "#F2C14E") + \
            path("M160 100 L194 72 L186 100 L194 128Z", "#F2C14E")
        m += "".join(path("M%g 66 L%g 134" % (x, x - 16), "none", stroke("#E0A43A", 6)) for x in (70, 100, 130))
        return c, m
    if level == 4:  # peppermint: red swirl wedges
        c = "#FFFFFF"
        m = ""
        for i in range(8):
            a0 = math.radians(i * 45)
            a1 = math.radians(i * 45 + 24)
            m += path("M100 100 Q%g %g %g %g L%g %gZ" % (100 + 60 * math.cos(a0 - 0.3), 100 + 60 * math.sin(a0 - 0.3),
                                                        100 + 100 * math.cos(a0), 100 + 100 * math.sin(a0),
                                                        100 + 100 * math.cos(a1), 100 + 100 * math.sin(a1)), "#E53935")
        m += circle(100, 100, 14, "#E53935")
        return c, m
    if level == 5:  # truffle: chocolate with a drizzle
        c = "#6B3E26"
        m = path("M20 80 Q50 60 70 85 T120 80 T180 85", "none", stroke("#F3E0C8", 7))
        m += path("M30 110 Q60 95 80 115 T130 110 T175 118", "none", stroke("#F3E0C8", 5, opacity=0.8))
        m += dots([(70, 140), (110, 150), (140, 135)], 4, "#F7B2C4")
        return c, m
    if level == 6:  # macaron: two shells and the cream
        c = "#B58BE8"
        m = rounded_rect(0, 88, 200, 28, 14, "#FFF1E0") + path("M0 86 Q100 100 200 86", "none",
                                                                stroke(dark(c, 0.2), 4))
        m += path("M0 118 Q100 104 200 118", "none", stroke(dark(c, 0.2), 4))
        m += "".join(circle(20 + i * 20, 120 + (i % 2) * 3, 4, light(c, 0.2)) for i in range(9))
        return c, m
    if level == 7:  # donut: pink icing, sprinkles, the hole
        c = "#E3A35C"
        m = path("M100 22 Q150 20 170 56 Q188 80 170 120 Q160 160 120 168 Q80 176 50 150 Q20 130 28 92 Q34 40 100 22Z",
                 "#FF7EB6") + circle(100, 100, 28, dark(c, 0.45)) + circle(100, 100, 22, "#3B2416")
        colours = ["#FFFFFF", "#4FC3F7", "#FFEB3B", "#66BB6A", "#7E57C2"]
        for i in range(18):
            a = math.radians(i * 20 + 7)
            r = 48 + (i % 3) * 12
            x, y = 100 + r * math.cos(a), 100 + r * math.sin(a)
            m += path("M%g %g l%g %g" % (x - 5, y, 10 * math.cos(a * 3), 10 * math.sin(a * 3)), "none",
                      stroke(colours[i % 5], 5))
        return c, m
    if level == 8:  # lollipop: a rainbow spiral
        c = "#FF5252"
        colours = ["#FFEB3B", "#4CAF50", "#2196F3", "#9C27B0", "#FFFFFF"]
        m = ""
        for i, col in enumerate(colours):
            m += path("M100 100 m%g 0 a%g %g 0 1 1 %g 0" % (-(i + 1) * 16, (i + 1) * 16, (i + 1) * 16, (i + 1) * 32),
                      "none", stroke(col, 9))
        return c, m
    if level == 9:  # cupcake: frosting swirls and a cherry
        c = "#F8BBD0"
        m = circle(100, 100, 72, "#FCE4EC") + circle(100, 100, 50, "#F8BBD0") + circle(100, 100, 30, "#FCE4EC")
        m += "".join(circle(x, y, 4, col) for (x, y), col in zip(ring_points(100, 100, 62, 12),
                                                                 ["#4FC3F7", "#FFEB3B", "#81C784"] * 4))
        m += circle(100, 96, 16, "#D50000") + circle(95, 90, 5, "#FFFFFF", alpha(0.7)) + \
            path("M104 82 Q112 66 124 62", "none", stroke("#4E342E", 4))
        return c, m
    c = "#FFF3E0"  # cake: icing drips, candles, strawberries
    m = circle(100, 100, 80, "#F48FB1")
    for x, y in ring_points(100, 100, 80, 14):
        m += circle(x, y, 12, "#F48FB1")
    m += circle(100, 100, 64, "#FFFDF7")
    for x, y in ring_points(100, 100, 46, 6, 30):
        m += path("M%g %g q-10 -14 0 -24 q10 10 0 24Z" % (x, y + 10), "#E53935") + circle(x - 2, y, 1.5, "#FFF59D")
    for x, y in ring_points(100, 100, 18, 3, -90):
        m += rounded_rect(x - 4, y - 18, 8, 24, 3, "#4FC3F7") + path("M%g %g q-6 -8 0 -16 q6 8 0 16Z" % (x, y - 18),
                                                                      "#FFB300")
    return c, m


# ---- animals ----

def animal(level):
    if level == 0:  # mouse
        c = "#B0BEC5"
        m = circle(40, 40, 36, dark(c, 0.1)) + circle(40, 40, 22, "#F8BBD0") + circle(160, 40, 36, dark(c, 0.1)) + \
            circle(160, 40, 22, "#F8BBD0")
        m += face(100, 112, 130) + ellipse(100, 130, 9, 7, "#EC407A")
        m += "".join(path("M%g 128 L%g %g" % (100 + s * 18, 100 + s * 62, 122 + d), "none", stroke("#546E7A", 2.5))
                     for s in (-1, 1) for d in (-6, 6))
        return c, m
    if level == 1:  # chick
        c = "#FFE04D"
        m = path("M92 14 Q100 -6 108 14 Q118 2 116 24", "#FFB300") + face(100, 96, 130)
        m += polygon([(86, 118), (114, 118), (100, 136)], "#FF8F00") + polygon([(86, 118), (114, 118), (100, 106)],
                                                                               "#FFA726")
        return c, m
    if level == 2:  # rabbit
        c = "#F5F0F5"
        m = ellipse(68, 30, 18, 46, "#E8DDE8") + ellipse(68, 32, 9, 34, "#F8BBD0") + ellipse(132, 30, 18, 46, "#E8DDE8") + \
            ellipse(132, 32, 9, 34, "#F8BBD0")
        m += face(100, 116, 130) + polygon([(93, 124), (107, 124), (100, 132)], "#F06292")
        m += rounded_rect(92, 146, 16, 14, 3, "#FFFFFF", stroke("#CFC3CF", 2))
        return c, m
    if level == 3:  # cat
        c = "#FFA040"
        m = polygon([(24, 76), (34, 8), (82, 40)], dark(c, 0.12)) + polygon([(38, 60), (42, 26), (68, 44)], "#FFCDD2")
        m += polygon([(176, 76), (166, 8), (118, 40)], dark(c, 0.12)) + polygon([(162, 60), (158, 26), (132, 44)],
                                                                                "#FFCDD2")
        m += "".join(path("M%g %g L%g %g" % (100 + s * 36, 110 + d, 100 + s * 22, 106 + d), "none", stroke(dark(c, 0.3), 6))
                     for s in (-1, 1) for d in (-40, -28))
        m += face(100, 110, 130, mouth="cat") + polygon([(94, 118), (106, 118), (100, 125)], "#E57373")
        m += "".join(path("M%g 124 L%g %g" % (100 + s * 16, 100 + s * 64, 120 + d), "none", stroke("#5D4037", 2.5))
                     for s in (-1, 1) for d in (-6, 6))
        return c, m
    if level == 4:  # fox
        c = "#F4662F"
        m = polygon([(20, 70), (30, 4), (84, 36)], c) + polygon([(36, 58), (38, 22), (66, 40)], "#3E2723")
        m += polygon([(180, 70), (170, 4), (116, 36)], c) + polygon([(164, 58), (162, 22), (134, 40)], "#3E2723")
        m += path("M0 96 Q60 100 100 170 Q140 100 200 96 L200 200 L0 200Z", "#FFF8F0")
        m += face(100, 104, 130) + ellipse(100, 132, 10, 7, "#3E2723")
        return c, m
    if level == 5:  # dog
        c = "#C68B59"
        m = ellipse(100, 132, 50, 38, "#F3DCC2") + face(100, 100, 130, mouth="open")
        m += path("M10 40 Q20 10 56 28 Q50 80 30 110 Q6 90 10 40Z", dark(c, 0.35))
        m += path("M190 40 Q180 10 144 28 Q150 80 170 110 Q194 90 190 40Z", dark(c, 0.35))
        m += ellipse(100, 112, 13, 9, "#3E2723") + ellipse(140, 70, 18, 14, dark(c, 0.2), alpha(0.5))
        return c, m
    if level == 6:  # panda
        c = "#FAFAFA"
        m = circle(38, 32, 28, "#263238") + circle(162, 32, 28, "#263238")
        m += ellipse(70, 94, 24, 30, "#263238", ' transform="rotate(30 70 94)"') + \
            ellipse(130, 94, 24, 30, "#263238", ' transform="rotate(-30 130 94)"')
        m += face(100, 100, 130, eye="#263238") + ellipse(100, 128, 12, 8, "#263238")
        m += circle(74, 88, 10, "#FFFFFF") + circle(126, 88, 10, "#FFFFFF") + circle(75, 90, 6, "#111111") + \
            circle(125, 90, 6, "#111111")
        return c, m
    if level == 7:  # lion: the mane
        c = "#F6B93B"
        m = ""
        for x, y in ring_points(100, 100, 84, 16):
            m += circle(x, y, 22, "#C0641E")
        m += circle(100, 100, 66, c) + face(100, 100, 120, mouth="cat") + polygon([(92, 112), (108, 112), (100, 122)],
                                                                                 "#6D3A1A")
        m += circle(44, 58, 12, "#E59A2E") + circle(156, 58, 12, "#E59A2E")
        return c, m
    if level == 8:  # bear
        c = "#8D5B3D"
        m = circle(34, 36, 28, dark(c, 0.1)) + circle(34, 36, 14, "#D7A57C") + circle(166, 36, 28, dark(c, 0.1)) + \
            circle(166, 36, 14, "#D7A57C")
        m += ellipse(100, 132, 42, 32, "#D7A57C") + face(100, 100, 130, eye="#1B0F08") + ellipse(100, 118, 14, 10, "#1B0F08")
        return c, m
    if level == 9:  # hippo
        c = "#9E8FC4"
        m = circle(44, 28, 18, dark(c, 0.15)) + circle(156, 28, 18, dark(c, 0.15))
        m += ellipse(100, 138, 76, 48, light(c, 0.25)) + ellipse(72, 128, 9, 7, dark(c, 0.45)) + \
            ellipse(128, 128, 9, 7, dark(c, 0.45))
        m += face(100, 78, 110, mouth="none") + rounded_rect(84, 168, 12, 14, 3, "#FFFFFF") + \
            rounded_rect(104, 168, 12, 14, 3, "#FFFFFF")
        return c, m
    c = "#90A4C0"  # elephant: ears, trunk
    m = ellipse(26, 96, 40, 62, dark(c, 0.12)) + ellipse(26, 96, 26, 44, "#F3C6D4") + ellipse(174, 96, 40, 62,
                                                                                           dark(c, 0.12))
    m += ellipse(174, 96, 26, 44, "#F3C6D4") + face(100, 80, 110, mouth="none")
    m += path("M86 100 Q84 150 100 170 Q116 186 132 172", "none", stroke(dark(c, 0.1), 26)) + \
        path("M86 100 Q84 150 100 170 Q116 186 132 172", "none", stroke(c, 18))
    m += "".join(path("M%g %g q6 2 12 0" % (88 + i * 2, 130 + i * 14), "none", stroke(dark(c, 0.3), 2.5)) for i in range(3))
    return c, m


# ---- xmas (4 frames) ----

XMAS_GLINTS = [(150, 52), (60, 150), (160, 140), (48, 60)]


def xmas(level, frame):
    backs = ["#D32F2F", "#1E88E5", "#2E7D32", "#C62828", "#7B1FA2", "#29B6F6", "#388E3C", "#8D6E63", "#1B5E20",
             "#E53935", "#283593"]
    c = backs[level]
    m = ""
    if level == 0:  # bell
        m = path("M100 40 Q140 42 142 100 L150 132 L50 132 L58 100 Q60 42 100 40Z", "#FFC107", stroke("#B77F00", 4))
        m += circle(100, 142, 12, "#FFB300") + path("M84 34 Q100 20 116 34", "none", stroke("#E53935", 8))
    elif level == 1:  # bauble pattern
        m = rounded_rect(86, 14, 28, 16, 4, "#FFD54F") + path("M20 90 Q100 120 180 90", "none", stroke("#FFFFFF", 10))
        m += path("M20 120 Q100 150 180 120", "none", stroke("#FFD54F", 8)) + "".join(
            polygon(star_points(x, 70, 9, 4), "#FFFFFF") for x in (60, 100, 140))
    elif level == 2:  # candy cane
        m = path("M80 170 L80 70 Q80 36 110 36 Q140 36 140 66", "none", stroke("#FFFFFF", 26, cap="round"))
        for i in range(6):
            m += path("M68 %g L92 %g" % (160 - i * 20, 150 - i * 20), "none", stroke("#E53935", 8))
        m += path("M112 30 L110 48 M134 44 L124 56", "none", stroke("#E53935", 8))
    elif level == 3:  # stocking
        m = path("M76 30 L124 30 L124 110 Q150 112 150 140 Q150 168 118 168 L86 168 Q64 164 72 136 L76 110Z",
                 "#FFFFFF", stroke("#B71C1C", 3))
        m += path("M80 58 L120 58 L120 108 Q144 112 144 140 Q144 162 118 162 L88 162 Q72 160 78 136 L80 108Z", "#E53935")
        m += rounded_rect(70, 26, 60, 26, 10, "#FFFFFF")
    elif level == 4:  # gift
        m = rounded_rect(44, 70, 112, 92, 8, "#FFCA28") + rounded_rect(36, 56, 128, 26, 6, "#FFD54F")
        m += path("M100 56 L100 162", "none", stroke("#E53935", 16)) + path("M100 60 Q70 20 62 50 Q70 62 100 60 Q130 62 138 50 Q130 20 100 60Z", "#E53935")
    elif level == 5:  # snowman
        m = circle(100, 132, 48, "#FFFFFF") + circle(100, 70, 36, "#FFFFFF") + face(100, 70, 76, mouth="smile")
        m += polygon([(100, 76), (124, 82), (100, 86)], "#FF7043") + rounded_rect(66, 28, 68, 10, 4, "#263238") + \
            rounded_rect(78, 2, 44, 30, 4, "#263238")
        m += circle(100, 122, 5, "#263238") + circle(100, 142, 5, "#263238")
    elif level == 6:  # wreath
        for x, y in ring_points(100, 100, 58, 18):
            m += circle(x, y, 22, "#43A047") + circle(x - 5, y - 5, 10, "#66BB6A")
        for x, y in ring_points(100, 100, 58, 6, 15):
            m += circle(x, y, 8, "#E53935")
        m += path("M82 160 L100 146 L118 160 L112 178 L100 166 L88 178Z", "#E53935")
    elif level == 7:  # reindeer
        m = path("M70 60 Q50 20 30 24 M60 44 Q44 40 40 30 M130 60 Q150 20 170 24 M140 44 Q156 40 160 30", "none",
                 stroke("#6D4C41", 9))
        m += ellipse(100, 108, 56, 62, "#A1887F") + ellipse(100, 138, 34, 26, "#D7CCC8") + face(100, 100, 100)
        m += circle(100, 130, 13, "#E53935") + circle(96, 126, 4, "#FFFFFF", alpha(0.7))
    elif level == 8:  # tree
        m = polygon([(100, 20), (150, 90), (126, 90), (164, 150), (36, 150), (74, 90), (50, 90)], "#43A047")
        m += rounded_rect(88, 150, 24, 24, 3, "#795548") + polygon(star_points(100, 22, 16, 7), "#FFD54F")
        m += "".join(circle(x, y, 6, col) for (x, y), col in zip([(86, 74), (116, 100), (80, 124), (124, 136), (104, 60)],
                                                                 ["#E53935", "#FFEB3B", "#29B6F6", "#E53935", "#FFFFFF"]))
    elif level == 9:  # santa
        m = path("M40 80 Q60 10 130 30 Q170 40 176 90Z", "#E53935") + circle(176, 92, 14, "#FFFFFF")
        m += rounded_rect(34, 76, 132, 22, 11, "#FFFFFF") + ellipse(100, 112, 50, 28, "#FFCCBC")
        m += path("M48 118 Q100 200 152 118 Q140 150 100 150 Q60 150 48 118Z", "#FFFFFF") + face(100, 106, 90)
        m += ellipse(100, 130, 18, 7, "#FFFFFF")
    else:  # star
        m = polygon(star_points(100, 104, 86, 36), "#FFD54F", stroke("#F9A825", 5)) + face(100, 108, 80)
    glints = "".join(sparkle(x, y, 12 if i == frame else 6, "#FFFFFF", 0.95 if i == frame else 0.5)
                     for i, (x, y) in enumerate(XMAS_GLINTS))
    # The frames twinkle: one glint at a time flares, and a snowy rim turns.
    snow = "".join(circle(100 + 88 * math.cos(math.radians(a + frame * 12)), 100 + 88 * math.sin(math.radians(a + frame * 12)),
                          3, "#FFFFFF", alpha(0.7)) for a in range(0, 360, 30))
    return c, m + snow + glints


# ---- vorla (6 frames): the slime characters ----

def vorla(level, frame):
    hues = ["#8BC34A", "#26C6DA", "#FF7043", "#AB47BC", "#FFCA28", "#EF5350", "#5C6BC0", "#66BB6A", "#EC407A",
            "#29B6F6", "#FFA726"]
    c = hues[level]
    blink = [1.0, 1.0, 1.0, 0.5, 0.1, 0.6][frame]
    bob = [0, -2, -4, -4, -2, 0][frame]
    m = ""
    # Horns, antennae and spots grow with the level.
    if level >= 3:
        for s in (-1, 1):
            m += path("M%g %g Q%g %g %g %g" % (100 + s * 30, 40 + bob, 100 + s * 44, 10, 100 + s * 58, 16), "none",
                      stroke(dark(c, 0.3), 6))
            m += circle(100 + s * 58, 16, 8, light(c, 0.5))
    if level >= 6:
        m += "".join(circle(x, y, r, light(c, 0.35), alpha(0.8)) for x, y, r in ((48, 130, 10), (150, 60, 8), (158, 140, 12)))
    if level >= 9:
        m += polygon(star_points(100, 26 + bob, 16, 7), "#FFEB3B", stroke("#F9A825", 3))
    eyes = 1 if level in (2, 5) else 2
    cy = 100 + bob
    if eyes == 1:
        m += circle(100, cy - 8, 28, "#FFFFFF") + ellipse(100, cy - 6, 14, 16 * blink, "#1A1A2E") + \
            circle(94, cy - 14 * blink, 5, "#FFFFFF")
        m += path("M82 %g Q100 %g 118 %g" % (cy + 32, cy + 46, cy + 32), "none", stroke("#1A1A2E", 5))
    else:
        m += face(100, cy, 150, eye="#1A1A2E", mouth="open" if level % 2 else "smile", blush="#FF8FAB",
                  eyes_open=blink, spread=0.95)
    return c, m


STYLES = {
    "Fruit": fruit,
    "Ball": sport,
    "Planet": planet,
    "Candy": candy,
    "Animal": animal,
}


def make():
    for name, draw in STYLES.items():
        for level in range(11):
            c, motif = draw(level)
            write("Ball/%s/%d.svg" % (name, level), ball_svg(c, motif))
    for level in range(11):
        for frame in range(4):
            c, motif = xmas(level, frame)
            write("Ball/Xmas/%d/%d.svg" % (level, frame), ball_svg(c, motif))
        # The style's still icon is its first frame.
        c, motif = xmas(level, 0)
        write("Ball/Xmas/%d.svg" % level, ball_svg(c, motif))
        for frame in range(6):
            c, motif = vorla(level, frame)
            write("Ball/Vorla/%d/%d.svg" % (level, frame), ball_svg(c, motif, gloss=0.35))
        c, motif = vorla(level, 0)
        write("Ball/Vorla/%d.svg" % level, ball_svg(c, motif, gloss=0.35))
