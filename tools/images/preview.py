"""Assembles a standing soldier from four part pictures the way the soldier
drawing places them, so the contact sheet shows whole soldiers."""
from PIL import Image


def _place(dst, im, px, py, anchor, rot_deg, s):
    """Paste `im` (pixels at scale s) with its anchor (cocos convention, y up) at
    the y-up point (px, py) relative to the destination centre, rotated
    clockwise by rot_deg."""
    w, h = im.size
    ax, ay = anchor[0] * w, (1 - anchor[1]) * h
    big = Image.new("RGBA", (w * 3, h * 3), (0, 0, 0, 0))
    big.paste(im, (w, h))
    cx, cy = w + ax, h + ay
    big = big.rotate(-rot_deg, resample=Image.BICUBIC, center=(cx, cy))
    W, H = dst.size
    x = int(round(W / 2 + px * s - cx))
    y = int(round(H / 2 - py * s - cy))
    dst.alpha_composite(big, (x, y)) if x >= 0 and y >= 0 else _paste_clip(dst, big, x, y)


def _paste_clip(dst, im, x, y):
    l, t = max(0, -x), max(0, -y)
    im = im.crop((l, t, im.size[0], im.size[1]))
    dst.alpha_composite(im, (x + l, y + t))


def soldier(head, torso, arm, leg, s, weapon=None, weapon_anchor=(0, 0.5), size=(150, 150)):
    """All pictures at s pixels per point; returns a picture of size points."""
    dst = Image.new("RGBA", (size[0] * s, size[1] * s), (0, 0, 0, 0))
    oy = -5  # lift so the feet fit
    _place(dst, arm, 5, 15 + oy, (0.1, 0.6), 70, s)          # back arm
    _place(dst, leg, -4, -12 + oy, (0.5, 0.9), 10, s)         # leg B
    _place(dst, leg, 14, -10 + oy, (0.5, 0.9), -10, s)        # leg A
    _place(dst, torso, 0, 0 + oy, (0.5, 0.5), 0, s)
    _place(dst, head, 0, 27 + oy, (0.5, 0.2), 0, s)
    if weapon is not None:
        _place(dst, weapon, -17, 15 + oy, weapon_anchor, 0, s)
    _place(dst, arm, -17, 15 + oy, (0.1, 0.6), 0 if weapon is not None else 80, s)  # front arm
    return dst
