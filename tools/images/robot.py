"""Preset skin 11: the robot soldier the humanoid drone wears."""
from draw import Canvas, rrect_pts, darker

METAL = (150, 160, 172)
DARK = (70, 76, 88)
GLOW = (70, 230, 255)
WARN = (236, 170, 40)


def head():
    c = Canvas(70, 60)
    c.line(40, 8, 44, 1.5, (40, 40, 44), 1.6)
    c.circle(44, 2, 2.4, fill=(240, 60, 40))
    pts = rrect_pts(10, 7, 62, 52, 10)
    c.poly(pts, fill=METAL)
    c.shade(pts, top=0.3, bottom=0.3)
    c.rect(22, 22, 62, 36, fill=(30, 32, 40), r=4)
    c.rect(25, 25.5, 59, 32.5, fill=GLOW, outline=None, r=2.5)
    c.line(28, 27.5, 42, 27.5, (220, 255, 255), 1.2)
    c.circle(14, 32, 5, fill=DARK)
    c.circle(14, 32, 2, fill=WARN, outline=None)
    for k in range(4):
        c.line(34 + k * 6, 42, 34 + k * 6, 48, DARK, 1.6)
    c.rect(28, 52, 44, 58, fill=DARK)
    return c.img


def body():
    c = Canvas(60, 54)
    pts = [(14, 2), (46, 2), (56, 10), (54, 28), (48, 52), (12, 52), (6, 28), (4, 10)]
    c.poly(pts, fill=METAL)
    c.shade(pts, top=0.3, bottom=0.35)
    c.rect(18, 12, 42, 30, fill=DARK, r=3)
    c.circle(30, 21, 6, fill=(30, 30, 36))
    c.circle(30, 21, 3.4, fill=GLOW, outline=None)
    for k in range(3):
        c.line(16, 36 + k * 5, 44, 36 + k * 5, DARK, 1.5)
    c.poly([(8, 44), (16, 44), (12, 52)], fill=WARN, width=1.2)
    c.poly([(44, 44), (52, 44), (48, 52)], fill=WARN, width=1.2)
    return c.img


def arm():
    c = Canvas(44, 20)
    c.rect(2, 4, 30, 15, fill=METAL, r=4)
    c.circle(6, 9.5, 4.5, fill=DARK)
    c.line(16, 5, 16, 14, DARK, 1.4)
    c.rect(29, 3, 41, 16, fill=darker(METAL, 0.25), r=3)
    for k in range(3):
        c.line(33, 5.5 + k * 3.5, 40, 5.5 + k * 3.5, DARK, 1.0)
    return c.img


def leg():
    c = Canvas(34, 41)
    c.rect(7, 1, 21, 30, fill=METAL, r=3)
    c.circle(14, 15, 4, fill=DARK)
    c.poly([(7, 28), (22, 28), (28, 31), (29, 37), (6, 37)], fill=darker(METAL, 0.3))
    c.line(8, 34, 28, 34, (40, 40, 46), 1.2)
    return c.img


def parts():
    return {"head": head(), "body": body(), "arm": arm(), "leg": leg()}
