"""Icons: items, rewards, boosters, league cups and the screens' own (toolbar, settings, features). Each is
drawn on a 128 x 128 square, outlined dark so it reads on light panels and dark bars alike."""
import math

from common import (alpha, circle, dark, ellipse, light, linear, path, polygon, radial, rounded_rect, sparkle,
                    star_points, stroke, svg, write)

S = 128.0
INK = "#3A2A1C"


def icon(body, defs=""):
    # An icon keeps its shape in a box of any other (drawn whole, centred).
    return svg(S, S, body, defs, aspect="xMidYMid meet")


def outlined(shape_fn, fill, ink=INK, width=6):
    """The shape twice: a dark outline under it, then its fill."""
    return shape_fn(ink, stroke(ink, width)) + shape_fn(fill, "")


# ---- money and items ----

def coin_body(cx=64, cy=64, r=54, emblem=True, idx=""):
    defs = radial("coin%s" % idx, [(0, "#FFF2A8"), (0.55, "#FFCC33"), (1, "#E09400")], cx=0.4, cy=0.35, r=0.7)
    body = circle(cx, cy + 4, r, "#B36B00") + circle(cx, cy, r, "url(#coin%s)" % idx)
    body += circle(cx, cy, r * 0.74, "none", stroke("#E8A317", r * 0.08))
    if emblem:
        body += polygon(star_points(cx, cy + 1, r * 0.46, r * 0.2), "#FFF4C2", stroke("#D18A00", r * 0.05))
    body += ellipse(cx - r * 0.38, cy - r * 0.48, r * 0.3, r * 0.14, "#FFFFFF", alpha(0.7) +
                    ' transform="rotate(-30 %g %g)"' % (cx - r * 0.38, cy - r * 0.48))
    body += circle(cx, cy, r, "none", stroke("#9A5B00", r * 0.07))
    return defs, body


def coin():
    defs, body = coin_body()
    return icon(body, defs)



def gem():
    top = [(24, 48), (44, 22), (84, 22), (104, 48)]
    body = polygon([(24, 48), (44, 22), (84, 22), (104, 48), (64, 112)], "#0D5C8C", stroke("#0D3E60", 7))
    body += polygon([(24, 48), (104, 48), (64, 112)], "#1E9BE0") + polygon(top, "#7FD6FF")
    body += polygon([(44, 48), (64, 22), (84, 48), (64, 112)], "#46B8F2", alpha(0.8))
    body += polygon([(44, 22), (54, 48), (34, 48)], "#FFFFFF", alpha(0.6)) + sparkle(96, 26, 10)
    return icon(body)


def energy():
    defs = radial("e", [(0, "#C8F7A6"), (1, "#4CAF50")])
    body = circle(64, 66, 54, "#2E7D32") + circle(64, 62, 54, "url(#e)")
    body += polygon([(72, 14), (34, 72), (60, 72), (52, 114), (94, 52), (68, 52)], "#FFEB3B", stroke("#8D6E00", 5))
    return icon(body, defs)


def trophy_shape(main, light_c, dark_c, gemc=None):
    body = path("M30 26 Q8 26 12 50 Q16 70 40 72", "none", stroke(dark_c, 9)) + \
        path("M98 26 Q120 26 116 50 Q112 70 88 72", "none", stroke(dark_c, 9))
    body += path("M28 18 L100 18 L96 58 Q92 86 64 90 Q36 86 32 58Z", main, stroke(dark_c, 6))
    body += path("M40 26 L52 26 L50 70 Q42 64 40 50Z", light_c, alpha(0.7))
    body += rounded_rect(54, 88, 20, 14, 3, dark_c) + rounded_rect(36, 100, 56, 18, 6, main, stroke(dark_c, 5))
    if gemc:
        body += polygon([(64, 36), (76, 48), (64, 62), (52, 48)], gemc, stroke(dark(gemc, 0.4), 3))
    else:
        body += polygon(star_points(64, 48, 16, 7), light_c, stroke(dark_c, 3))
    return body


def trophy():
    return icon(trophy_shape("#FFC83D", "#FFF2A8", "#A86A00"))


CUPS = {
    "cup_bronze": ("#D08A52", "#F3C9A2", "#7A4420", None),
    "cup_silver": ("#C3CCD6", "#F5F8FB", "#66727E", None),
    "cup_gold": ("#FFC83D", "#FFF2A8", "#A86A00", None),
    "cup_platinum": ("#8FE3EA", "#E6FBFD", "#2D8C95", "#FFFFFF"),
    "cup_ruby": ("#F06277", "#FFD1D9", "#8E1F33", "#FF1744"),
    "cup_legend": ("#B07CF0", "#EBDDFF", "#54288E", "#FFD54F"),
}


def cup(name):
    main, light_c, dark_c, gemc = CUPS[name]
    wings = ""
    if gemc:
        wings = polygon(star_points(64, 12, 12, 5), "#FFD54F", stroke("#A86A00", 3))
    return icon(trophy_shape(main, light_c, dark_c, gemc) + wings)


def lightbulb():
    body = circle(64, 54, 38, INK) + circle(64, 54, 34, "#FFE066")
    body += rounded_rect(48, 84, 32, 24, 6, "#9E9E9E", stroke("#5F5F5F", 4)) + path("M50 94 L78 94", "none",
                                                                                 stroke("#5F5F5F", 3))
    body += path("M52 62 Q64 44 76 62", "none", stroke("#F59F00", 5)) + ellipse(50, 40, 9, 14, "#FFFFFF", alpha(0.7))
    for a in (-150, -110, -70, -30):
        x, y = 64 + 50 * math.cos(math.radians(a)), 54 + 50 * math.sin(math.radians(a))
        body += path("M%g %g L%g %g" % (x, y, 64 + 60 * math.cos(math.radians(a)), 54 + 60 * math.sin(math.radians(a))),
                     "none", stroke("#FFB300", 6))
    return icon(body)


def helicopter():
    body = path("M16 24 L112 24", "none", stroke(INK, 8)) + rounded_rect(60, 24, 8, 18, 2, INK)
    body += path("M24 66 Q24 40 60 40 L80 40 Q104 40 104 68 Q104 92 76 92 L50 92 Q24 92 24 66Z", "#2E8BE6",
                 stroke(INK, 6))
    body += path("M70 48 Q94 48 96 66 L70 66Z", "#BFE6FF") + path("M100 64 L124 56 L124 72Z", "#2E8BE6", stroke(INK, 4))
    body += path("M38 104 L94 104 M48 92 L44 104 M80 92 L84 104", "none", stroke(INK, 6))
    return icon(body)


def star_icon(fill="#FFD84D", ink="#B07A00"):
    body = polygon(star_points(64, 68, 58, 26), ink) + polygon(star_points(64, 64, 54, 24), fill)
    body += polygon(star_points(64, 64, 30, 13), light(fill, 0.5), alpha(0.7)) + sparkle(100, 22, 10)
    return icon(body)


def ticket():
    body = path("M10 34 L118 34 L118 52 Q106 52 106 64 Q106 76 118 76 L118 94 L10 94 L10 76 Q22 76 22 64 Q22 52 10 52Z",
                "#E5483B", stroke("#8E1F16", 6))
    body += path("M40 40 L40 88", "none", stroke("#FFFFFF", 3) + ' stroke-dasharray="6 6"')
    body += polygon(star_points(78, 64, 18, 8), "#FFD54F", stroke("#A86A00", 3))
    return icon(body)






# ---- the boosters: one badge each, the same on the bar, the popup, the shop and a reward ----

def booster_badge(colour, glyph_body, idx):
    """A round badge in the booster's colour with a white ring and its white glyph: it reads on the bar's
    coloured buttons and on light panels alike."""
    defs = radial("b%s" % idx, [(0, light(colour, 0.35)), (0.7, colour), (1, dark(colour, 0.2))])
    body = circle(64, 68, 56, dark(colour, 0.45)) + circle(64, 64, 56, "url(#b%s)" % idx)
    body += circle(64, 64, 50, "none", stroke("#FFFFFF", 5, opacity=0.9))
    body += ellipse(44, 34, 18, 9, "#FFFFFF", alpha(0.35) + ' transform="rotate(-30 44 34)"')
    body += circle(64, 64, 56, "none", stroke(dark(colour, 0.5), 4))
    return icon(body + glyph_body, defs)


def white(d, width):
    """A white stroke with a soft dark edge under it."""
    return path(d, "none", stroke("#000000", width + 5, opacity=0.22)) + path(d, "none", stroke("#FFFFFF", width))


def booster_destroy_ball():
    glyph = circle(60, 72, 26, "#000000", alpha(0.22)) + circle(60, 70, 26, "#FFFFFF")
    glyph += rounded_rect(70, 34, 16, 14, 3, "#FFFFFF", ' transform="rotate(40 78 41)"')
    glyph += path("M82 34 Q90 24 98 27", "none", stroke("#FFFFFF", 5))
    glyph += polygon(star_points(100, 25, 11, 4.5, 8), "#FFD54F") + circle(100, 25, 3.5, "#FFF8E1")
    glyph += ellipse(50, 62, 7, 4, "#E5483B", alpha(0.35) + ' transform="rotate(-40 50 62)"')
    return booster_badge("#E5483B", glyph, "destroy")


def booster_level_up():
    return booster_badge("#43B649", white("M64 98 L64 34 M40 56 L64 30 L88 56", 13), "level")


def booster_reroll():
    glyph = white("M28 48 L44 48 Q58 48 64 64 Q70 80 84 80 L94 80", 8) + white("M28 80 L44 80 Q58 80 64 64 Q70 48 84 48 L94 48", 8)
    glyph += polygon([(90, 38), (104, 48), (90, 58)], "#FFFFFF") + polygon([(90, 70), (104, 80), (90, 90)], "#FFFFFF")
    return booster_badge("#2E8BE6", glyph, "reroll")


def booster_biggest_pop():
    glyph = circle(64, 68, 22, "#000000", alpha(0.22)) + circle(64, 66, 22, "#FFFFFF")
    glyph += circle(56, 58, 6, "#9B59D0", alpha(0.3))
    for a in range(0, 360, 45):
        x0, y0 = 64 + 30 * math.cos(math.radians(a)), 66 + 30 * math.sin(math.radians(a))
        x1, y1 = 64 + 40 * math.cos(math.radians(a)), 66 + 40 * math.sin(math.radians(a))
        glyph += path("M%g %g L%g %g" % (x0, y0, x1, y1), "none", stroke("#FFFFFF", 6))
    return booster_badge("#9B59D0", glyph, "pop")


def booster_change():
    glyph = white("M32 50 L92 50 M78 36 L94 50 L78 64", 9) + white("M96 80 L36 80 M50 66 L34 80 L50 94", 9)
    return booster_badge("#8D96A8", glyph, "change")


def booster_clear_blocks():
    """The block-puzzle mode's clear booster: a bomb over a row of blocks."""
    glyph = rounded_rect(22, 84, 84, 20, 5, "#FFFFFF", alpha(0.55))
    glyph += circle(58, 66, 24, "#000000", alpha(0.22)) + circle(58, 64, 24, "#FFFFFF")
    glyph += path("M74 46 Q84 32 94 36", "none", stroke("#FFFFFF", 5))
    glyph += polygon(star_points(96, 34, 11, 4.5, 8), "#FFD54F") + circle(96, 34, 3.5, "#FFF8E1")
    return booster_badge("#E07A1F", glyph, "clear")


def booster_split_blocks():
    """The block-puzzle mode's split booster: one long block parting in two."""
    glyph = rounded_rect(18, 50, 40, 28, 6, "#FFFFFF") + rounded_rect(70, 50, 40, 28, 6, "#FFFFFF")
    glyph += white("M64 30 L64 98", 6)
    return booster_badge("#1FA7A0", glyph, "split")


def remove_ads():
    body = rounded_rect(14, 30, 100, 68, 14, "#FFFFFF", stroke(INK, 6))
    # "AD" drawn with strokes: no text in the art.
    body += path("M30 84 L42 44 L54 84 M35 70 L49 70", "none", stroke("#2E8BE6", 8))
    body += path("M66 44 L66 84 L76 84 Q96 84 96 64 Q96 44 76 44Z", "none", stroke("#2E8BE6", 8))
    body += circle(64, 64, 56, "none", stroke("#E5483B", 10)) + path("M26 26 L102 102", "none", stroke("#E5483B", 10))
    return icon(body)


def picture_frame():
    body = rounded_rect(10, 18, 108, 92, 10, "#8D5B3D", stroke(INK, 5)) + rounded_rect(20, 28, 88, 72, 4, "#6EC6FF")
    body += path("M20 100 L50 62 L70 84 L84 70 L108 100Z", "#43A047") + circle(88, 46, 10, "#FFEB3B")
    return icon(body)


def ball_icon():
    defs = radial("p", [(0, "#FFD1E3"), (0.6, "#F78FB3"), (1, "#B94A78")])
    body = circle(64, 64, 54, "url(#p)") + circle(64, 64, 54, "none", stroke("#8E2F5A", 6))
    body += ellipse(44, 42, 16, 9, "#FFFFFF", alpha(0.6) + ' transform="rotate(-35 44 42)"')
    body += polygon(star_points(64, 68, 22, 10), "#FFFFFF", alpha(0.85))
    return icon(body, defs)



# ---- the screens' icons (white on their coloured buttons) ----

W = "#FFFFFF"


def glyph(body):
    """A white glyph with a soft dark edge, for coloured buttons."""
    return icon(body)


def edge(d, width=8, fill="none"):
    """The stroke path twice: a dark halo then white."""
    return path(d, fill if fill == "none" else "#00000033", stroke("#000000", width + 6, opacity=0.25)) + \
        path(d, fill, stroke(W, width))


def home():
    d = "M18 62 L64 22 L110 62 M32 52 L32 106 L96 106 L96 52"
    return glyph(edge(d, 10) + rounded_rect(54, 72, 20, 34, 4, W))


def shop():
    body = edge("M14 26 L30 26 L42 82 L100 82 L112 40 L36 40", 9)
    body += circle(48, 102, 9, W) + circle(94, 102, 9, W)
    return glyph(body)


def modes():
    body = rounded_rect(14, 38, 100, 58, 26, "#000000", alpha(0.25)) + rounded_rect(14, 34, 100, 58, 26, W)
    body += path("M40 50 L40 76 M27 63 L53 63", "none", stroke("#2E8BE6", 8)) + circle(84, 56, 7, "#E5483B") + \
        circle(98, 70, 7, "#43B649")
    return glyph(body)


def settings():
    teeth = []
    for i in range(16):
        a = math.radians(i * 22.5)
        r = 54 if i % 2 == 0 else 40
        teeth.append((64 + r * math.cos(a), 64 + r * math.sin(a)))
    body = polygon([(x, y + 4) for x, y in teeth], "#000000", alpha(0.25) + stroke("#000000", 8, opacity=0.2))
    body += polygon(teeth, W, stroke(W, 8)) + circle(64, 64, 16, "#5F6B8A")
    return glyph(body)


def sound(on=True):
    body = edge("M20 50 L40 50 L64 28 L64 100 L40 78 L20 78Z", 6, W)
    if on:
        body += edge("M80 46 Q92 64 80 82", 8) + edge("M92 34 Q114 64 92 94", 8)
    else:
        body += edge("M82 46 L110 82 M110 46 L82 82", 8)
    return glyph(body)


def music(on=True):
    body = edge("M48 92 L48 26 L100 16 L100 82", 9) + circle(38, 94, 14, W) + circle(90, 84, 14, W)
    if not on:
        body += edge("M18 18 L110 110", 9)
    return glyph(body)


def vibration(on=True):
    body = rounded_rect(40, 14, 48, 100, 10, "#000000", alpha(0.25)) + rounded_rect(40, 12, 48, 100, 10, W)
    body += rounded_rect(48, 24, 32, 68, 4, "#5F6B8A") + circle(64, 102, 4, "#5F6B8A")
    if on:
        body += edge("M26 40 L18 52 L26 64 L18 76 L26 88", 6) + edge("M102 40 L110 52 L102 64 L110 76 L102 88", 6)
    else:
        body += edge("M14 14 L114 114", 9)
    return glyph(body)


def wheel_icon():
    colours = ["#E5483B", "#FFC83D", "#43B649", "#2E8BE6", "#9B6CE8", "#FF8A2A"]
    body = circle(64, 68, 56, "#000000", alpha(0.25)) + circle(64, 64, 56, W)
    for i, col in enumerate(colours):
        a0, a1 = math.radians(i * 60 - 90), math.radians(i * 60 - 30)
        body += path("M64 64 L%g %g A48 48 0 0 1 %g %gZ" % (64 + 48 * math.cos(a0), 64 + 48 * math.sin(a0),
                                                           64 + 48 * math.cos(a1), 64 + 48 * math.sin(a1)), col)
    body += circle(64, 64, 10, W) + polygon([(56, 4), (72, 4), (64, 22)], "#3A2A1C")
    return glyph(body)


def daily():
    body = rounded_rect(16, 30, 96, 84, 12, "#000000", alpha(0.25)) + rounded_rect(16, 26, 96, 84, 12, W)
    body += rounded_rect(16, 26, 96, 26, 12, "#E5483B") + rounded_rect(16, 40, 96, 12, 0, "#E5483B")
    body += rounded_rect(36, 16, 10, 22, 4, "#5F6B8A") + rounded_rect(82, 16, 10, 22, 4, "#5F6B8A")
    body += polygon(star_points(64, 80, 20, 9), "#FFC83D", stroke("#B07A00", 3))
    return glyph(body)


def missions():
    body = circle(64, 68, 54, "#000000", alpha(0.25)) + circle(64, 64, 54, W) + circle(64, 64, 38, "#E5483B") + \
        circle(64, 64, 24, W) + circle(64, 64, 11, "#E5483B")
    body += path("M64 64 L112 16", "none", stroke("#3A2A1C", 6)) + polygon([(104, 12), (118, 10), (116, 24)], "#3A2A1C")
    return glyph(body)


def leaderboard():
    body = rounded_rect(12, 64, 34, 50, 6, "#000000", alpha(0.25)) + rounded_rect(12, 60, 34, 50, 6, "#C3CCD6")
    body += rounded_rect(47, 40, 34, 70, 6, "#FFC83D") + rounded_rect(82, 74, 34, 36, 6, "#D08A52")
    body += polygon(star_points(64, 24, 14, 6), W)
    return glyph(body)


def close_glyph():
    return glyph(edge("M36 36 L92 92 M92 36 L36 92", 16))


def play_glyph():
    return glyph(path("M42 26 L100 64 L42 102Z", W, stroke(W, 12)))


def lock():
    body = path("M40 58 L40 40 Q40 16 64 16 Q88 16 88 40 L88 58", "none", stroke("#5F6B8A", 12))
    body += rounded_rect(26, 56, 76, 60, 14, "#FFC83D", stroke("#A86A00", 6)) + circle(64, 82, 9, "#A86A00") + \
        rounded_rect(60, 84, 8, 18, 3, "#A86A00")
    return icon(body)


def check():
    return glyph(edge("M24 66 L52 94 L106 36", 16))


def plus():
    return glyph(edge("M64 24 L64 104 M24 64 L104 64", 18))


def info():
    return glyph(circle(64, 30, 11, W) + edge("M64 56 L64 104", 16))


def watch():
    # A rewarded ad: a screen with a play mark.
    body = rounded_rect(14, 30, 100, 72, 16, "#000000", alpha(0.25) + ' transform="translate(0 4)"')
    body += rounded_rect(14, 30, 100, 72, 16, W) + path("M52 46 L84 66 L52 86Z", "#43B649")
    return glyph(body)


def dots():
    # More places than the list shows.
    return glyph("".join(circle(x, 64, 12, "#000000", alpha(0.22)) + circle(x, 62, 12, W) for x in (28, 64, 100)))


def question():
    # How the weekly board works.
    return glyph(edge("M44 44 Q44 22 64 22 Q86 22 86 44 Q86 58 64 66 L64 80", 14) + circle(64, 104, 10, W))


def skins():
    body = path("M40 20 L88 20 L112 40 L100 60 L90 52 L90 112 L38 112 L38 52 L28 60 L16 40Z", "#000000",
                alpha(0.25) + ' transform="translate(0 4)"')
    body += path("M40 20 L88 20 L112 40 L100 60 L90 52 L90 112 L38 112 L38 52 L28 60 L16 40Z", W)
    body += path("M52 20 Q64 34 76 20", "none", stroke("#E5483B", 6)) + circle(64, 70, 14, "#F78FB3")
    return glyph(body)


def back():
    return glyph(edge("M80 24 L40 64 L80 104", 16))


ITEMS = {
    "Database/Game Item/Icon/coin": coin,
    "Database/Game Item/Icon/gem": gem,
    "Database/Game Item/Icon/energy": energy,
    "Database/Game Item/Icon/trophy": trophy,
    "Database/Game Item/Icon/booster_hint": lightbulb,
    "Database/Game Item/Icon/booster_helicopter": helicopter,
    "Database/Game Item/Icon/daily_mission_star": star_icon,
    "Database/Game Item/Icon/spin_ticket": ticket,
    "Database/Booster/Icon/destroy_ball": booster_destroy_ball,
    "Database/Booster/Icon/level_up": booster_level_up,
    "Database/Booster/Icon/reroll": booster_reroll,
    "Database/Booster/Icon/biggest_pop": booster_biggest_pop,
    "Database/Booster/Icon/change": booster_change,
    "Database/Reward/Icon/remove_ads": remove_ads,
    "Database/Reward/Icon/background_2": picture_frame,
    "Database/Reward/Icon/ball_3": ball_icon,
    "UI/Icon/home": home,
    "UI/Icon/booster_bomb": booster_clear_blocks,
    "UI/Icon/booster_mix": booster_split_blocks,
    "UI/Icon/shop": shop,
    "UI/Icon/modes": modes,
    "UI/Icon/settings": settings,
    "UI/Icon/sound": lambda: sound(True),
    "UI/Icon/sound_off": lambda: sound(False),
    "UI/Icon/music": lambda: music(True),
    "UI/Icon/music_off": lambda: music(False),
    "UI/Icon/vibration": lambda: vibration(True),
    "UI/Icon/vibration_off": lambda: vibration(False),
    "UI/Icon/wheel": wheel_icon,
    "UI/Icon/daily": daily,
    "UI/Icon/missions": missions,
    "UI/Icon/leaderboard": leaderboard,
    "UI/Icon/skins": skins,
    "UI/Icon/close": close_glyph,
    "UI/Icon/play": play_glyph,
    "UI/Icon/lock": lock,
    "UI/Icon/check": check,
    "UI/Icon/plus": plus,
    "UI/Icon/info": info,
    "UI/Icon/watch": watch,
    "UI/Icon/dots": dots,
    "UI/Icon/question": question,
    "UI/Icon/back": back,
}


def make():
    for path_, draw in ITEMS.items():
        write(path_ + ".svg", draw())
    for name in CUPS:
        write("Database/Trophy League Rank Group/Cup Icon/%s.svg" % name, cup(name))
