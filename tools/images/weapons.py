"""Weapons, munitions and pick-up items (side view, muzzle to the right).

Picture sizes are derived from the guns' held placements: with the anchor at
the shoulder, each picture's right end and barrel row land on the gun's
firing point, so bullets leave from the drawn muzzle.
"""
import registry as R
from draw import OUT, ellipse_pts, rrect_pts, star_pts, darker, mix

M = R.MENU
STEEL = (72, 76, 86)
DSTEEL = (46, 48, 56)
LSTEEL = (128, 134, 146)
WOOD = (150, 94, 52)
POLY = (84, 92, 62)
TANP = (176, 152, 104)
GOLD = (224, 182, 56)
LW = 2.0


def reg(name, w, h):
    return R.frame(M, name, w, h)


def part(c, pts, col, shade=True, w=LW):
    c.poly(pts, fill=col, width=w)
    if shade:
        c.shade(pts, top=0.28, bottom=0.22, split=0.45)


def box(c, x0, y0, x1, y1, col, r=1.5, shade=True, w=LW):
    part(c, rrect_pts(x0, y0, x1, y1, r), col, shade, w)


def barrel(c, x0, x1, y, t, col=DSTEEL):
    box(c, x0, y - t / 2, x1, y + t / 2, col, r=0.8)


def rifle(c, w, h, yb, body=STEEL, stock=None, furniture=None, mag="straight", mag_x=None,
          scope=False, handle=False, stock_style="solid", grip_x=30, barrel_len=0.3):
    """Generic long gun: barrel along row yb, receiver under it, stock at the left."""
    stock = stock or body
    furniture = furniture or stock
    bx0 = w * (1 - barrel_len)
    barrel(c, bx0 - 4, w - 1, yb + 1, 3.4)
    c.rect(w - 5, yb - 0.8, w - 1, yb + 3.2, fill=DSTEEL, width=1.4)
    # stock
    if stock_style == "solid":
        part(c, [(1, yb + 1), (24, yb + 2), (26, yb + 9), (2, h * 0.62 + yb * 0.2), (1, yb + 8)], stock)
    elif stock_style == "wire":
        c.stroke([(26, yb + 3), (3, yb + 3), (2, yb + 10), (25, yb + 8)], body, 2.6)
        c.stroke([(26, yb + 3), (3, yb + 3), (2, yb + 10), (25, yb + 8)], OUT, 0.8, caps=False)
    elif stock_style == "thumb":
        part(c, [(1, yb + 1), (26, yb + 1), (27, yb + 10), (16, yb + 10), (10, yb + 16), (2, yb + 16)], stock)
        c.ellipse(11, yb + 7, 3.5, 2.6, fill=(0, 0, 0, 0), outline=None)
        c.d.polygon(c._p(ellipse_pts(11, yb + 7, 3.5, 2.6)), fill=(0, 0, 0, 0))
        c.stroke(ellipse_pts(11, yb + 7, 3.5, 2.6) + [ellipse_pts(11, yb + 7, 3.5, 2.6)[0]], OUT, 1.2)
    # receiver
    part(c, [(22, yb - 1), (bx0 + 2, yb - 1), (bx0 + 2, yb + 7), (22, yb + 9)], body)
    # handguard
    part(c, [(bx0 - 16, yb + 1), (bx0 + 10, yb + 1), (bx0 + 10, yb + 6.5), (bx0 - 16, yb + 7)], furniture)
    # grip and trigger guard
    part(c, [(grip_x, yb + 7), (grip_x + 7, yb + 7), (grip_x + 4, yb + 18), (grip_x - 3, yb + 17)], furniture)
    c.stroke(ellipse_pts(grip_x + 11, yb + 8, 4, 4, a0=0, a1=180), OUT, 1.4)
    mx = mag_x if mag_x is not None else grip_x + 18
    if mag == "curved":
        part(c, [(mx, yb + 7), (mx + 9, yb + 7), (mx + 14, h - 8), (mx + 6, h - 5)], darker(body, 0.15))
    elif mag == "straight":
        part(c, [(mx, yb + 7), (mx + 8, yb + 7), (mx + 9, min(h - 2, yb + 22)), (mx + 1, min(h - 2, yb + 22))],
             darker(body, 0.15))
    elif mag == "box":
        box(c, mx, yb + 7, mx + 10, yb + 14, darker(body, 0.15))
    if handle:
        part(c, [(30, yb - 1), (33, yb - 6), (54, yb - 6), (56, yb - 1)], body, w=1.6)
        c.rect(36, yb - 4.5, 50, yb - 1.5, fill=(0, 0, 0, 0), outline=None)
        c.d.rectangle(c._p([(36, yb - 4.5), (50, yb - 1.5)]), fill=(0, 0, 0, 0))
    else:
        c.rect(bx0 - 1, yb - 3, bx0 + 1.5, yb, fill=DSTEEL, width=1.0)
    if scope:
        c.rect(40, yb - 3, 44, yb, fill=DSTEEL, width=1.2)
        c.rect(62, yb - 3, 66, yb, fill=DSTEEL, width=1.2)
        box(c, 30, yb - 10, 76, yb - 3, (40, 42, 48), r=3)
        c.ellipse(77, yb - 6.5, 2.2, 4, fill=(100, 160, 220), width=1.2)


# sizes: (w, h, barrel row from the top)
GUNS = {
    "ak47.png": (104, 34, 5), "hunting.png": (120, 26, 5), "m16.png": (106, 36, 7),
    "sniper.png": (120, 40, 10), "mp5.png": (94, 40, 5), "tavor.png": (106, 28, 5),
    "xm8.png": (104, 24, 5),
}


@reg("ak47.png", 104, 34)
def ak47(c):
    rifle(c, 104, 34, 5, stock=WOOD, furniture=WOOD, mag="curved", mag_x=46)


@reg("hunting.png", 120, 26)
def m14(c):
    yb = 5
    barrel(c, 70, 119, yb + 1, 3.2)
    part(c, [(1, yb + 2), (30, yb + 1), (92, yb + 1), (92, yb + 7), (40, yb + 8), (28, yb + 12), (3, yb + 18),
             (1, yb + 12)], WOOD)
    box(c, 26, yb - 1.5, 70, yb + 3, STEEL, r=1)
    c.stroke(ellipse_pts(40, yb + 9, 4, 4, a0=0, a1=180), OUT, 1.4)
    box(c, 46, yb + 7, 54, yb + 13, DSTEEL)
    c.rect(112, yb - 3, 114.5, yb, fill=DSTEEL, width=1)


@reg("m16.png", 106, 36)
def m16(c):
    rifle(c, 106, 36, 7, body=(58, 60, 66), mag="straight", mag_x=48, handle=True, grip_x=32)


@reg("sniper.png", 120, 40)
def sniper(c):
    rifle(c, 120, 40, 10, body=(86, 96, 70), mag="box", mag_x=50, scope=True, stock_style="thumb",
          barrel_len=0.38)
    c.stroke([(96, 17), (92, 28)], OUT, 1.4)
    c.stroke([(96, 17), (100, 28)], OUT, 1.4)


@reg("mp5.png", 94, 40)
def mp5(c):
    rifle(c, 94, 40, 5, body=(50, 52, 58), mag="curved", mag_x=46, stock_style="wire", grip_x=32,
          barrel_len=0.18)


@reg("tavor.png", 106, 28)
def tavor(c):  # bullpup: magazine behind the grip
    yb = 5
    barrel(c, 84, 105, yb + 1, 3.2)
    body = [(1, yb + 1), (84, yb - 1), (88, yb + 5), (70, yb + 9), (58, yb + 9), (52, yb + 16), (44, yb + 16),
            (42, yb + 9), (4, yb + 14)]
    part(c, body, (70, 74, 58))
    part(c, [(18, yb + 10), (27, yb + 10), (28, yb + 21), (19, yb + 21)], DSTEEL)
    c.rect(40, yb - 4, 60, yb - 1, fill=DSTEEL, width=1.2)


@reg("xm8.png", 104, 24)
def xm8(c):
    yb = 5
    barrel(c, 88, 103, yb + 1, 3)
    body = [(1, yb), (30, yb - 2), (86, yb - 2), (92, yb + 4), (86, yb + 8), (44, yb + 8), (40, yb + 15),
            (34, yb + 15), (30, yb + 8), (2, yb + 12)]
    part(c, body, (196, 188, 150))
    c.ellipse(14, yb + 5, 4, 2.2, fill=(40, 40, 40), width=1.0)
    part(c, [(48, yb + 8), (56, yb + 8), (57, yb + 17), (49, yb + 17)], (70, 70, 70))
    c.rect(50, yb - 5, 72, yb - 2, fill=(60, 60, 60), width=1.2)


def pistol(c, w, h, yb, slide, frame=None, grip_x=6, silencer=0, long_barrel=False):
    frame = frame or darker(slide, 0.25)
    sx1 = w - 1 - silencer
    if silencer:
        box(c, sx1 - 3, yb - 2.2, w - 1, yb + 4.2, (40, 40, 44), r=2)
    part(c, [(grip_x, yb + 5), (grip_x + 14, yb + 5), (grip_x + 12, h - 2), (grip_x - 2, h - 3)], frame)
    for k in range(3):
        c.line(grip_x + 1, yb + 10 + k * 4, grip_x + 11, yb + 10 + k * 4, darker(frame, 0.25), 0.8)
    part(c, [(grip_x + 4, yb + 3), (sx1 - 6, yb + 3), (sx1 - 8, yb + 8), (grip_x + 4, yb + 9)], frame)
    c.stroke(ellipse_pts(grip_x + 19, yb + 8, 4, 4.5, a0=0, a1=180), OUT, 1.4)
    part(c, [(grip_x - 3, yb - 3), (sx1, yb - 3), (sx1, yb + 3.5), (grip_x - 3, yb + 4)], slide)
    for k in range(4):
        c.line(grip_x + k * 2.2, yb - 2, grip_x + k * 2.2, yb + 3, darker(slide, 0.3), 0.8)
    c.rect(sx1 - 4, yb - 5, sx1 - 2, yb - 3, fill=DSTEEL, width=0.9)


@reg("desertEagle.png", 66, 32)
def deagle(c):
    pistol(c, 66, 32, 4.2 + 1, (150, 154, 162), grip_x=8)


@reg("gDesertEagle.png", 88, 28)
def gdeagle(c):
    pistol(c, 88, 28, 4.8 + 1, GOLD, frame=(170, 130, 40), grip_x=8, silencer=26)


@reg("magnum.png", 73, 32)
def magnum(c):
    yb = 5.2
    part(c, [(8, yb + 5), (20, yb + 5), (16, 30), (4, 29)], WOOD)
    barrel(c, 30, 72, yb + 0.5, 5, col=(120, 124, 132))
    c.rect(68, yb - 4.5, 70.5, yb - 2, fill=DSTEEL, width=1)
    box(c, 14, yb - 3, 34, yb + 8, (110, 114, 122), r=2)
    box(c, 18, yb - 0.5, 30, yb + 6.5, (90, 94, 100), r=3)
    c.stroke(ellipse_pts(26, yb + 9, 4, 4, a0=0, a1=180), OUT, 1.4)
    c.line(12, yb - 4, 16, yb - 2, OUT, 1.6)


@reg("tec9.png", 83, 52)
def tec9(c):
    yb = 4
    barrel(c, 50, 82, yb + 2, 4.5, col=(40, 40, 44))
    for k in range(8):
        c.circle(54 + k * 3.6, yb + 2, 0.9, fill=(110, 110, 110), outline=None)
    box(c, 10, yb - 1, 52, yb + 8, (56, 58, 64))
    part(c, [(12, yb + 8), (22, yb + 8), (20, yb + 24), (10, yb + 23)], (40, 40, 44))
    part(c, [(34, yb + 8), (43, yb + 8), (44, yb + 36), (35, yb + 36)], (60, 62, 68))
    c.stroke(ellipse_pts(28, yb + 9, 4, 4.5, a0=0, a1=180), OUT, 1.4)


@reg("uzi.png", 90, 48)
def uzi(c):
    yb = 4
    barrel(c, 62, 89, yb + 3, 3.6)
    box(c, 4, yb - 1, 66, yb + 10, (62, 64, 70))
    c.stroke([(6, yb + 4), (0.8, yb + 4)], OUT, 1.8)
    part(c, [(30, yb + 10), (40, yb + 10), (41, yb + 38), (31, yb + 38)], (44, 46, 50))
    c.stroke(ellipse_pts(48, yb + 10, 4, 4.5, a0=0, a1=180), OUT, 1.4)
    for k in range(5):
        c.line(10 + k * 9, yb + 1, 10 + k * 9, yb + 8, darker((62, 64, 70), 0.3), 0.9)


@reg("m61.png", 112, 56)
def minigun(c):
    # barrels through the middle, the spinning part near x 80 (its picture sits at (80, 28))
    for k, dy in enumerate((-4.5, 0, 4.5)):
        barrel(c, 62, 111, 28 + dy, 3.2, col=mix(DSTEEL, LSTEEL, k * 0.3))
    c.rect(104, 22, 108, 34, fill=DSTEEL, width=1.2)
    box(c, 62, 20, 70, 36, STEEL, r=1)
    box(c, 8, 14, 64, 40, (84, 90, 72), r=5)
    box(c, 14, 38, 44, 54, (60, 64, 52), r=2)
    for k in range(5):
        c.circle(20 + k * 5.5, 46, 2.2, fill=GOLD, width=0.9)
    part(c, [(24, 14), (30, 4), (52, 4), (56, 14)], STEEL, w=1.8)
    c.rect(30, 7, 50, 12, fill=(0, 0, 0, 0), outline=None)
    c.d.rectangle(c._p([(31, 7.5), (49, 11.5)]), fill=(0, 0, 0, 0))


@reg("m61B.png", 34, 22)
def minigun_spin(c):
    box(c, 1, 2, 33, 20, (110, 116, 126), r=3)
    for k in range(4):
        c.line(3, 5 + k * 4, 31, 5 + k * 4, (200, 206, 216), 1.4)
    c.line(8, 2, 8, 20, OUT, 1.2)


@reg("shotgun.png", 100, 26)
def shotgun(c):
    yb = 6
    barrel(c, 40, 99, yb, 4.2)
    part(c, [(46, yb + 3), (84, yb + 3), (84, yb + 9), (46, yb + 9)], WOOD)
    for k in range(4):
        c.line(52 + k * 8, yb + 4, 52 + k * 8, yb + 8, darker(WOOD, 0.3), 0.8)
    box(c, 22, yb - 2, 48, yb + 6, STEEL, r=1)
    part(c, [(1, yb + 1), (24, yb - 1), (26, yb + 7), (4, yb + 17), (1, yb + 12)], WOOD)
    c.stroke(ellipse_pts(34, yb + 7, 4, 4, a0=0, a1=180), OUT, 1.4)


@reg("flare.png", 36, 24)
def flare(c):
    c.glow(18, 12, 18, 12, (255, 200, 80), 0.9)
    c.poly(star_pts(16, 12, 15, 5, n=7, rot=0), fill=(255, 200, 60), outline=(230, 110, 20), width=1.0)
    c.poly(star_pts(15, 12, 8, 3, n=5, rot=20), fill=(255, 250, 210), outline=None)


# ------------------------------------------------------------------ grenades

@reg("grenade.png", 20, 24)
def frag(c):
    c.rect(7, 1, 14, 6, fill=(120, 120, 120), width=1.4)
    c.stroke(ellipse_pts(16, 4, 3, 3, a0=200, a1=520), (180, 180, 180), 1.2)
    pts = ellipse_pts(10, 15, 8.5, 8)
    part(c, pts, (86, 102, 56))
    for k in range(3):
        c.line(3 + k * 0, 11 + k * 4, 17, 11 + k * 4, darker((86, 102, 56), 0.35), 0.8)
    c.line(10, 7.5, 10, 22.5, darker((86, 102, 56), 0.35), 0.8)


@reg("gasNade.png", 18, 26)
def gasnade(c):
    c.rect(6, 1, 12, 5, fill=(120, 120, 120), width=1.2)
    box(c, 2, 4, 16, 25, (150, 170, 60), r=3)
    c.rect(2, 10, 16, 15, fill=(40, 40, 40), width=1.0)
    c.text(9, 20, "G", 6, fill=(30, 30, 30))


@reg("empNade.png", 20, 24)
def empnade(c):
    c.rect(7, 1, 13, 6, fill=(120, 120, 120), width=1.3)
    pts = ellipse_pts(10, 15, 8.5, 8)
    part(c, pts, (50, 80, 170))
    c.poly([(11, 9), (6, 16), (10, 16), (8, 22), (14, 13), (10, 13)], fill=(140, 230, 255), width=0.8)


def mine(c, light):
    pts = [(2, 16), (4, 8), (10, 4), (22, 4), (28, 8), (30, 16)]
    part(c, pts, (70, 80, 60))
    c.rect(1, 14, 31, 17, fill=(50, 56, 44), width=1.4)
    c.rect(13, 1, 19, 5, fill=DSTEEL, width=1.2)
    if light:
        c.glow(16, 3, 6, 5, light, 0.8)
        c.circle(16, 3, 2.2, fill=light, width=0.9)


reg("mine1.png", 32, 18)(lambda c: mine(c, None))
reg("mine2.png", 32, 18)(lambda c: mine(c, (90, 200, 90)))
reg("mine3.png", 32, 18)(lambda c: mine(c, (255, 40, 30)))
reg("mine4.png", 32, 18)(lambda c: mine(c, (90, 30, 30)))


# ------------------------------------------------------------------ launchers and munitions

@reg("smaw.png", 110, 26)
def smaw(c):
    box(c, 2, 5, 108, 19, (96, 108, 64), r=3)
    box(c, 98, 3, 109, 21, (70, 80, 48), r=2)
    box(c, 1, 4, 12, 20, (70, 80, 48), r=2)
    part(c, [(48, 19), (56, 19), (54, 25), (47, 25)], DSTEEL)
    box(c, 58, 1, 74, 6, (40, 42, 48), r=1.5)
    c.text(30, 12, "SMAW", 6, fill=(230, 220, 160))


@reg("rg6.png", 80, 34)
def rg6(c):
    barrel(c, 46, 79, 11, 7, col=(70, 76, 60))
    part(c, ellipse_pts(36, 16, 14, 12), (90, 96, 80))
    for k in range(5):
        c.circle(30 + k * 3, 11 + (k % 2) * 10, 2.5, fill=(50, 54, 44), width=0.8)
    part(c, [(1, 10), (22, 10), (24, 18), (3, 22)], (60, 64, 56))
    part(c, [(26, 24), (33, 24), (31, 33), (24, 32)], DSTEEL)


@reg("sawgun.png", 96, 40)
def sawgun(c):
    box(c, 20, 10, 72, 26, (200, 120, 40), r=4)
    c.stroke(ellipse_pts(85, 14, 14, 14, a0=100, a1=260), (90, 90, 96), 4)
    box(c, 66, 12, 80, 20, DSTEEL, r=2)
    part(c, [(1, 12), (22, 12), (22, 22), (3, 28)], (60, 60, 66))
    part(c, [(34, 26), (42, 26), (40, 38), (32, 37)], DSTEEL)
    c.text(46, 18, "SAW", 6, fill=(60, 30, 10))


@reg("wormDroneSaw.png", 36, 36)
def sawblade(c):
    c.poly(star_pts(18, 18, 17.5, 13.5, n=14, rot=0), fill=(196, 200, 208), width=1.4)
    c.circle(18, 18, 10, fill=(160, 166, 176), width=1.2)
    c.circle(18, 18, 3.6, fill=(60, 60, 66), width=1.2)
    for a in range(0, 360, 60):
        p = ellipse_pts(18, 18, 7, 7, a0=a, a1=a + 30)
        c.stroke(p, (120, 126, 136), 1.0, caps=False)


@reg("rocket.png", 36, 12)
def rocket(c):
    part(c, [(6, 3), (27, 3), (35, 6), (27, 9), (6, 9)], (110, 120, 80))
    c.poly([(27, 3), (35, 6), (27, 9)], fill=(200, 60, 40), width=1.4)
    c.poly([(2, 0.5), (9, 3), (9, 9), (2, 11.5)], fill=(70, 74, 60), width=1.2)


@reg("mortar.png", 22, 14)
def mortar(c):
    part(c, [(5, 3), (14, 3), (21, 7), (14, 11), (5, 11)], (90, 96, 84))
    c.rect(1, 4, 6, 10, fill=(60, 64, 56), width=1.2)
    c.line(11, 3, 11, 11, (200, 180, 60), 1.2)


@reg("laser.png", 120, 28)
def phasr(c):
    yb = 4.6
    box(c, 30, yb - 3, 104, yb + 9, (210, 214, 224), r=4)
    box(c, 100, yb - 2, 119, yb + 5, (80, 84, 96), r=2)
    c.glow(116, yb + 1.5, 5, 5, (255, 60, 40), 0.9)
    for k in range(4):
        c.rect(44 + k * 12, yb + 1, 52 + k * 12, yb + 5, fill=(255, 80, 60), width=0.9, r=1)
    part(c, [(1, yb), (32, yb - 1), (32, yb + 8), (4, yb + 16)], (90, 94, 106))
    part(c, [(40, yb + 9), (49, yb + 9), (47, yb + 21), (39, yb + 20)], (80, 84, 96))


@reg("flamethrower.png", 92, 30)
def flamethrower(c):
    box(c, 8, 14, 40, 28, (170, 40, 30), r=6)
    c.rect(12, 12, 18, 15, fill=DSTEEL, width=1)
    barrel(c, 36, 88, 10, 5, col=(90, 94, 100))
    box(c, 82, 6, 91, 14, (50, 50, 56), r=1.5)
    part(c, [(1, 7), (40, 7), (40, 13), (2, 15)], DSTEEL)
    part(c, [(48, 12), (55, 12), (53, 22), (46, 22)], DSTEEL)
    c.glow(90, 10, 3, 3, (80, 160, 255), 0.9)


@reg("emp.png", 124, 44)
def emp_gun(c):
    box(c, 24, 8, 104, 26, (70, 90, 150), r=6)
    for k in range(5):
        c.stroke(ellipse_pts(48 + k * 11, 17, 3.5, 10), (150, 220, 255), 1.4)
    part(c, [(100, 9), (116, 6), (122, 17), (116, 28), (100, 25)], (50, 60, 100))
    c.glow(118, 17, 7, 7, (140, 230, 255), 0.9)
    part(c, [(1, 12), (26, 10), (26, 24), (4, 30)], (60, 66, 90))
    part(c, [(40, 26), (49, 26), (47, 40), (39, 39)], DSTEEL)


@reg("machete.png", 84, 18)
def machete(c):
    part(c, [(1, 6), (19, 5), (20, 13), (2, 12)], (50, 36, 24))
    for k in range(3):
        c.line(5 + k * 5, 6, 5 + k * 5, 12, (90, 70, 50), 0.9)
    c.rect(18, 2, 22, 16, fill=DSTEEL, width=1.4)
    blade = [(22, 5), (70, 3), (82, 5), (80, 11), (22, 13)]
    part(c, blade, (200, 206, 214))
    c.line(24, 12, 78, 10, (240, 244, 250), 1.0)


@reg("shield.png", 18, 86)
def shield(c):
    pts = rrect_pts(2, 1, 16, 85, 4)
    part(c, pts, (40, 44, 56))
    c.rect(6, 8, 13, 36, fill=(120, 170, 220, 200), width=1.2, r=2)
    c.rect(3, 54, 15, 62, fill=(230, 230, 240), width=1.0)
    c.text(9, 58, "P", 5, fill=(20, 20, 30))


# ------------------------------------------------------------------ items

def flag(c, col):
    c.rect(3, 2, 7, 69, fill=(120, 100, 70), width=1.6)
    c.circle(5, 3, 3, fill=GOLD, width=1.2)
    pts = [(7, 6), (26, 4), (38, 8), (28, 16), (38, 26), (20, 24), (7, 28)]
    part(c, pts, col)
    c.poly(star_pts(20, 15, 5, 2.2), fill=(255, 255, 255), width=0.9)


reg("flagBlue.png", 40, 70)(lambda c: flag(c, (30, 60, 220)))
reg("flagOrange.png", 40, 70)(lambda c: flag(c, (250, 150, 10)))


@reg("medPack.png", 40, 32)
def medpack(c):
    box(c, 2, 6, 38, 30, (240, 240, 240), r=4)
    c.rect(14, 2, 26, 7, fill=(200, 200, 200), width=1.4)
    c.rect(17, 10, 23, 26, fill=(220, 30, 30), outline=None)
    c.rect(12, 15, 28, 21, fill=(220, 30, 30), outline=None)


@reg("boost.png", 30, 40)
def boost(c):
    c.rect(11, 1, 19, 6, fill=DSTEEL, width=1.3)
    box(c, 3, 5, 27, 38, (220, 60, 40), r=8)
    c.rect(3, 18, 27, 24, fill=(250, 210, 60), width=1.2)
    c.poly([(16, 9), (10, 21), (15, 21), (13, 32), (20, 17), (15, 17)], fill=(255, 240, 120), width=1.0)


# ------------------------------------------------------------------ drones

@reg("hawkDrone.png", 92, 80)
def hawk(c):
    for (x0, x1) in ((4, 34), (58, 88)):
        c.rect(x0, 8, x1, 12, fill=DSTEEL, width=1.2)
        c.ellipse((x0 + x1) / 2, 10, 16, 3, fill=(200, 210, 220, 120), width=1.0)
        c.line((x0 + x1) / 2, 10, (x0 + x1) / 2, 24, DSTEEL, 2.4)
    body = ellipse_pts(46, 40, 38, 24)
    part(c, body, (120, 130, 110))
    c.rect(10, 28, 82, 34, fill=(90, 96, 80), width=1.4)
    c.circle(62, 44, 10, fill=(30, 30, 36), width=1.6)
    c.circle(62, 44, 6, fill=(255, 50, 40), outline=None)
    c.glow(62, 44, 9, 9, (255, 120, 100), 0.6)
    c.circle(59, 41, 1.8, fill=(255, 220, 220), outline=None)
    c.poly([(20, 58), (32, 58), (30, 72), (22, 72)], fill=(90, 96, 80))
    for x in (16, 30):
        c.line(x + 4, 62, x - 2, 76, DSTEEL, 2)
    c.text(32, 46, "H-7", 7, fill=(230, 230, 210))


@reg("wormDrone.png", 44, 32)
def worm_head(c):
    pts = [(2, 6), (24, 2), (40, 8), (43, 16), (40, 24), (24, 30), (2, 26)]
    part(c, pts, (150, 110, 60))
    c.circle(30, 12, 4, fill=(255, 220, 40), width=1.2)
    c.circle(31, 12, 1.8, fill=OUT, outline=None)
    for k in range(3):
        c.line(8 + k * 7, 5, 8 + k * 7, 27, darker((150, 110, 60), 0.3), 1.2)


@reg("wormDroneT1.png", 36, 26)
def worm_t1(c):
    pts = ellipse_pts(18, 13, 17, 11.5)
    part(c, pts, (140, 100, 54))
    for k in range(3):
        c.line(8 + k * 9, 3, 8 + k * 9, 23, darker((140, 100, 54), 0.3), 1.1)


@reg("wormDroneT2.png", 30, 22)
def worm_t2(c):
    pts = ellipse_pts(15, 11, 14, 9.5)
    part(c, pts, (128, 92, 50))
    c.poly([(1, 11), (6, 6), (6, 16)], fill=(200, 60, 40), width=1.0)
