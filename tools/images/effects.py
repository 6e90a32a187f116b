"""Effect frames (flames, blasts, plasma) and the small effect images."""
import math

import registry as R
import ui
from draw import ellipse_pts, star_pts

M = R.MENU


def jet_flame(c):
    """Jet-pack flame hanging down from its top centre (anchor (0.5, 1))."""
    c.glow(8, 14, 8, 16, (255, 150, 40), 0.8)
    outer = [(2, 0), (14, 0), (12, 16), (8, 39), (4, 16)]
    c.poly(outer, fill=(255, 120, 30), outline=(200, 60, 20), width=1.2)
    c.poly([(4, 0), (12, 0), (10.5, 12), (8, 26), (5.5, 12)], fill=(255, 210, 70), outline=None)
    c.poly([(6, 0), (10, 0), (9, 8), (8, 14), (7, 8)], fill=(255, 255, 220), outline=None)


R.add(M, "flame.png", 16, 40, jet_flame)


@R.frame(M, "flame1.png", 48, 28)
def flame_flying(c):  # a burning blob flying to the right
    c.glow(26, 14, 22, 13, (255, 120, 20), 0.9)
    pts = [(2, 14), (14, 5), (28, 1), (44, 6), (47, 14), (42, 23), (26, 27), (12, 22)]
    c.poly(pts, fill=(255, 130, 30), outline=(210, 70, 20), width=1.4)
    c.poly(ellipse_pts(32, 14, 11, 7), fill=(255, 210, 80), outline=None)
    c.poly(ellipse_pts(35, 14, 5, 3.5), fill=(255, 250, 210), outline=None)


@R.frame(M, "flame2.png", 40, 48)
def flame_stuck(c):  # fire burning on a surface, tongues upward
    c.glow(20, 30, 20, 18, (255, 120, 20), 0.8)
    pts = [(3, 46), (2, 30), (8, 20), (10, 28), (14, 8), (20, 22), (25, 2), (29, 22), (34, 14), (38, 30), (37, 46)]
    c.poly(pts, fill=(255, 120, 30), outline=(200, 60, 20), width=1.4)
    c.poly([(9, 46), (9, 34), (15, 26), (19, 34), (24, 18), (28, 34), (31, 30), (31, 46)], fill=(255, 200, 70),
           outline=None)
    c.poly([(14, 46), (17, 38), (21, 42), (24, 34), (27, 46)], fill=(255, 250, 210), outline=None)


@R.frame(M, "explosion.png", 128, 128)
def explosion(c):
    c.glow(64, 64, 64, 64, (255, 200, 80), 1.0)
    c.poly(star_pts(64, 64, 58, 34, n=11, rot=-80), fill=(255, 130, 30), outline=(210, 70, 20), width=2)
    c.poly(star_pts(64, 64, 42, 26, n=9, rot=-60), fill=(255, 200, 60), outline=None)
    c.poly(ellipse_pts(64, 64, 22, 22), fill=(255, 250, 210), outline=None)


@R.frame(M, "smoke.png", 128, 128)
def smoke(c):  # tinted grey by blasts and green by gas clouds
    for (x, y, r, a) in ((64, 64, 58, 0.9), (44, 56, 34, 0.6), (84, 52, 32, 0.6), (60, 84, 34, 0.6),
                         (78, 80, 28, 0.5)):
        c.glow(x, y, r, r, (255, 255, 255), a)
    for (x, y, r) in ((50, 52, 16), (78, 58, 14), (62, 78, 15)):
        c.poly(ellipse_pts(x, y, r, r), fill=(255, 255, 255, 90), outline=None)


def plasma(c, phase):
    c.glow(24, 24, 24, 24, (120, 200, 255), 0.9)
    pts = ellipse_pts(24, 24, 13, 13)
    c.poly(pts, fill=(150, 220, 255), outline=(40, 100, 220), width=1.6)
    c.poly(ellipse_pts(24, 24, 7, 7), fill=(240, 252, 255), outline=None)
    for k in range(5):
        a = math.radians(phase + k * 72)
        a2 = a + math.radians(25)
        p = [(24 + 8 * math.cos(a), 24 + 8 * math.sin(a)), (24 + 16 * math.cos(a + 0.2), 24 + 16 * math.sin(a + 0.2)),
             (24 + 14 * math.cos(a2), 24 + 14 * math.sin(a2)), (24 + 22 * math.cos(a2 + 0.1), 24 + 22 * math.sin(a2 + 0.1))]
        c.stroke(p, (220, 245, 255), 1.4)


R.add(M, "emp1.png", 48, 48, lambda c: plasma(c, 0))
R.add(M, "emp2.png", 48, 48, lambda c: plasma(c, 36))


@R.frame(M, "empBubble.png", 128, 128)
def emp_bubble(c):
    c.glow(64, 64, 64, 64, (80, 160, 255), 0.45)
    ring = ellipse_pts(64, 64, 58, 58)
    c.poly(ring, fill=(120, 190, 255, 60), outline=(170, 230, 255, 220), width=3)
    c.poly(ellipse_pts(44, 42, 16, 10), fill=(255, 255, 255, 90), outline=None)


# ------------------------------------------------------------------ plain effect images

def bullet(c):  # stretched along x by the tracer look; its head is at the right
    c.vgradient(0, 0, 4, 2, (255, 240, 160, 255), (255, 200, 80, 255))
    c.img.putalpha(c.img.getchannel("A").point(lambda v: v))
    from PIL import Image
    W, H = c.img.size
    fade = Image.linear_gradient("L").rotate(90, expand=True).resize((W, H))
    fade = fade.transpose(Image.FLIP_LEFT_RIGHT)
    c.img.putalpha(fade.point(lambda v: min(255, int(v * 1.6))))


def spark(c):  # anchor (0.8, 0.5): sparks fly back along -x from the hit
    c.glow(32, 10, 8, 8, (255, 255, 255), 1.0)
    for (dy, ln, w) in ((0, 30, 1.8), (-5, 22, 1.2), (5, 24, 1.2), (-8, 14, 1.0), (8, 15, 1.0)):
        c.stroke([(32, 10), (32 - ln, 10 + dy)], (255, 255, 240), w)
    c.poly(star_pts(32, 10, 7, 2.2, n=6, rot=0), fill=(255, 255, 255), outline=None)


def splatter(c):  # anchor (0.8, 0.5)
    col = (170, 10, 14)
    c.poly(ellipse_pts(38, 16, 8, 6), fill=col, outline=None)
    for k, (x, y, r) in enumerate(((28, 14, 5), (22, 20, 3.5), (16, 10, 3), (10, 18, 2.4), (30, 24, 2.6),
                                   (6, 12, 1.8), (20, 4, 2), (34, 6, 2.2), (13, 26, 1.6))):
        c.poly(ellipse_pts(x, y, r * 1.3, r), fill=col, outline=None)
    c.poly(ellipse_pts(36, 14, 3, 2), fill=(220, 60, 60), outline=None)


R.add_file("bullet_new.png", 4, 2, bullet)
# sprites of these two may be made from the file or from a frame
R.add(M, "spark_new.png", 40, 20, spark)
R.add(M, "splatter_new.png", 48, 32, splatter)
R.add_file("spark_new.png", 40, 20, spark)
R.add_file("splatter_new.png", 48, 32, splatter)
R.add_file("streak_new.png", 32, 32, ui.streak)
# nine-slice sources and the dimmer: files as well as frames, both lookups resolve
for _name in ("dot.png", "dialog.png", "b03_square.png", "applink_new.png"):
    _w, _h, _fn = R.frames[M][_name]
    R.add_file(_name, _w, _h, _fn)
