"""Avatar parts of "partsTexture" and the preset skins of "menuTexture".

Parts that the renderer tints (faces, hair, bare limbs, gloves, boots) are
drawn near-white with dark outlines, so a multiply tint keeps the outline.
Frame sizes and placements follow the renderer's layer offsets: a layer's
top-left corner sits at the composer centre plus its offset.
"""
import math

from PIL import Image, ImageChops

import registry as R
from draw import Canvas, OUT, SS, lighter, darker, ellipse_pts, rrect_pts

P = R.PARTS
WHITE = (247, 247, 247)
STRAND = (178, 178, 178)
LWP = 1.6

OLIVE = (98, 114, 58)
DKGREEN = (62, 84, 48)
KHAKI = (192, 172, 118)
TAN = (168, 138, 92)
NAVY = (40, 56, 104)
GREY = (120, 126, 132)
DKGREY = (66, 70, 78)
BLACK = (38, 38, 44)
RED = (196, 44, 40)
BLUE = (44, 96, 196)
BROWN = (112, 74, 44)
SNOW = (226, 232, 238)
ORANGE = (232, 128, 30)
PURPLE = (120, 60, 160)
GOLD = (226, 186, 62)

# Placement of every layer (top-left from the composer centre), mirrored here
# so the presets are composed exactly the way the game composes avatars.
HEAD_C, TORSO_C, ARM_C, LEG_C = (35, 35), (35, 35), (29, 11), (17, 20)

SKIN = [(215, 200, 180), (212, 172, 154), (180, 150, 130), (88, 72, 58), (125, 100, 78),
        (200, 160, 80), (230, 225, 185)]
HAIR = [(10, 10, 10), (51, 51, 51), (73, 54, 37), (104, 66, 45), (128, 88, 57), (92, 75, 50),
        (143, 114, 64), (201, 175, 124), (142, 142, 142), (225, 100, 10), (235, 40, 0),
        (240, 230, 0), (10, 225, 15), (10, 100, 225), (130, 10, 225), (230, 70, 195),
        (255, 255, 255)]
GREYS = [(0, 0, 0), (25, 25, 25), (50, 50, 50), (100, 100, 100), (255, 255, 255)]
HATBACK_OFF = {5: (40, 29), 8: (239, 135), 9: (241, 140), 10: (78, 132), 14: (105, 101)}
HATBACK_NAME = {5: 1, 8: 2, 9: 3, 10: 4, 14: 5}


def reg(name, w, h):
    return R.frame(P, name, w, h)


# ---------------------------------------------------------------- head parts

FACE_W, FACE_H = 56, 52


def face_outline(kind):
    if kind == 1:
        return rrect_pts(1.5, 2, 54.5, 50.5, 20)
    if kind == 2:
        return ellipse_pts(28, 26, 26.5, 24.5)
    # squarer jaw that juts towards the front (right)
    top = ellipse_pts(27, 24, 25.5, 22.5, a0=180, a1=360)
    return top + [(53.5, 30), (52, 42), (44, 50), (24, 51), (8, 46), (2, 34)]


def make_face(kind):
    def draw(c):
        c.ellipse(6, 27, 5, 7, fill=WHITE, width=LWP)
        c.stroke([(5, 24), (7, 27), (5, 31)], (150, 150, 150), 1.0)
        pts = face_outline(kind)
        c.poly(pts, fill=WHITE, width=LWP)
        c.shade(pts, top=0.0, bottom=0.22, split=0.55)
        # nose on the facing side
        c.ellipse(46.5, 39, 3.4, 2.7, fill=WHITE, width=1.2)
        c.stroke([(44, 41.2), (47, 42)], (150, 150, 150), 0.8)
    return draw


for _k in (1, 2, 3):
    reg("faceType%d.png" % _k, FACE_W, FACE_H)(make_face(_k))

# eyes: (rx, ry, pupil r, iris colour, lid)
EYES = [
    (4.0, 4.0, 2.2, (40, 30, 20), None), (4.4, 3.4, 2.0, (50, 110, 200), None),
    (4.0, 4.2, 1.4, (20, 20, 20), None), (4.6, 3.0, 2.0, (60, 140, 60), "half"),
    (4.2, 4.0, 2.3, (90, 60, 30), "angry"), (4.2, 4.0, 2.1, (40, 90, 170), "sad"),
    (4.5, 2.2, 1.6, (30, 30, 30), None), (3.2, 3.2, 1.8, (30, 30, 30), None),
    (4.5, 4.3, 2.6, (120, 70, 30), "lash"), (4.0, 4.0, 1.0, (20, 20, 20), None),
    (4.2, 3.6, 2.0, (170, 40, 40), "angry"), (4.4, 4.0, 2.2, (30, 160, 160), "lash"),
    (4.0, 3.8, 2.0, (40, 30, 20), "closed"), (4.6, 3.6, 2.4, (200, 160, 30), None),
    (3.8, 4.2, 1.9, (50, 50, 120), "half"), (4.2, 4.0, 2.2, (20, 20, 20), "sad"),
    (4.6, 2.6, 1.8, (90, 60, 30), "angry"), (4.0, 4.0, 2.8, (10, 10, 10), None),
    (4.3, 3.2, 1.5, (60, 120, 60), "lash"), (4.4, 4.4, 2.0, (130, 60, 160), None),
    (4.2, 3.0, 2.0, (30, 30, 30), "half"), (4.0, 4.0, 2.0, (255, 60, 0), "angry"),
]


def make_eye(spec):
    rx, ry, pr, iris, lid = spec

    def draw(c):
        cx, cy = 5.5, 5.2
        if lid == "closed":
            c.stroke(ellipse_pts(cx, cy - 1, rx, ry * 0.8, a0=20, a1=160), OUT, 1.4)
            return
        pts = ellipse_pts(cx, cy, rx, ry)
        c.poly(pts, fill=(255, 255, 255), width=1.1)
        c.circle(cx, cy + 0.3, pr, fill=iris, outline=None)
        c.circle(cx, cy + 0.3, pr * 0.5, fill=(12, 12, 16), outline=None)
        c.circle(cx - pr * 0.35, cy - pr * 0.35, max(0.5, pr * 0.3), fill=(255, 255, 255),
                 outline=None)
        if lid == "half":
            c.poly([(cx - rx - 0.5, cy - ry - 0.5), (cx + rx + 0.5, cy - ry - 0.5),
                    (cx + rx + 0.5, cy - 0.4), (cx - rx - 0.5, cy - 0.4)], fill=OUT, outline=None)
        elif lid == "angry":
            c.poly([(cx - rx - 1, cy - ry - 1), (cx + rx + 1, cy - ry - 1), (cx + rx + 1, cy - 0.2),
                    (cx - rx - 1, cy - ry + 1.2)], fill=OUT, outline=None)
        elif lid == "sad":
            c.poly([(cx - rx - 1, cy - ry - 1), (cx + rx + 1, cy - ry - 1), (cx + rx + 1, cy - ry + 1.2),
                    (cx - rx - 1, cy - 0.2)], fill=OUT, outline=None)
        elif lid == "lash":
            c.stroke(ellipse_pts(cx, cy, rx + 0.3, ry + 0.3, a0=190, a1=350), OUT, 1.6)
            c.line(cx - rx, cy - ry + 0.6, cx - rx - 1.6, cy - ry - 0.8, OUT, 1.0)
    return draw


for _i, _s in enumerate(EYES):
    reg("eye%d.png" % (_i + 1), 11, 10)(make_eye(_s))

# brows: (outer y, inner y, thickness, arch) in a 14 x 6 frame; inner end at the right
BROWS = [(2.5, 2.5, 2.0, 0), (3.2, 1.6, 2.0, 0), (1.6, 3.4, 2.0, 0), (2.8, 2.6, 3.0, 0),
         (3.0, 2.8, 1.2, 0), (3.2, 3.2, 1.8, -1.6), (1.8, 3.8, 2.8, 0), (3.4, 1.8, 2.8, 0),
         (2.6, 2.6, 1.6, -1.0), (2.2, 3.0, 3.4, 0), (3.6, 2.4, 1.4, 0.8), (2.5, 2.5, 2.4, -0.6),
         (2.8, 2.4, 3.6, 0)]


def make_brow(spec):
    yo, yi, t, arch = spec

    def draw(c):
        n = 8
        top, bot = [], []
        for k in range(n + 1):
            u = k / n
            x = 1.2 + 11.6 * u
            y = yo + (yi - yo) * u + arch * math.sin(math.pi * u)
            th = t * (0.7 + 0.6 * u)
            top.append((x, y - th / 2))
            bot.append((x, y + th / 2))
        c.poly(top + bot[::-1], fill=WHITE, width=0.9)
    return draw


for _i, _s in enumerate(BROWS):
    reg("brow%d.png" % (_i + 1), 14, 6)(make_brow(_s))

LIP = (176, 62, 62)
TEETH = (250, 250, 244)
TONGUE = (222, 96, 110)


def make_mouth(i):
    kinds = ["smile", "grin", "flat", "frown", "o", "smirk", "teeth", "tongue", "shout", "smile",
             "grit", "wavy", "grin", "smallo", "frown", "smirk", "fang", "smile", "open", "flat",
             "grin", "tongue"]
    kind = kinds[i]
    width = [14, 16, 12, 13, 8, 13, 16, 14, 14, 10, 17, 14, 18, 5, 10, 11, 15, 18, 12, 9, 14, 16][i]

    def draw(c):
        cx, cy = 11.5, 4.0
        hw = width / 2
        if kind in ("smile", "smirk"):
            a0, a1 = (20, 160) if kind == "smile" else (10, 120)
            c.stroke(ellipse_pts(cx, cy - 2.5, hw, 4.5, a0=a0, a1=a1), OUT, 1.6)
        elif kind == "flat":
            c.line(cx - hw, cy + 1.5, cx + hw, cy + 1, OUT, 1.6)
        elif kind == "frown":
            c.stroke(ellipse_pts(cx, cy + 5, hw, 3.5, a0=200, a1=340), OUT, 1.6)
        elif kind == "wavy":
            pts = [(cx - hw + k * hw / 4, cy + 1.5 + (1.0 if k % 2 else -0.6)) for k in range(9)]
            c.stroke(pts, OUT, 1.4)
        elif kind in ("o", "smallo"):
            c.ellipse(cx + 1, cy + 1.5, hw / 1.6 + 1, 2.8 if kind == "o" else 1.8, fill=(90, 20, 30),
                      width=1.2)
        elif kind in ("grin", "teeth", "fang"):
            pts = ellipse_pts(cx, cy - 1, hw, 5.5, a0=0, a1=180)
            c.poly(pts, fill=TEETH, width=1.3)
            c.line(cx - hw + 1, cy + 1.2, cx + hw - 1, cy + 1.2, (150, 150, 150), 0.7)
            if kind == "fang":
                c.poly([(cx - 3, cy - 0.8), (cx - 1.5, cy + 2.8), (cx, cy - 0.8)], fill=TEETH, width=0.8)
                c.poly([(cx + 2, cy - 0.8), (cx + 3.5, cy + 2.8), (cx + 5, cy - 0.8)], fill=TEETH,
                       width=0.8)
        elif kind in ("tongue", "open", "shout"):
            ry = 4.2 if kind == "shout" else 3.2
            pts = ellipse_pts(cx, cy + 1.3, hw, ry)
            c.poly(pts, fill=(90, 20, 30), width=1.3)
            if kind == "tongue":
                c.ellipse(cx + 2, cy + 4, 3.2, 2.6, fill=TONGUE, width=1.0)
            else:
                c.rect(cx - hw + 1.5, cy + 1.3 - ry + 0.4, cx + hw - 1.5, cy + 1.3 - ry + 2.0,
                       fill=TEETH, outline=None)
        elif kind == "grit":
            c.rect(cx - hw, cy - 1.2, cx + hw, cy + 3.6, fill=TEETH, width=1.3, r=1.5)
            c.line(cx - hw, cy + 1.2, cx + hw, cy + 1.2, (120, 120, 120), 0.7)
            for k in range(1, 5):
                x = cx - hw + k * width / 5
                c.line(x, cy - 1, x, cy + 3.4, (120, 120, 120), 0.6)
    return draw


for _i in range(22):
    reg("mouth%d.png" % (_i + 1), 23, 10)(make_mouth(_i))


# hair: 60 x 36 frame at (6, 5) of the head; the face spans x 1..57, y 6..58 here
def hair_shape(i):
    kind = i % 8
    var = i // 8
    vol = [0, 2, 4, 1, 3][var]
    return kind, var, vol


def make_hair(i):
    kind, var, vol = hair_shape(i)

    def draw(c):
        top_y = 3 - vol * 0.6
        back_low = [30, 24, 36, 21, 38][var]
        front_y = 17 + [0, -2, 3, -1, 5][var]
        if kind == 4:  # mohawk: a crest only
            pts = []
            for k in range(7):
                x = 16 + k * 6
                pts += [(x, 9), (x + 3, -1 - vol - (k % 2) * 2 - var)]
            pts += [(58, 9), (56, 13 + var), (14, 13 + var)]
            c.poly(pts, fill=WHITE, width=LWP)
            for k in range(6):
                c.line(19 + k * 6, 10, 19 + k * 6 + 1, 4 - vol, STRAND, 0.8)
            return
        if kind == 3:  # afro / curly volume
            r = 20 + vol * 0.5
            blobs = [(29 + r * 1.15 * math.cos(math.radians(a)),
                      21 + r * 0.6 * math.sin(math.radians(a))) for a in range(160, 381, 22)]
            for (x, y) in blobs:
                c.circle(x, y, 6.5 + vol * 0.3, fill=WHITE, width=LWP)
            core = ellipse_pts(29, 18, r * 0.95, r * 0.55, a0=180, a1=360) + [(56, 22), (14, 20), (2, 30)]
            c.poly(core, fill=WHITE, outline=None)
            for k in range(8):
                a = math.radians(200 + k * 18)
                c.stroke(ellipse_pts(29 + 16 * math.cos(a), 16 + 9 * math.sin(a), 3, 2, a0=0, a1=240),
                         STRAND, 0.8)
            return
        outer = []
        n = [18, 14, 22, 16, 20][var]
        for k in range(n + 1):
            a = math.radians(180 + 180 * k / n)
            x = 29 + 29.5 * math.cos(a)
            y = 20 + (20 - top_y) * math.sin(a)
            if kind == 1 and 0 < k < n:  # spikes
                if k % 2 == 0:
                    x += 3.5 * math.cos(a)
                    y += (4.5 + vol) * math.sin(a)
            if kind == 5 and k > n * 0.55:  # pompadour swells to the front
                y -= (k - n * 0.55) * 0.8 + vol
            outer.append((x, y))
        # hairline: front edge, then back down behind the ear
        fringe = []
        if kind in (0, 5):
            fringe = [(58.5, front_y), (46, front_y - 2), (30, 14), (18, 15)]
        elif kind == 1:
            fringe = [(58.5, front_y)] + [(52 - k * 6, front_y + (3 if k % 2 == 0 else -1))
                                          for k in range(6)] + [(16, 15)]
        elif kind == 2:  # swept fringe over the brow
            fringe = [(58.5, front_y + 6), (52, front_y + 9), (40, front_y + 4), (26, 14), (18, 15)]
        elif kind == 6:  # curly edge
            fringe = [(58.5, front_y)] + [(54 - k * 5, front_y + (2.5 if k % 2 else 0)) for k in range(8)]
        elif kind == 7:  # long fringe down to the eyes
            fringe = [(58.5, front_y + 10), (50, front_y + 14), (44, front_y + 8), (36, front_y + 11),
                      (28, 16), (18, 16)]
        back = [(14, 24), (12, back_low - 4), (6, back_low), (0.5, back_low - 2)]
        pts = outer + fringe + back
        c.poly(pts, fill=WHITE, width=LWP)
        c.shade(pts, top=0.0, bottom=0.15, split=0.5)
        # strands
        for k in range(5):
            x0 = 10 + k * 9
            c.stroke([(x0, 6 + k % 2), (x0 + 6, 10), (x0 + 9, 14 + (k % 3))], STRAND, 0.8, caps=False)
        if var == 2:  # side parting
            c.stroke([(38, 4), (41, 10), (43, 15)], (120, 120, 120), 1.1, caps=False)
        if kind == 6:
            for k in range(6):
                c.stroke(ellipse_pts(12 + k * 8, 9 + (k % 2) * 3, 2.5, 2, a0=0, a1=270), STRAND, 0.8)
    return draw


for _i in range(40):
    reg("hair%d.png" % (_i + 1), 60, 36)(make_hair(_i))


# back hair: 62 x 60 at (5, 9); the face spans x 2..58, y 2..54 here
def make_hairback(i):
    def draw(c):
        if i == 1:  # shoulder length
            pts = [(6, 4), (40, 0), (56, 8), (58, 40), (50, 52), (30, 50), (4, 52), (0, 30)]
        elif i == 2:  # ponytail
            c.poly([(2, 14), (10, 12), (14, 30), (12, 50), (6, 58), (1, 46), (0, 26)], fill=WHITE,
                   width=LWP)
            c.rect(4, 20, 13, 25, fill=(200, 60, 60), width=1.2)
            pts = [(8, 4), (40, 0), (54, 8), (56, 24), (30, 26), (10, 28)]
        elif i == 3:  # long straight
            pts = [(4, 4), (40, 0), (58, 8), (61, 58), (44, 59), (30, 56), (16, 59), (0, 58)]
        elif i == 4:  # bun
            c.circle(7, 10, 8, fill=WHITE, width=LWP)
            c.stroke(ellipse_pts(7, 10, 4, 3, a0=0, a1=300), STRAND, 0.8)
            pts = [(8, 4), (40, 0), (54, 8), (56, 24), (30, 26), (10, 28)]
        elif i == 5:  # pigtails
            for x in (3, 57):
                c.poly([(x - 4, 30), (x + 4, 30), (x + 5, 54), (x, 59), (x - 5, 54)], fill=WHITE,
                       width=LWP)
            pts = [(8, 4), (40, 0), (54, 8), (58, 30), (2, 32)]
        elif i == 6:  # mullet
            pts = [(8, 4), (30, 2), (36, 20), (30, 52), (16, 58), (4, 56), (0, 30)]
        else:  # braid
            for k in range(6):
                c.ellipse(6, 30 + k * 5, 4.5, 3.2, fill=WHITE, width=1.3)
            pts = [(8, 4), (40, 0), (54, 8), (56, 24), (30, 26), (10, 30)]
        c.poly(pts, fill=WHITE, width=LWP)
        c.shade(pts, top=0.0, bottom=0.25, split=0.3)
        for k in range(4):
            c.stroke([(10 + k * 10, 10), (12 + k * 10, 30), (10 + k * 10, 46)], STRAND, 0.8, caps=False)
    return draw


for _i in range(1, 8):
    reg("hairBack%d.png" % _i, 62, 60)(make_hairback(_i))


# sideburns: 48 x 16 at (10, 34); in front of the ear at x 8..14 here
def make_burn(i):
    specs = [(8, 11, 6), (7, 13, 10), (6, 14, 14), (6, 15, 15), (8, 12, 16), (5, 15, 12), (7, 12, 8),
             (6, 16, 16)]
    x0, x1, bottom = specs[i - 1]

    def draw(c):
        if i in (4, 8):  # mutton chops run forward along the jaw
            pts = [(x0, 0), (x1, 0), (x1 + 2, 8), (x1 + 14, 11), (x1 + 16, 15.5), (x0 + 2, 15.5), (x0 - 1, 8)]
        elif i == 5:
            pts = [(x0, 0), (x1, 0), (x1, 8), (x0 + 1, bottom - 0.5)]
        else:
            pts = [(x0, 0), (x1, 0), (x1 - 0.5, bottom - 1), (x0, bottom - 0.5)]
        c.poly(pts, fill=WHITE, width=1.2)
        c.line((x0 + x1) / 2, 1, (x0 + x1) / 2, min(bottom, 15) - 2, STRAND, 0.7)
    return draw


for _i in range(1, 9):
    reg("burn%d.png" % _i, 48, 16)(make_burn(_i))


# moustache: 20 x 8 at (28, 45); the mouth's centre is near x 8.5 here
def make_stache(i):
    def draw(c):
        cx = 9.5
        if i == 1:  # classic
            pts = [(cx - 7, 5), (cx - 4, 1.5), (cx, 2.5), (cx + 4, 1.5), (cx + 8, 5), (cx, 4.4)]
        elif i == 2:  # handlebar
            pts = [(cx - 9, 1), (cx - 6, 5), (cx - 3, 2), (cx, 3), (cx + 3, 2), (cx + 7, 5), (cx + 10, 1),
                   (cx + 9, 6.5), (cx, 5.6), (cx - 9, 6.5)]
        elif i == 3:  # pencil
            pts = [(cx - 7, 4), (cx, 2.8), (cx + 8, 4), (cx, 4.8)]
        elif i == 4:  # walrus
            pts = [(cx - 9, 7.5), (cx - 6, 1), (cx, 0.5), (cx + 7, 1), (cx + 10, 7.5), (cx, 6)]
        else:  # horseshoe
            pts = [(cx - 8, 7.8), (cx - 7, 1.5), (cx + 8, 1.5), (cx + 9, 7.8), (cx + 6.5, 7.8), (cx + 6, 4),
                   (cx - 5, 4), (cx - 5.5, 7.8)]
        c.poly(pts, fill=WHITE, width=1.1)
    return draw


for _i in range(1, 6):
    reg("mustache%d.png" % _i, 20, 8)(make_stache(_i))


# eyewear: 56 x 22 at (8, 27); lenses over x 20..31 and 41..52, y 11..21
def make_glasses(i):
    def draw(c):
        if i == 1:  # sunglasses
            for x in (20, 41):
                c.rect(x - 1, 10, x + 12, 20, fill=(30, 30, 40), width=1.4, r=3)
                c.line(x + 2, 12, x + 5, 12, (120, 130, 150), 1.0)
            c.line(31, 13, 40, 13, OUT, 1.6)
            c.stroke([(19, 13), (4, 16)], OUT, 1.6)
        elif i == 2:  # round specs
            for x in (25.5, 46.5):
                c.circle(x, 16, 5.8, fill=(220, 235, 250, 90), width=1.4)
            c.line(31.3, 15, 40.7, 15, OUT, 1.4)
            c.stroke([(19.7, 15), (4, 17)], OUT, 1.4)
        elif i == 3:  # aviators
            for x in (20, 41):
                c.poly([(x - 1, 10), (x + 12, 10), (x + 11, 17), (x + 6, 21), (x + 1, 19)],
                       fill=(130, 90, 30, 230), outline=GOLD, width=1.2)
            c.line(31, 11, 40, 11, GOLD, 1.2)
            c.stroke([(19, 11), (4, 15)], GOLD, 1.2)
        elif i == 4:  # ski goggles with a strap round the head
            c.rect(0, 11, 20, 17, fill=(60, 60, 70), width=1.2)
            c.rect(18, 8, 55, 22, fill=(255, 140, 30), width=1.6, r=6)
            c.rect(21, 10.5, 52, 19.5, fill=(90, 160, 230), outline=None, r=4)
            c.line(24, 12, 34, 12, (220, 240, 255), 1.2)
        elif i == 5:  # eye patch
            c.stroke([(4, 6), (30, 9), (54, 3)], OUT, 1.4)
            c.ellipse(46.5, 15, 7, 6, fill=(30, 30, 34), width=1.2)
        else:  # tactical visor
            c.stroke([(2, 14), (18, 14)], OUT, 2.2)
            c.poly([(17, 9), (55, 9), (55, 20), (17, 19)], fill=(220, 40, 40, 220), width=1.4)
            c.line(20, 11.5, 52, 11.5, (255, 170, 170), 1.0)
    return draw


for _i in range(1, 7):
    reg("glasses%d.png" % _i, 56, 22)(make_glasses(_i))


# beard: 50 x 26 at (11, 39); the mouth sits over x 14..36, y 10..20 here
def make_beard(i):
    def draw(c):
        hole = None
        if i == 1:  # full
            pts = [(2, 0), (8, 0), (12, 10), (22, 8), (38, 8), (48, 2), (49, 10), (42, 21), (28, 25.5),
                   (14, 22), (4, 12)]
            hole = (25.5, 15, 9.5, 4.2)
        elif i == 2:  # goatee
            pts = [(19, 15), (33, 15), (32, 23), (26, 25.5), (20, 23)]
        elif i == 3:  # chin strap
            pts = [(2, 0), (6, 0), (12, 14), (26, 21), (44, 12), (49, 4), (48, 11), (40, 20), (26, 25),
                   (12, 20), (3, 10)]
        elif i == 4:  # long pointed
            pts = [(2, 0), (8, 0), (12, 10), (22, 8), (38, 8), (48, 2), (49, 10), (40, 20), (30, 25.8),
                   (24, 25.8), (10, 20), (4, 12)]
            hole = (25.5, 14.5, 9.5, 4.2)
        elif i == 5:  # stubble
            for k in range(70):
                u, v = (k * 37 % 97) / 97.0, (k * 53 % 89) / 89.0
                x, y = 4 + 44 * u, 4 + 20 * v
                if ((x - 25.5) / 11) ** 2 + ((y - 15) / 5.2) ** 2 > 1 and y > 2 + (1 - u) * 6:
                    c.circle(x, y, 0.6, fill=(150, 150, 150, 200), outline=None)
            return
        elif i == 6:  # soul patch
            pts = [(23, 19.5), (28, 19.5), (27, 24), (25, 25)]
        else:  # viking: full with two braids
            pts = [(2, 0), (8, 0), (12, 10), (22, 8), (38, 8), (48, 2), (49, 10), (44, 22), (30, 25.8),
                   (20, 25.8), (6, 20), (2, 10)]
            hole = (25.5, 14.5, 9.5, 4.2)
        c.poly(pts, fill=WHITE, width=LWP)
        if hole:
            hx, hy, rx, ry = hole
            c.d.polygon(c._p(ellipse_pts(hx, hy, rx, ry)), fill=(0, 0, 0, 0))
            c.stroke(ellipse_pts(hx, hy, rx, ry) + [ellipse_pts(hx, hy, rx, ry)[0]], OUT, 1.2)
        for k in range(4):
            c.stroke([(10 + k * 9, 12 + k % 2 * 2), (12 + k * 9, 20)], STRAND, 0.8, caps=False)
    return draw


for _i in range(1, 8):
    reg("beard%d.png" % _i, 50, 26)(make_beard(_i))


# ---------------------------------------------------------------- hats
# 82 x 66 at (-10, 3): the face spans x 17..73, y 8..60 here; hair top near y 2.

def dome(c, col, y_rim=22, top=-1, x0=13, x1=76, band=None, gloss=True):
    pts = ellipse_pts((x0 + x1) / 2, y_rim, (x1 - x0) / 2, y_rim - top, a0=180, a1=360)
    pts += [(x1, y_rim + 2), (x0, y_rim + 2)]
    c.poly(pts, fill=col)
    if gloss:
        c.shade(pts, top=0.3, bottom=0.2, split=0.45)
    if band:
        c.rect(x0 - 0.5, y_rim - 3, x1 + 0.5, y_rim + 2.5, fill=band)
    return pts


def hat1(c):  # army helmet with net and strap
    c.stroke([(22, 20), (18, 38), (24, 52)], (60, 60, 50), 1.8)
    dome(c, OLIVE, y_rim=22, top=-2, x0=10, x1=79)
    c.rect(8, 20, 81, 25, fill=darker(OLIVE, 0.15), r=2)
    for k in range(6):
        c.line(20 + k * 10, 3, 16 + k * 10, 20, darker(OLIVE, 0.3), 0.8)


def hat2(c):  # gas mask and helmet: covers the whole face
    dome(c, DKGREY, y_rim=20, top=-1, x0=12, x1=78)
    c.rect(10, 18, 80, 23, fill=darker(DKGREY, 0.2), r=2)
    face = rrect_pts(17, 20, 74, 62, 16)
    c.poly(face, fill=(70, 78, 64))
    c.shade(face, top=0.2, bottom=0.3)
    for x in (37, 56):
        c.circle(x + 2, 36, 6.5, fill=(150, 200, 220), width=2.2)
        c.line(x - 1, 33, x + 2, 31, (230, 250, 255), 1.2)
    c.poly([(44, 44), (62, 44), (66, 58), (40, 58)], fill=(50, 54, 48))
    c.circle(53, 53, 6, fill=(40, 40, 40), width=2.0)
    for k in range(3):
        c.line(49, 50 + k * 3, 57, 50 + k * 3, (110, 110, 110), 0.9)


def hat3(c):  # beret
    pts = ellipse_pts(42, 12, 31, 10)
    c.poly(pts, fill=(170, 30, 40))
    c.shade(pts, top=0.25, bottom=0.25)
    c.rect(16, 15, 70, 20, fill=(60, 30, 30), r=2.5)
    c.circle(60, 12, 4, fill=GOLD, width=1.2)


def hat4(c):  # baseball cap, brim to the front
    dome(c, BLUE, y_rim=18, top=0, x0=14, x1=72)
    c.poly([(66, 14), (81, 17), (82, 21), (64, 21)], fill=darker(BLUE, 0.25))
    c.circle(43, 1.5, 2.2, fill=darker(BLUE, 0.2), width=1.2)
    c.text(44, 11, "K", 9, fill=(255, 255, 255))


def hat5(c):  # winter hood (its back part lies behind the head)
    pts = ellipse_pts(44, 30, 33, 30, a0=180, a1=360) + [(77, 40), (72, 40), (66, 16), (40, 10), (22, 18),
                                                           (16, 46), (11, 46)]
    c.poly(pts, fill=(90, 120, 70))
    c.shade(pts, top=0.25, bottom=0.2)
    c.stroke(ellipse_pts(44, 30, 27, 22, a0=190, a1=350), (240, 240, 230), 3.2)


def hat6(c):  # headband
    c.poly([(14, 14), (76, 14), (76, 21), (14, 22)], fill=RED)
    c.line(18, 17.5, 74, 17.5, lighter(RED, 0.4), 1.0)


def hat7(c):  # campaign hat of the drill sergeant
    c.poly([(6, 22), (82, 22), (78, 27), (10, 27)], fill=(150, 118, 70))
    crown = [(20, 22), (24, 4), (36, -1), (44, 3), (52, -1), (64, 4), (68, 22)]
    c.poly(crown, fill=(164, 130, 80))
    c.shade(crown, top=0.3, bottom=0.15)
    c.rect(20, 17, 68, 22, fill=(80, 50, 30))


def hat8(c):  # fur ushanka; the far ear flap is its back part
    c.poly([(10, 16), (24, 16), (24, 44), (14, 46), (9, 34)], fill=(120, 86, 60))
    dome(c, (92, 68, 50), y_rim=18, top=-1, x0=14, x1=76)
    c.rect(12, 14, 78, 23, fill=(150, 110, 80), r=5)
    c.circle(47, 9, 4, fill=(200, 40, 40), width=1.2)


def hat9(c):  # leather pilot cap with goggles up
    dome(c, (120, 76, 40), y_rim=24, top=1, x0=13, x1=76)
    c.poly([(13, 24), (24, 24), (26, 46), (15, 44)], fill=(110, 70, 38))
    c.rect(26, 10, 72, 19, fill=(70, 70, 70), r=3)
    for x in (36, 60):
        c.circle(x, 14.5, 6, fill=(150, 210, 230), width=1.8)


def hat10(c):  # bandana knotted at the back
    pts = ellipse_pts(45, 20, 31, 21, a0=180, a1=360) + [(76, 23), (14, 23)]
    c.poly(pts, fill=(40, 70, 160))
    for k in range(5):
        c.circle(26 + k * 10, 10 + (k % 2) * 5, 1.4, fill=(255, 255, 255), outline=None)
    c.circle(16, 20, 4, fill=(40, 70, 160))


def hat11(c):  # space helmet: covers the whole face
    pts = ellipse_pts(45, 34, 37, 32)
    c.poly(pts, fill=(230, 232, 238))
    c.shade(pts, top=0.2, bottom=0.25)
    visor = ellipse_pts(51, 36, 25, 19)
    c.poly(visor, fill=(40, 60, 110, 235))
    c.poly(ellipse_pts(44, 28, 10, 6), fill=(160, 190, 240, 180), outline=None)
    c.rect(32, 60, 60, 66, fill=(180, 184, 190))


def hat12(c):  # headphones over the hair
    c.stroke(ellipse_pts(44, 24, 28, 24, a0=185, a1=355), DKGREY, 4.0)
    c.rect(12, 22, 24, 40, fill=(50, 50, 56), r=5)
    c.rect(14, 25, 22, 37, fill=(220, 40, 40), outline=None, r=3)


def hat13(c):  # santa hat
    pts = [(14, 20), (40, -1), (62, 2), (72, 14), (76, 20)]
    c.poly(pts, fill=(210, 30, 36))
    c.circle(74, 26, 5, fill=(250, 250, 250))
    c.rect(12, 16, 78, 24, fill=(250, 250, 250), r=4)


def hat14(c):  # kepi with a neck curtain (its back part)
    c.poly([(18, 4), (70, 4), (72, 22), (16, 22)], fill=(220, 212, 190))
    c.shade([(18, 4), (70, 4), (72, 22), (16, 22)], top=0.2, bottom=0.2)
    c.poly([(64, 18), (82, 22), (80, 25), (62, 24)], fill=(40, 40, 40))
    c.rect(16, 18, 72, 23, fill=(60, 50, 40))


def mask_base(c, col, holes=True):
    pts = rrect_pts(17, 8, 74, 62, 20)
    c.poly(pts, fill=col)
    c.shade(pts, top=0.2, bottom=0.25)
    if holes:
        for x in (39, 60):
            c.ellipse(x, 40, 6, 4.5, fill=(20, 20, 24), width=1.2)
    return pts


def hat15(c):  # ninja hood
    mask_base(c, (40, 40, 46), holes=False)
    c.rect(30, 34, 72, 46, fill=(200, 170, 140), r=5)
    c.rect(30, 34, 72, 46, fill=None, width=1.6, r=5)
    c.poly([(17, 22), (8, 30), (10, 36), (18, 30)], fill=(40, 40, 46))


def hat16(c):  # wrestling mask
    mask_base(c, (200, 30, 60))
    for x in (39, 60):
        c.stroke(ellipse_pts(x, 40, 8.5, 7), GOLD, 1.6)
    c.poly([(45.5, 10), (51, 24), (40, 24)], fill=GOLD)
    c.ellipse(51, 54, 7, 3, fill=(20, 20, 24))


def hat17(c):  # skull mask
    mask_base(c, (236, 232, 220))
    c.poly([(48, 46), (52, 46), (50, 50)], fill=(20, 20, 24))
    c.rect(36, 53, 64, 58, fill=(250, 250, 244), r=1)
    for k in range(1, 6):
        c.line(36 + k * 4.7, 53, 36 + k * 4.7, 58, OUT, 0.8)


def hat18(c):  # pumpkin head
    pts = ellipse_pts(45, 35, 33, 30)
    c.poly(pts, fill=ORANGE)
    c.shade(pts, top=0.25, bottom=0.3)
    for x in (32, 58):
        c.stroke(ellipse_pts(x, 35, 8, 28, a0=250, a1=470), darker(ORANGE, 0.35), 1.0, caps=False)
    c.rect(42, 1, 48, 7, fill=(80, 110, 40))
    for x in (36, 58):
        c.poly([(x - 5, 38), (x + 5, 38), (x, 30)], fill=(40, 20, 10))
    c.poly([(32, 48), (62, 48), (58, 56), (52, 52), (46, 57), (40, 52), (35, 56)], fill=(40, 20, 10))


def hat19(c):  # robot visor mask
    mask_base(c, (150, 160, 172), holes=False)
    c.rect(26, 32, 72, 44, fill=(30, 30, 40), r=4)
    c.rect(30, 35, 68, 41, fill=(60, 230, 255), outline=None, r=2)
    c.line(48, 8, 48, -1, OUT, 1.6)
    c.circle(48, 0, 2.5, fill=(240, 60, 40))


def hat20(c):  # hockey mask
    mask_base(c, (242, 242, 236))
    for (x, y) in ((30, 52), (40, 56), (50, 58), (60, 56), (30, 24), (62, 24), (46, 20)):
        c.circle(x, y, 1.4, fill=(30, 30, 30), outline=None)
    c.poly([(40, 26), (44, 16), (48, 26)], fill=(210, 40, 40), outline=None)


def hat21(c):  # devil horns over the hair
    for (x, d) in ((26, -1), (62, 1)):
        c.poly([(x - 6, 12), (x + 6, 12), (x + 6 * d, -2)], fill=(200, 30, 30))


HATS = [hat1, hat2, hat3, hat4, hat5, hat6, hat7, hat8, hat9, hat10, hat11, hat12, hat13, hat14, hat15,
        hat16, hat17, hat18, hat19, hat20, hat21]
for _i, _fn in enumerate(HATS):
    reg("hat%d.png" % (_i + 1), 82, 66)(_fn)


# hat backs, each placed at (-45, -32) + offset / 4 from the head centre
def hb1(c):  # hood back, behind the whole head
    pts = ellipse_pts(31, 30, 31, 28)
    c.poly(pts, fill=(78, 104, 60))
    c.shade(pts, top=0.1, bottom=0.35)


def hb2(c):  # far ear flap of the ushanka
    c.poly([(1, 0), (15, 2), (14, 20), (6, 23), (1, 14)], fill=(110, 80, 58))


def hb3(c):  # far strap of the pilot cap
    c.poly([(1, 0), (13, 0), (12, 18), (3, 21)], fill=(100, 64, 34))


def hb4(c):  # bandana tails
    c.poly([(8, 0), (13, 4), (4, 24), (0, 20)], fill=(40, 70, 160))
    c.poly([(11, 1), (17, 3), (15, 26), (9, 25)], fill=(34, 60, 140))


def hb5(c):  # neck curtain of the kepi
    c.poly([(2, 0), (27, 0), (25, 30), (14, 35), (0, 30)], fill=(232, 226, 206))
    c.line(12, 4, 12, 30, (190, 184, 164), 1.0)


for _n, (_fn, _w, _h) in enumerate(((hb1, 62, 58), (hb2, 16, 24), (hb3, 14, 22), (hb4, 18, 27), (hb5, 28, 36))):
    reg("hatBack%d.png" % (_n + 1), _w, _h)(_fn)


# ---------------------------------------------------------------- torso parts
# bodyType, shirt and vest: 48 x 56 at (-24, -28) of the torso centre; the
# neck is at (24, 1), the shoulders at y 8..14, the waist at y 44..56.

def torso_outline(kind):
    if kind == 1:
        return [(17, 1), (31, 1), (32, 5), (44, 9), (47, 20), (43, 28), (42, 55), (6, 55), (5, 28), (1, 20),
                (4, 9), (16, 5)]
    return [(18, 1), (30, 1), (31, 5), (41, 9), (44, 20), (40, 28), (41, 55), (7, 55), (8, 28), (4, 20),
            (7, 9), (17, 5)]


def make_bodytype(kind):
    def draw(c):
        pts = torso_outline(kind)
        c.poly(pts, fill=WHITE, width=LWP)
        c.shade(pts, top=0.0, bottom=0.2)
        c.stroke([(14, 22), (22, 25), (24, 22)], STRAND, 0.9, caps=False)
        c.stroke([(34, 22), (26, 25), (24, 22)], STRAND, 0.9, caps=False)
        c.line(24, 30, 24, 42, STRAND, 0.8)
    return draw


for _k in (1, 2):
    reg("bodyType%d.png" % _k, 48, 56)(make_bodytype(_k))

SHIRTS = [  # (colour, style, trim)
    (OLIVE, "tee", None), (KHAKI, "tee", None), (GREY, "camo", DKGREY), (NAVY, "tee", None),
    (DKGREEN, "camo", (48, 64, 36)), (SNOW, "camo", (180, 190, 200)), (RED, "tee", None),
    (BLACK, "jacket", (80, 80, 90)), ((230, 230, 230), "tank", None), (BLUE, "hoodie", None),
    (TAN, "camo", (130, 104, 70)), ((60, 60, 70), "suit", (240, 240, 240)), (PURPLE, "jacket", GOLD),
    (ORANGE, "tee", None)]


def camo(c, pts, base, spot, seed):
    lay = c.layer()
    lay.poly(pts, fill=base, outline=None)
    for k in range(14):
        x = 4 + (k * 31 + seed * 7) % 42
        y = 4 + (k * 17 + seed * 13) % 52
        lay.ellipse(x, y, 5 + k % 3, 3 + k % 2, fill=spot, outline=None)
    c.clip_to(pts, lay)
    c.stroke(pts + [pts[0]], OUT, LWP)


def make_shirt(i):
    col, style, trim = SHIRTS[i - 1]

    def draw(c):
        body = [(16, 1), (32, 1), (33, 4), (45, 9), (47.5, 19), (43, 24), (43.5, 47), (4.5, 47), (5, 24),
                (0.5, 19), (3, 9), (15, 4)]
        if style == "tank":
            body = [(15, 2), (19, 2), (24, 12), (29, 2), (33, 2), (39, 14), (42, 26), (43.5, 47), (4.5, 47),
                    (6, 26), (9, 14)]
        if style == "camo":
            camo(c, body, col, trim, i)
        else:
            c.poly(body, fill=col, width=LWP)
        c.shade(body, top=0.18, bottom=0.25)
        if style != "tank":
            c.poly([(18, 1), (30, 1), (24, 8)], fill=(0, 0, 0, 0), outline=None)
            c.d.polygon(c._p([(18, 1), (30, 1), (24, 7)]), fill=(0, 0, 0, 0))
            c.stroke([(18, 1), (24, 7), (30, 1)], OUT, 1.3)
        if style == "jacket":
            c.line(24, 7, 24, 46, trim, 1.4)
            c.poly([(18, 3), (24, 12), (20, 20), (14, 6)], fill=darker(col, 0.2), width=1.2)
            c.poly([(30, 3), (24, 12), (28, 20), (34, 6)], fill=darker(col, 0.2), width=1.2)
        elif style == "hoodie":
            c.stroke(ellipse_pts(24, 4, 12, 6, a0=0, a1=180), darker(col, 0.3), 2.2)
            c.rect(14, 32, 34, 42, fill=darker(col, 0.12), width=1.2, r=3)
            c.line(21, 9, 20, 20, (240, 240, 240), 1.0)
            c.line(27, 9, 28, 20, (240, 240, 240), 1.0)
        elif style == "suit":
            c.poly([(20, 3), (24, 20), (28, 3)], fill=trim, width=1.1)
            c.poly([(22.5, 6), (25.5, 6), (26, 18), (24, 22), (22, 18)], fill=RED, width=0.9)
        elif style == "tee":
            c.line(7, 30, 41, 30, darker(col, 0.15), 0.8)
        c.rect(4, 44, 44, 47.5, fill=darker(col, 0.25), width=1.2)
    return draw


for _i in range(1, 15):
    reg("shirt%d.png" % _i, 48, 56)(make_shirt(_i))

VESTS = [OLIVE, BLACK, (90, 96, 104), (235, 120, 20), (64, 50, 36), (240, 240, 240)]


def make_vest(i):
    col = VESTS[i - 1]

    def draw(c):
        if i == 5:  # bandolier across the chest
            band = [(4, 8), (12, 6), (44, 40), (38, 46)]
            c.poly(band, fill=(110, 80, 44))
            for k in range(6):
                x, y = 12 + k * 5, 15 + k * 5.2
                c.rect(x - 1.8, y - 3, x + 1.8, y + 2, fill=GOLD, width=0.9)
            return
        pts = [(9, 5), (17, 5), (19, 16), (29, 16), (31, 5), (39, 5), (42, 14), (41, 44), (7, 44), (6, 14)]
        c.poly(pts, fill=col)
        c.shade(pts, top=0.2, bottom=0.3)
        if i == 6:  # medic
            c.rect(19, 24, 29, 34, fill=(220, 30, 30), outline=None)
            c.rect(13, 26.5, 35, 31.5, fill=(220, 30, 30), outline=None)
            c.rect(21.5, 22, 26.5, 36, fill=(220, 30, 30), outline=None)
        elif i == 4:  # life jacket
            for k in range(3):
                c.line(8, 22 + k * 7, 40, 22 + k * 7, (250, 250, 250), 1.6)
        else:
            for x in (10, 19, 28):
                c.rect(x, 26, x + 9, 36, fill=darker(col, 0.15), width=1.2, r=1.5)
                c.line(x, 29, x + 9, 29, OUT, 0.9)
            if i == 3:
                c.rect(12, 17, 36, 24, fill=(130, 136, 144), width=1.2)
    return draw


for _i in range(1, 7):
    reg("vest%d.png" % _i, 48, 56)(make_vest(_i))

PANTS = [OLIVE, KHAKI, (110, 116, 122), (50, 80, 140), (72, 92, 56), (214, 220, 228), BLACK, (94, 72, 50),
         (150, 40, 40), (40, 44, 70), TAN, (60, 60, 66), (90, 60, 120), (220, 200, 150)]
PANT_CAMO = {3: DKGREY, 5: (48, 64, 36), 6: (170, 180, 190), 11: (130, 104, 70)}


def make_belt(i):
    col = PANTS[i - 1]

    def draw(c):
        # 48 x 30 centred on the torso at (1, 13): trousers from y 17 down
        pts = [(4, 14), (44, 14), (45, 29.5), (3, 29.5)]
        if i in PANT_CAMO:
            camo(c, pts, col, PANT_CAMO[i], i)
        else:
            c.poly(pts, fill=col, width=LWP)
        c.shade(pts, top=0.1, bottom=0.3)
        c.rect(3, 14, 45, 19, fill=(60, 44, 30), width=1.2)
        c.rect(21, 13.5, 28, 19.5, fill=GOLD, width=1.1)
    return draw


for _i in range(1, 15):
    reg("belt%d.png" % _i, 48, 30)(make_belt(_i))

# ---------------------------------------------------------------- arm parts
# armType (26 x 12) and sleeve (26 x 14) centred at (-13, 0) of the arm centre:
# the shoulder (pivot) is near their left end; hand and glove (12 x 12) at (8, -1).


def make_armtype(kind):
    t = 5.4 if kind == 1 else 4.4

    def draw(c):
        pts = [(1, 6 - t), (25.5, 6 - t * 0.8), (25.5, 6 + t * 0.8), (1, 6 + t)]
        c.poly(pts, fill=WHITE, width=LWP)
        c.shade(pts, top=0.0, bottom=0.25, split=0.4)
        c.line(12, 6 - t * 0.5, 13.5, 6 + t * 0.3, STRAND, 0.8)
    return draw


for _k in (1, 2):
    reg("armType%d.png" % _k, 26, 12)(make_armtype(_k))


def hand_shape(c, fill):
    pts = rrect_pts(1.5, 1.5, 10.5, 10.5, 3.6)
    c.poly(pts, fill=fill, width=LWP)
    c.shade(pts, top=0.0, bottom=0.22)
    for k in range(3):
        c.line(5.5 + k * 1.8, 3.2, 5.5 + k * 1.8, 5.6, STRAND, 0.7)
    c.stroke([(2.5, 7.5), (5.5, 8.5), (7.5, 7)], STRAND, 0.8, caps=False)


reg("hand.png", 12, 12)(lambda c: hand_shape(c, WHITE))


def glove(c):
    hand_shape(c, WHITE)
    c.rect(0.5, 1, 3.2, 11, fill=(200, 200, 200), width=1.1)


reg("glove.png", 12, 12)(glove)

SLEEVE_OF_SHIRT = {i: i for i in range(1, 9)}
SLEEVE_OF_SHIRT.update({10: 9, 11: 10, 12: 11, 13: 12, 14: 13})


def make_sleeve(shirt_index):
    col, style, trim = SHIRTS[shirt_index - 1]
    long_sleeve = style in ("jacket", "hoodie", "suit") or shirt_index in (3, 5, 6, 11)

    def draw(c):
        x1 = 25.8 if long_sleeve else 13.5
        pts = [(0.3, 0.6), (x1, 1.6), (x1, 12.4), (0.3, 13.4)]
        if style == "camo":
            camo(c, pts, col, trim, shirt_index + 3)
        else:
            c.poly(pts, fill=col, width=LWP)
        c.shade(pts, top=0.15, bottom=0.3, split=0.4)
        c.rect(x1 - 2.8, 1.4, x1, 12.6, fill=darker(col, 0.22), width=1.2)
    return draw


for _s, _n in SLEEVE_OF_SHIRT.items():
    reg("sleeve%d.png" % _n, 26, 14)(make_sleeve(_s))

# ---------------------------------------------------------------- leg parts
# legType (14 x 30) and trousers (16 x 32) centred at (-3, -4) of the leg
# centre; the hip is at the top; foot and shoe (20 x 10) centred at (1, 12).


def make_legtype(kind):
    t = 5.6 if kind == 1 else 4.6

    def draw(c):
        pts = [(7 - t, 0.5), (7 + t, 0.5), (7 + t * 0.85, 29.5), (7 - t * 0.85, 29.5)]
        c.poly(pts, fill=WHITE, width=LWP)
        c.shade(pts, top=0.0, bottom=0.2, split=0.3)
        c.line(6, 13, 8.5, 15, STRAND, 0.8)
    return draw


for _k in (1, 2):
    reg("legType%d.png" % _k, 14, 30)(make_legtype(_k))


def make_pant(i):
    col = PANTS[i - 1]

    def draw(c):
        pts = [(0.5, 0.3), (15.5, 0.3), (15, 29.5), (1, 29.5)]
        if i in PANT_CAMO:
            camo(c, pts, col, PANT_CAMO[i], i + 5)
        else:
            c.poly(pts, fill=col, width=LWP)
        c.shade(pts, top=0.1, bottom=0.25, split=0.3)
        c.line(8, 3, 8.5, 26, darker(col, 0.25), 0.8)
        c.rect(0.6, 26.5, 15.4, 31.5, fill=darker(col, 0.2), width=1.3)
        if i in (1, 2, 5, 11):
            c.rect(2.5, 12, 8, 18, fill=darker(col, 0.12), width=1.0)
    return draw


for _i in range(1, 15):
    reg("pant%d.png" % _i, 16, 32)(make_pant(_i))


def foot(c):
    pts = [(2, 0.5), (11, 0.5), (12, 3.5), (18.5, 5), (19.5, 9.3), (1, 9.3)]
    c.poly(pts, fill=WHITE, width=LWP)
    c.shade(pts, top=0.0, bottom=0.2)


def shoe(c):
    c.rect(0.8, 7.3, 19.6, 9.6, fill=(46, 42, 40), outline=None)
    for k in range(3):
        c.line(6 + k * 2.2, 2.2 + k * 0.8, 8.5 + k * 2.2, 2.2 + k * 0.8, (120, 120, 120), 0.8)


reg("foot.png", 20, 10)(foot)
reg("shoe.png", 20, 10)(shoe)


# ---------------------------------------------------------------- editor category icons

def icon_plate(c, col):
    pts = rrect_pts(3, 3, 57, 57, 12)
    c.poly(pts, fill=col, width=2.2)
    c.shade(pts, top=0.3, bottom=0.25)


def opt1(c):  # face details
    icon_plate(c, (70, 110, 170))
    c.circle(30, 31, 18, fill=(230, 200, 170), width=2)
    for x in (23, 37):
        c.circle(x, 27, 3.6, fill=(255, 255, 255), width=1.2)
        c.circle(x, 27.5, 1.6, fill=OUT, outline=None)
        c.line(x - 4, 21, x + 4, 21, OUT, 2)
    c.stroke(ellipse_pts(30, 34, 7, 5, a0=20, a1=160), OUT, 2)


def opt2(c):  # hair
    icon_plate(c, (150, 90, 50))
    c.circle(30, 34, 15, fill=(230, 200, 170), width=2)
    pts = ellipse_pts(30, 30, 18, 16, a0=180, a1=360) + [(48, 34), (40, 26), (24, 28), (12, 36)]
    c.poly(pts, fill=(100, 60, 30), width=2)


def opt3(c):  # facial hair
    icon_plate(c, (90, 140, 80))
    c.circle(30, 28, 16, fill=(230, 200, 170), width=2)
    c.poly([(14, 30), (22, 36), (38, 36), (46, 30), (42, 46), (30, 52), (18, 46)], fill=(90, 60, 30), width=2)
    c.poly([(22, 36), (30, 33), (38, 36), (30, 38)], fill=(70, 44, 20), width=1.4)


def opt4(c):  # hats and eyewear
    icon_plate(c, (170, 80, 80))
    dome_pts = ellipse_pts(30, 30, 20, 16, a0=180, a1=360) + [(50, 32), (10, 32)]
    c.poly(dome_pts, fill=OLIVE, width=2)
    c.rect(8, 30, 52, 35, fill=darker(OLIVE, 0.2), width=1.6)
    for x in (21, 39):
        c.circle(x, 44, 6, fill=(40, 40, 50), width=1.6)
    c.line(27, 43, 33, 43, OUT, 1.6)


def opt5(c):  # clothes
    icon_plate(c, (90, 100, 160))
    pts = [(22, 12), (38, 12), (50, 20), (46, 28), (42, 26), (42, 50), (18, 50), (18, 26), (14, 28), (10, 20)]
    c.poly(pts, fill=OLIVE, width=2)
    c.stroke([(24, 12), (30, 19), (36, 12)], OUT, 1.6)


def opt6(c):  # hands, feet and gear
    icon_plate(c, (110, 110, 120))
    c.poly([(12, 30), (30, 30), (32, 38), (48, 40), (50, 48), (12, 48)], fill=(60, 60, 60), width=2)
    c.rect(28, 12, 46, 26, fill=(230, 200, 170), width=2, r=5)


for _n, _fn in enumerate((opt1, opt2, opt3, opt4, opt5, opt6)):
    reg("avatarOption%d.png" % (_n + 1), 60, 60)(_fn)


# ---------------------------------------------------------------- composing

_cache = {}


def part_image(name):
    im = _cache.get(name)
    if im is None:
        w, h, fn = R.frames[P][name]
        c = Canvas(w, h)
        fn(c)
        im = c.img
        _cache[name] = im
    return im


def tinted(im, col):
    if col is None:
        return im
    t = Image.new("RGBA", im.size, tuple(col[:3]) + (255,))
    out = ImageChops.multiply(im, t)
    out.putalpha(im.getchannel("A"))
    return out


def compose(size, centre, layers):
    """Layers: (frame or None, offset, anchor, tint, mirror). Same geometry as the game."""
    w, h = size
    base = Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0))
    for name, off, anchor, tint, mirror in layers:
        if not name:
            continue
        im = tinted(part_image(name), tint)
        if mirror:
            im = im.transpose(Image.FLIP_LEFT_RIGHT)
        fw, fh = im.size
        ax, ay = centre[0] + off[0], centre[1] + off[1]
        if anchor == "tl":
            x = ax * SS - (fw if mirror else 0)
            y = ay * SS
        else:
            x, y = ax * SS - fw / 2, ay * SS - fh / 2
        x, y = int(round(x)), int(round(y))
        canvas = Image.new("RGBA", base.size, (0, 0, 0, 0))
        canvas.paste(im, (x, y))
        base.alpha_composite(canvas)
    return base


def val(v, pos, hi):
    x = v[pos] if pos < len(v) else 0
    return x if 0 <= x <= hi else 0


def head_layers(v):
    head, skin, eye, brow, fhair = val(v, 1, 2), val(v, 2, 6), val(v, 3, 21), val(v, 4, 13), val(v, 5, 16)
    mouth, hair, back, burn = val(v, 6, 21), val(v, 7, 39), val(v, 8, 7), val(v, 9, 8)
    hcol, beard, stache, eyewear, hat = val(v, 10, 16), val(v, 11, 7), val(v, 12, 5), val(v, 13, 6), val(v, 14, 21)
    show_back = show_hair = show_beard = show_eyewear = True
    if hat in (2, 11):
        show_back = show_hair = show_beard = show_eyewear = False
    elif hat not in (0, 12, 21):
        show_hair = False
    hb = HATBACK_NAME.get(hat)
    hbo = HATBACK_OFF.get(hat, (0, 0))
    browname = None if brow == 12 else ("brow13.png" if brow == 13 else "brow%d.png" % (brow + 1))
    hc, fc, sc = HAIR[hcol], HAIR[fhair], SKIN[skin]
    return [
        ("hatBack%d.png" % hb if hb else None, (-45 + hbo[0] / 4, -32 + hbo[1] / 4), "tl", None, False),
        ("hairBack%d.png" % back if back and show_back else None, (-30, -26), "tl", hc, False),
        ("faceType%d.png" % (head + 1), (-28, -24), "tl", sc, False),
        ("beard%d.png" % beard if beard and show_beard else None, (-24, 4), "tl", hc, False),
        ("burn%d.png" % burn if burn else None, (-25, -1), "tl", hc, False),
        ("eye%d.png" % (eye + 1), (25, 3), "tl", None, True),
        ("eye%d.png" % (eye + 1), (-7, 3), "tl", None, False),
        ("mouth%d.png" % (mouth + 1), (-10, 14), "tl", None, False),
        (browname, (27, 0), "tl", fc, True),
        (browname, (-9, 0), "tl", fc, False),
        ("glasses%d.png" % eyewear if eyewear and show_eyewear else None, (-27, -8), "tl", None, False),
        ("hair%d.png" % (hair + 1) if show_hair else None, (-29, -30), "tl", hc, False),
        ("mustache%d.png" % stache if stache else None, (-7, 10), "tl", hc, False),
        ("hat%d.png" % hat if hat else None, (-45, -32), "tl", None, False),
    ]


def compose_head(v):
    return compose((70, 70), HEAD_C, head_layers(v))


def compose_torso(v):
    skin, body, shirt, legs, vest = val(v, 2, 6), val(v, 15, 1), val(v, 16, 14), val(v, 17, 14), val(v, 20, 6)
    return compose((70, 70), TORSO_C, [
        ("bodyType%d.png" % (body + 1), (-24, -28), "tl", SKIN[skin], False),
        ("belt%d.png" % legs if legs else None, (1, 13), "c", None, False),
        ("shirt%d.png" % shirt if shirt else None, (-24, -28), "tl", None, False),
        ("vest%d.png" % vest if vest else None, (-24, -28), "tl", None, False),
    ])


def compose_arm(v):
    skin, body, shirt, hand = val(v, 2, 6), val(v, 15, 1), val(v, 16, 14), val(v, 19, 4)
    sleeve = SLEEVE_OF_SHIRT.get(shirt)
    return compose((58, 22), ARM_C, [
        ("armType%d.png" % (body + 1), (-13, 0), "c", SKIN[skin], False),
        ("hand.png", (8, -1), "c", SKIN[skin], False),
        ("glove.png" if hand else None, (8, -1), "c", GREYS[hand], False),
        ("sleeve%d.png" % sleeve if sleeve else None, (-13, 0), "c", None, False),
    ])


def compose_leg(v):
    skin, body, legs, foot_ = val(v, 2, 6), val(v, 15, 1), val(v, 17, 14), val(v, 18, 4)
    return compose((34, 41), LEG_C, [
        ("legType%d.png" % (body + 1), (-3, -4), "c", SKIN[skin], False),
        ("foot.png", (1, 12), "c", GREYS[foot_], False),
        ("shoe.png", (1, 12), "c", None, False),
        ("pant%d.png" % legs if legs else None, (-3, -4), "c", None, False),
    ])


def av(head=0, skin=0, eye=0, brow=0, fhair=0, mouth=0, hair=0, back=0, burn=0, hcol=0, beard=0,
       stache=0, eyewear=0, hat=0, body=0, shirt=1, legs=1, foot=1, hand=0, vest=0):
    return [0, head, skin, eye, brow, fhair, mouth, hair, back, burn, hcol, beard, stache, eyewear, hat, body,
            shirt, legs, foot, hand, vest]


# Preset skins 0..17 (index = skin). 7 is the drill sergeant, 11 the robot drone.
PRESETS = [
    av(skin=1, eye=1, brow=1, hair=8, hcol=6, mouth=5, hat=4, shirt=3, legs=4, foot=1),  # wears head1, leg3
    av(skin=1, eye=1, brow=1, hair=8, hcol=6, mouth=5, hat=4, shirt=2, legs=2, foot=2),
    av(skin=2, eye=3, hair=1, hcol=0, mouth=2, hat=3, shirt=3, legs=3, foot=1, hand=2),
    av(skin=3, eye=4, brow=3, hair=9, hcol=0, mouth=6, beard=2, hat=6, shirt=4, legs=4, foot=1, vest=2),
    av(skin=4, eye=2, hair=10, hcol=1, mouth=1, hat=1, shirt=5, legs=5, foot=2, vest=1, hand=1),
    av(skin=0, eye=5, hair=11, hcol=16, mouth=2, hat=8, shirt=6, legs=6, foot=4, hand=4, eyewear=4),
    av(skin=1, head=2, eye=6, hair=3, hcol=2, mouth=9, stache=1, hat=14, shirt=12, legs=12, foot=1),
    av(skin=2, head=2, eye=10, brow=7, hair=0, hcol=1, mouth=10, stache=4, hat=7, shirt=2, legs=11, foot=1,
       eyewear=0),
    av(skin=5, eye=8, hair=4, hcol=0, mouth=3, burn=3, hat=0, shirt=8, legs=7, foot=1, hand=1, eyewear=1, vest=2),
    av(skin=6, eye=11, hair=12, hcol=9, mouth=4, shirt=9, legs=9, foot=2, vest=6),
    av(skin=1, eye=12, hair=5, hcol=4, mouth=7, hat=9, shirt=10, legs=10, foot=3, hand=3),
    None,  # robot
    av(skin=3, eye=14, hair=2, hcol=0, mouth=2, hat=15, shirt=8, legs=7, foot=1, hand=1),
    av(skin=0, eye=16, brow=9, hair=20, hcol=10, back=4, mouth=11, hat=0, shirt=13, legs=13, foot=4),
    av(skin=4, eye=17, hair=26, hcol=13, mouth=12, beard=1, hat=12, shirt=14, legs=14, foot=2, eyewear=3),
    av(skin=2, eye=18, hair=30, hcol=7, back=2, mouth=13, hat=0, shirt=11, legs=11, foot=2, vest=5),
    av(skin=1, eye=19, hair=36, hcol=11, mouth=14, hat=17, shirt=7, legs=8, foot=1, hand=2),
    av(skin=0, eye=20, brow=5, hair=6, hcol=8, mouth=15, beard=3, stache=2, hat=10, shirt=3, legs=3, foot=1,
       vest=3),
]


def crop(im, x0, y0, w, h):
    return im.crop((x0 * SS, y0 * SS, (x0 + w) * SS, (y0 + h) * SS))


def preset_parts(skin):
    v = PRESETS[skin]
    if v is None:
        import robot
        return robot.parts()
    return {
        "head": crop(compose_head(v), 0, 4, 70, 60),
        "body": crop(compose_torso(v), 5, 6, 60, 54),
        "arm": crop(compose_arm(v), 2, 1, 44, 20),
        "leg": compose_leg(v),
    }


_preset_cache = {}


def preset(skin, part):
    p = _preset_cache.get(skin)
    if p is None:
        p = preset_parts(skin)
        _preset_cache[skin] = p
    return p[part]


def _paste_fn(skin, part):
    def draw(c):
        c.paste(preset(skin, part), 0, 0)
    return draw


# qHeads: head1 (skins 0, 1), head2..head17; qBodies/qArms: body1..18 = skins 0..17;
# qLegs: leg3 (skin 0), leg1 (skin 1), leg2..leg17 (skins 2..17).
for _k in range(1, 18):
    R.add(R.MENU, "head%d.png" % _k, 70, 60, _paste_fn(_k, "head"))
    R.add(R.MENU, "leg%d.png" % _k, 34, 41, _paste_fn(_k, "leg"))
for _k in range(1, 19):
    R.add(R.MENU, "body%d.png" % _k, 60, 54, _paste_fn(_k - 1, "body"))
    R.add(R.MENU, "arm%d.png" % _k, 44, 20, _paste_fn(_k - 1, "arm"))
