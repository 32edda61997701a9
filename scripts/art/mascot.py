"""The block-puzzle mode's mascot and its small views: a round space pup in five poses (idle, dance, scare,
cry, wow) drawn at 240 x 240, the game-over star, the tutorial's hand and destination frame, the ice tip's
frame and arrow, the offer bubble and the toast's bar."""
from common import (circle, dark, ellipse, light, linear, path, polygon, radial, rounded_rect, sparkle,
                    star_points, stroke, svg, write)

FUR = "#F4B860"
BELLY = "#FFE7C2"
EAR = "#B8743A"
INK = "#2B1B12"
SUIT = "#5C7CFA"


def pup(pose):
    """The pup for `pose`: body, ears, face and arms; the pose changes the eyes, mouth and arms."""
    defs = radial("fur", [(0, light(FUR, 0.35)), (0.7, FUR), (1, dark(FUR, 0.2))])
    defs += linear("suit", [(0, light(SUIT, 0.25)), (1, dark(SUIT, 0.25))])
    b = ellipse(120, 226, 70, 10, "#000000", ' fill-opacity="0.25"')
    # The suit's body and the arms by pose.
    arms = {
        "idle": [(62, 168, 44, 196), (178, 168, 196, 196)],
        "dance": [(64, 150, 30, 96), (176, 150, 210, 96)],
        "scare": [(70, 160, 92, 120), (170, 160, 148, 120)],
        "cry": [(70, 165, 96, 136), (170, 165, 144, 136)],
        "wow": [(64, 152, 36, 110), (176, 152, 204, 110)],
    }[pose]
    for x1, y1, x2, y2 in arms:
        b += path("M%g %g L%g %g" % (x1, y1, x2, y2), "none", stroke(dark(SUIT, 0.15), 22))
        b += circle(x2, y2, 14, "url(#fur)", ' stroke="%s" stroke-width="3"' % dark(FUR, 0.35))
    b += rounded_rect(66, 150, 108, 74, 36, "url(#suit)", ' stroke="%s" stroke-width="4"' % dark(SUIT, 0.4))
    b += circle(120, 186, 12, "#FFD43B", ' stroke="%s" stroke-width="3"' % dark("#FFD43B", 0.4))
    # Head, ears, muzzle.
    droop = pose in ("cry", "scare")
    for side in (-1, 1):
        ex = 120 + side * 64
        tip_y = 118 if droop else 40
        b += path("M%g 70 Q%g %g %g %g Q%g 100 %g 104 Z" % (ex - side * 14, ex + side * 22, tip_y - 10, ex + side * 18,
                                                            tip_y + 40, ex + side * 4, ex - side * 6), EAR,
                  stroke(dark(EAR, 0.35), 3))
    b += circle(120, 98, 66, "url(#fur)", stroke(dark(FUR, 0.35), 4))
    b += ellipse(120, 122, 36, 26, BELLY)
    b += ellipse(120, 108, 11, 8, INK)
    b += sparkle(98, 56, 6, "#FFFFFF", 0.8)
    # Eyes.
    if pose == "dance":
        for ex in (94, 146):
            b += path("M%g 92 Q%g 80 %g 92" % (ex - 11, ex, ex + 11), "none", stroke(INK, 5))
    elif pose == "cry":
        for ex in (94, 146):
            b += path("M%g 86 Q%g 96 %g 86" % (ex - 11, ex, ex + 11), "none", stroke(INK, 5))
            b += path("M%g 96 Q%g 118 %g 128 Q%g 118 %g 96 Z" % (ex - 4, ex - 8, ex, ex + 8, ex + 4), "#7FD3FF",
                      ' fill-opacity="0.9"')
    else:
        r = 13 if pose in ("scare", "wow") else 10
        for ex in (94, 146):
            b += circle(ex, 88, r, "#FFFFFF", stroke(INK, 2))
            b += circle(ex + 1, 90, r * 0.55, INK)
            b += circle(ex + 3, 86, r * 0.2, "#FFFFFF")
    # Mouth.
    if pose in ("idle", "dance"):
        b += path("M106 124 Q120 %g 134 124" % (140 if pose == "dance" else 134), "none", stroke(INK, 4))
        if pose == "dance":
            b += ellipse(120, 133, 6, 5, "#FF6F91")
    elif pose == "scare":
        b += path("M104 132 L110 126 L116 132 L122 126 L128 132 L134 126", "none", stroke(INK, 4))
        b += path("M178 56 Q186 70 178 78 Q170 70 178 56 Z", "#7FD3FF")
    elif pose == "cry":
        b += path("M106 134 Q120 122 134 134", "none", stroke(INK, 4))
    else:
        b += ellipse(120, 132, 9, 11, INK)
    b += circle(78, 116, 8, "#FF6F91", ' fill-opacity="0.45"') + circle(162, 116, 8, "#FF6F91", ' fill-opacity="0.45"')
    return svg(240, 240, b, defs, aspect="xMidYMid meet")


def star():
    defs = radial("st", [(0, "#FFF6B0"), (0.6, "#FFD43B"), (1, "#F59F00")])
    body = polygon(star_points(60, 62, 54, 24), "url(#st)", stroke("#B07000", 4))
    body += sparkle(44, 40, 8, "#FFFFFF", 0.9)
    return svg(120, 120, body, defs, aspect="xMidYMid meet")


def hand():
    body = rounded_rect(40, 40, 44, 76, 20, "#FFFFFF", stroke(INK, 5))
    body += rounded_rect(48, 4, 22, 60, 11, "#FFFFFF", stroke(INK, 5))
    body += path("M40 70 Q22 60 18 76 Q26 96 42 104", "#FFFFFF", stroke(INK, 5))
    return svg(120, 140, body, aspect="xMidYMid meet")


def frame(colour, width=116, height=116):
    body = rounded_rect(4, 4, width - 8, height - 8, 22, "none", stroke(colour, 6))
    return svg(width, height, body, slices="30 30 30 30")


def arrow():
    body = polygon([(30, 60), (0, 20), (18, 20), (18, 0), (42, 0), (42, 20), (60, 20)], "#FFFFFF", stroke(INK, 3))
    return svg(60, 60, body, aspect="xMidYMid meet")


def bubble():
    body = rounded_rect(4, 4, 232, 92, 40, "#1E2A5A", ' fill-opacity="0.92"' + stroke("#9DB4FF", 4))
    return svg(240, 100, body, slices="44 44 44 44")


def bar():
    defs = linear("bar", [(0, "#8CE99A"), (1, "#2F9E44")], x2=1, y2=0)
    return svg(200, 24, rounded_rect(0, 0, 200, 24, 10, "url(#bar)"), defs, slices="10 10 10 10")


def make():
    for pose in ("idle", "dance", "scare", "cry", "wow"):
        write("Break/Mascot/%s.svg" % pose, pup(pose))
    write("Break/Mascot/star.svg", star())
    write("Break/Guide/hand.svg", hand())
    write("Break/Guide/frame.svg", frame("#FFE066"))
    write("Break/Guide/ice_frame.svg", frame("#A5D8FF"))
    write("Break/Guide/arrow.svg", arrow())
    write("Break/Guide/bubble.svg", bubble())
    write("Break/Guide/bar.svg", bar())


if __name__ == "__main__":
    make()
