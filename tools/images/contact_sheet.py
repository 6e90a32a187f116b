#!/usr/bin/env python3
"""Renders overview pictures of generated image assets for people to look at:
every sheet frame with its name, every plain image, the font atlases with a
sample line, and whole soldiers assembled from the sheets the way the game
composes them.

Usage: contact_sheet.py --assets <asset root> --out <dir> [--res sd|hd|hdr]
Tile maps (<root>/*.tmx) are drawn by the maps tools and skipped here.
"""
import argparse
import glob
import os
import plistlib
import random
import re
import sys

sys.dont_write_bytecode = True  # keep the source folder clean
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
try:
    import PIL  # noqa: F401
except ImportError:
    if os.path.exists("/usr/bin/python3") and os.path.realpath(sys.executable) != "/usr/bin/python3":
        os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
    raise

from PIL import Image, ImageChops, ImageDraw, ImageFont

import preview

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
SCALE = {"sd": 1, "hd": 2, "hdr": 4}


def checker(w, h, s=8):
    im = Image.new("RGBA", (w, h), (200, 200, 206, 255))
    d = ImageDraw.Draw(im)
    for y in range(0, h, s):
        for x in range((y // s) % 2 * s, w, 2 * s):
            d.rectangle([x, y, x + s - 1, y + s - 1], fill=(170, 170, 178, 255))
    return im


def rect_of(s):
    n = [int(v) for v in re.findall(r"-?\d+", s)]
    return n[0], n[1], n[2], n[3]


def load_sheet(plist_path):
    with open(plist_path, "rb") as f:
        doc = plistlib.load(f)
    tex = Image.open(os.path.join(os.path.dirname(plist_path), doc["metadata"]["textureFileName"])).convert("RGBA")
    frames = {}
    for name, fr in doc["frames"].items():
        x, y, w, h = rect_of(fr["frame"])
        frames[name] = tex.crop((x, y, x + w, y + h))
    return frames


def natural_key(s):
    return [int(t) if t.isdigit() else t.lower() for t in re.split(r"(\d+)", s)]


def grid(items, title, cell=(150, 130), cols=8, max_rows=7):
    """items: [(label, picture)] -> list of page pictures."""
    f = ImageFont.truetype(FONT, 11)
    ft = ImageFont.truetype(FONT, 16)
    pages = []
    per = cols * max_rows
    for p in range(0, len(items), per):
        chunk = items[p:p + per]
        rows = (len(chunk) + cols - 1) // cols
        W, H = cols * cell[0], rows * cell[1] + 30
        page = Image.new("RGBA", (W, H), (60, 64, 70, 255))
        d = ImageDraw.Draw(page)
        d.text((8, 6), "%s  (%d-%d of %d)" % (title, p + 1, p + len(chunk), len(items)), font=ft,
               fill=(255, 255, 255))
        for i, (label, im) in enumerate(chunk):
            cx, cy = (i % cols) * cell[0], 30 + (i // cols) * cell[1]
            box = (cell[0] - 8, cell[1] - 24)
            bg = checker(*box)
            k = min(1.0, box[0] / max(1, im.size[0]), box[1] / max(1, im.size[1]))
            shown = im if k >= 1 else im.resize((max(1, int(im.size[0] * k)), max(1, int(im.size[1] * k))),
                                                Image.LANCZOS)
            bg.alpha_composite(shown, ((box[0] - shown.size[0]) // 2, (box[1] - shown.size[1]) // 2))
            page.alpha_composite(bg, (cx + 4, cy + 2))
            d.text((cx + 4, cy + cell[1] - 20), label[:24], font=f, fill=(255, 255, 210))
            d.text((cx + 4, cy + cell[1] - 9), "%dx%d" % im.size, font=f, fill=(170, 170, 170))
        pages.append(page)
    return pages


def atlas_sample(atlas, cell, first, text, advance):
    cw, ch = cell
    cols = atlas.size[0] // cw
    out = Image.new("RGBA", (len(text) * advance + cw, ch), (0, 0, 0, 0))
    for i, c in enumerate(text):
        k = ord(c) - first
        if k < 0 or k >= cols * (atlas.size[1] // ch):
            continue
        g = atlas.crop(((k % cols) * cw, (k // cols) * ch, (k % cols + 1) * cw, (k // cols + 1) * ch))
        out.alpha_composite(g, (i * advance, 0))
    return out


# the game's composition of custom avatars (layer order, offsets, tints), from sheet frames
SKIN = [(215, 200, 180), (212, 172, 154), (180, 150, 130), (88, 72, 58), (125, 100, 78), (200, 160, 80), (230, 225, 185)]
HAIR = [(10, 10, 10), (51, 51, 51), (73, 54, 37), (104, 66, 45), (128, 88, 57), (92, 75, 50), (143, 114, 64),
        (201, 175, 124), (142, 142, 142), (225, 100, 10), (235, 40, 0), (240, 230, 0), (10, 225, 15), (10, 100, 225),
        (130, 10, 225), (230, 70, 195), (255, 255, 255)]
GREYS = [(0, 0, 0), (25, 25, 25), (50, 50, 50), (100, 100, 100), (255, 255, 255)]
HB = {5: (1, 40, 29), 8: (2, 239, 135), 9: (3, 241, 140), 10: (4, 78, 132), 14: (5, 105, 101)}
SLEEVE = {i: i for i in range(1, 9)}
SLEEVE.update({10: 9, 11: 10, 12: 11, 13: 12, 14: 13})


def compose(frames, s, size, centre, layers):
    out = Image.new("RGBA", (size[0] * s, size[1] * s), (0, 0, 0, 0))
    for name, off, tl, tint, mirror in layers:
        if not name or name not in frames:
            continue
        im = frames[name]
        if tint is not None:
            t = ImageChops.multiply(im, Image.new("RGBA", im.size, tint + (255,)))
            t.putalpha(im.getchannel("A"))
            im = t
        if mirror:
            im = im.transpose(Image.FLIP_LEFT_RIGHT)
        ax, ay = (centre[0] + off[0]) * s, (centre[1] + off[1]) * s
        x = ax - (im.size[0] if mirror else 0) if tl else ax - im.size[0] / 2
        y = ay if tl else ay - im.size[1] / 2
        layer = Image.new("RGBA", out.size, (0, 0, 0, 0))
        layer.paste(im, (int(round(x)), int(round(y))))
        out.alpha_composite(layer)
    return out


def custom_soldier(frames, v, s):
    g = lambda i, hi: v[i] if 0 <= v[i] <= hi else 0  # noqa: E731
    hat = g(14, 21)
    hide_all = hat in (2, 11)
    hide_hair = hat not in (0, 12, 21)
    brow = g(4, 13)
    brow_n = None if brow == 12 else ("brow13.png" if brow == 13 else "brow%d.png" % (brow + 1))
    hc, fc, sc = HAIR[g(10, 16)], HAIR[g(5, 16)], SKIN[g(2, 6)]
    hb = HB.get(hat)
    head = compose(frames, s, (70, 70), (35, 35), [
        ("hatBack%d.png" % hb[0] if hb else None, (-45 + (hb[1] if hb else 0) / 4, -32 + (hb[2] if hb else 0) / 4),
         True, None, False),
        ("hairBack%d.png" % g(8, 7) if g(8, 7) and not hide_all else None, (-30, -26), True, hc, False),
        ("faceType%d.png" % (g(1, 2) + 1), (-28, -24), True, sc, False),
        ("beard%d.png" % g(11, 7) if g(11, 7) and not hide_all else None, (-24, 4), True, hc, False),
        ("burn%d.png" % g(9, 8) if g(9, 8) else None, (-25, -1), True, hc, False),
        ("eye%d.png" % (g(3, 21) + 1), (25, 3), True, None, True),
        ("eye%d.png" % (g(3, 21) + 1), (-7, 3), True, None, False),
        ("mouth%d.png" % (g(6, 21) + 1), (-10, 14), True, None, False),
        (brow_n, (27, 0), True, fc, True), (brow_n, (-9, 0), True, fc, False),
        ("glasses%d.png" % g(13, 6) if g(13, 6) and not hide_all else None, (-27, -8), True, None, False),
        ("hair%d.png" % (g(7, 39) + 1) if not (hide_all or hide_hair) else None, (-29, -30), True, hc, False),
        ("mustache%d.png" % g(12, 5) if g(12, 5) else None, (-7, 10), True, hc, False),
        ("hat%d.png" % hat if hat else None, (-45, -32), True, None, False)])
    body, shirt, legs = g(15, 1), g(16, 14), g(17, 14)
    torso = compose(frames, s, (70, 70), (35, 35), [
        ("bodyType%d.png" % (body + 1), (-24, -28), True, sc, False),
        ("belt%d.png" % legs if legs else None, (1, 13), False, None, False),
        ("shirt%d.png" % shirt if shirt else None, (-24, -28), True, None, False),
        ("vest%d.png" % g(20, 6) if g(20, 6) else None, (-24, -28), True, None, False)])
    arm = compose(frames, s, (58, 22), (29, 11), [
        ("armType%d.png" % (body + 1), (-13, 0), False, sc, False), ("hand.png", (8, -1), False, sc, False),
        ("glove.png" if g(19, 4) else None, (8, -1), False, GREYS[g(19, 4)], False),
        ("sleeve%d.png" % SLEEVE[shirt] if shirt in SLEEVE else None, (-13, 0), False, None, False)])
    leg = compose(frames, s, (34, 41), (17, 20), [
        ("legType%d.png" % (body + 1), (-3, -4), False, sc, False),
        ("foot.png", (1, 12), False, GREYS[g(18, 4)], False), ("shoe.png", (1, 12), False, None, False),
        ("pant%d.png" % legs if legs else None, (-3, -4), False, None, False)])
    return preview.soldier(head, torso, arm, leg, s, size=(130, 150))


class Screen:
    """A 480 x 320 design-point screen; positions are y-up like the game's."""

    def __init__(self, s, bg=(0, 0, 0, 255)):
        self.s = s
        self.im = Image.new("RGBA", (480 * s, 320 * s), bg)

    def put(self, pic, x, y, scale=1.0, anchor=(0.5, 0.5), opacity=1.0, tint=None, sx=None, sy=None):
        sx = scale if sx is None else sx
        sy = scale if sy is None else sy
        w, h = max(1, int(pic.size[0] * sx)), max(1, int(pic.size[1] * sy))
        pic = pic.resize((w, h), Image.LANCZOS)
        if tint is not None:
            t = ImageChops.multiply(pic, Image.new("RGBA", pic.size, tint + (255,)))
            t.putalpha(pic.getchannel("A"))
            pic = t
        if opacity < 1.0:
            pic = pic.copy()
            pic.putalpha(pic.getchannel("A").point(lambda v: int(v * opacity)))
        px = int(x * self.s - anchor[0] * w)
        py = int((320 - y) * self.s - (1 - anchor[1]) * h)
        layer = Image.new("RGBA", self.im.size, (0, 0, 0, 0))
        layer.paste(pic, (px, py))
        self.im.alpha_composite(layer)

    def caption(self, atlas, text, x, y, scale=0.55, advance=24, tint=None):
        """Atlas label with its bottom-left corner at (x, y)."""
        s = self.s
        line = atlas_sample(atlas, (32 * s, 32 * s), 32, text, int(advance * s))
        self.put(line, x, y, scale, anchor=(0, 0), tint=tint)


def mock_screens(root, res, s, menu):
    pages = []
    font_path = os.path.join(root, res, "font02_new.png")
    overlay_path = os.path.join(root, res, "title_ret2_new.png")
    bg_path = os.path.join(root, res, "bg_new.png")
    if not (os.path.exists(font_path) and os.path.exists(overlay_path) and os.path.exists(bg_path)):
        return pages
    atlas = Image.open(font_path).convert("RGBA")
    overlay = Image.open(overlay_path).convert("RGBA")
    bg = Image.open(bg_path).convert("RGBA")
    W, H, cx, cy = 480, 320, 240, 160

    # main menu
    sc = Screen(s)
    for text, frame, y in (("QUICK PLAY", "b03_mid.png", cy + 38), ("MULTIPLAYER", "b03_mid.png", cy - 10),
                           ("SOLO PLAY", "b03_mid.png", cy - 58), ("SETTINGS", "b03_bot.png", cy - 106)):
        sc.put(menu[frame], cx, y, 1.0)
        sc.caption(atlas, text, cx - len(text) * 24 * 0.55 / 2, y - 8)
    for text, y in (("LOGIN", 136), ("NEWS", 84), ("HELP", 32)):
        sc.put(menu["b03_sml.png"], W - 56, y, 1.0)
        sc.caption(atlas, text, W - 56 - len(text) * 24 * 0.55 / 2, y - 8)
    sc.put(menu["kvoAd.png"], W - 56, 217, 1.0)
    sc.put(menu["badge.png"], cx + 80, cy, 0.5)
    sc.put(overlay, cx, cy, sx=W * s / overlay.size[0], sy=H * s / overlay.size[1], opacity=35 / 255)
    pages.append(("mock main menu", sc.im))

    # a match: background, soldiers at the world scale, HUD
    sc = Screen(s)
    sc.put(bg, cx, cy, sx=1.0, sy=1.0)
    ground = Image.new("RGBA", (W * s, 70 * s), (110, 84, 56, 255))
    ImageDraw.Draw(ground).rectangle([0, 0, W * s, 8 * s], fill=(96, 140, 66, 255))
    sc.put(ground, cx, 0, anchor=(0.5, 0))
    q_heads = ["head1.png", "head1.png"] + ["head%d.png" % k for k in range(2, 18)]
    q_legs = ["leg3.png", "leg1.png"] + ["leg%d.png" % k for k in range(2, 18)]
    for k, (x, y, wp) in enumerate(((150, 90, "ak47.png"), (300, 150, "smaw.png"), (380, 90, "shotgun.png"))):
        skin = (3, 11, 7)[k]
        im = preview.soldier(menu[q_heads[skin]], menu["body%d.png" % (skin + 1)], menu["arm%d.png" % (skin + 1)],
                             menu[q_legs[skin]], s, weapon=menu[wp], size=(190, 150))
        sc.put(im, x, y, 0.4)
    sc.put(menu["rocket.png"], 250, 170, 0.4)
    sc.put(menu["explosion.png"], 420, 180, 0.5)
    sc.put(menu["healthBar.png"], cx - 100, H - 25, 1.0)
    bar = menu["bar.png"]
    sc.put(bar, cx - 100 - 38, H - 25 + 9, anchor=(0, 0.5), sx=55, sy=2.0, tint=(200, 0, 200))
    sc.put(bar, cx - 100 - 38, H - 25 - 6, anchor=(0, 0.5), sx=40, sy=2.0, tint=(0, 0, 255))
    sc.put(menu["ammoBar.png"], cx + 110, H - 25, 1.0)
    sc.put(menu["ak47.png"], cx + 110 - 8, H - 25 + 1, 0.6)
    sc.put(menu["grenade.png"], cx + 110 + 54, H - 25 + 4, 0.6)
    for (pad, knob, x) in (("movePad.png", "moveStick.png", 75), ("firePad.png", "fireStick.png", W - 75)):
        sc.put(menu[pad], x, 75, 1.0)
        sc.put(menu[knob], x + 12, 80, 1.0)
    sc.put(menu["grenadeBtn.png"], 185, 35, 0.8)
    sc.put(menu["meleeBtn.png"], W - 185, 35, 0.8)
    sc.put(menu["ammoBtn.png"], W - 34, H - 34, 0.8)
    sc.put(menu["zoomBtn.png"], 34, H - 34, 0.8)
    sc.caption(atlas, "1X", 34 - 2 * 28 * 0.4 / 2, H - 34 - 6, scale=0.4, advance=28)
    sc.caption(atlas, "04:59", cx - 5 * 25 * 0.45 / 2, H - 13 - 7, scale=0.45, advance=25)
    sc.put(menu["aim.png"], 175, 96, 0.5)
    pages.append(("mock match", sc.im))
    return pages


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--assets", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--res", default="hd", choices=sorted(SCALE))
    args = ap.parse_args(argv)
    root, res, s = args.assets, args.res, SCALE[args.res]
    os.makedirs(args.out, exist_ok=True)
    written = []

    def save(pages, stem):
        for i, p in enumerate(pages):
            path = os.path.join(args.out, "%s_%d.png" % (stem, i + 1))
            p.convert("RGB").save(path)
            written.append(path)

    sheets = {}
    for plist in sorted(glob.glob(os.path.join(root, res, "*.plist"))):
        with open(plist, "rb") as f:
            if "frames" not in plistlib.load(f):
                continue
        stem = os.path.splitext(os.path.basename(plist))[0]
        frames = load_sheet(plist)
        sheets[stem] = frames
        items = [(n, frames[n]) for n in sorted(frames, key=natural_key)]
        save(grid(items, "%s (%s)" % (stem, res)), "sheet_%s" % stem)

    tex_names = {n + ".png" for n in sheets}
    images = []
    for path in sorted(glob.glob(os.path.join(root, res, "*.png"))):
        name = os.path.basename(path)
        if name in tex_names:
            continue
        images.append((name, Image.open(path).convert("RGBA")))
    save(grid(images, "images (%s)" % res, cell=(330, 250), cols=4, max_rows=4), "images")

    fonts = []
    for name, cell, first, adv, text in (("font02_new.png", 32, 32, 24, "QUICK PLAY  GAME STARTS IN: 9"),
                                         ("ammoText_new.png", (14, 15), 48, 15, "035200")):
        path = os.path.join(root, res, name)
        if os.path.exists(path):
            atlas = Image.open(path).convert("RGBA")
            cw, ch = (cell, cell) if isinstance(cell, int) else cell
            fonts.append((name, atlas))
            fonts.append((name + " sample", atlas_sample(atlas, (cw * s, ch * s), first, text, adv * s)))
    if fonts:
        save(grid(fonts, "atlas fonts (%s)" % res, cell=(1100, 320), cols=1, max_rows=4), "fonts")

    menu, parts = sheets.get("menuTexture"), sheets.get("partsTexture")
    if menu:
        q_heads = ["head1.png", "head1.png"] + ["head%d.png" % k for k in range(2, 18)]
        q_legs = ["leg3.png", "leg1.png"] + ["leg%d.png" % k for k in range(2, 18)]
        soldiers = []
        for k in range(18):
            im = preview.soldier(menu[q_heads[k]], menu["body%d.png" % (k + 1)], menu["arm%d.png" % (k + 1)],
                                 menu[q_legs[k]], s, size=(130, 150))
            soldiers.append(("preset skin %d" % k, im))
        save(grid(soldiers, "preset skins from menuTexture", cell=(200, 200), cols=9, max_rows=2), "soldiers_presets")
    if parts:
        rnd = random.Random(4)
        ranges = [0, 2, 6, 21, 13, 16, 21, 39, 7, 8, 16, 7, 5, 6, 21, 1, 14, 14, 4, 4, 6]
        custom = []
        for k in range(18):
            v = [0] + [rnd.randint(0, hi) for hi in ranges[1:]]
            custom.append(("custom %d" % k, custom_soldier(parts, v, s)))
        save(grid(custom, "custom avatars composed from partsTexture", cell=(200, 200), cols=9, max_rows=2),
             "soldiers_custom")

    if menu:
        for i, (label, im) in enumerate(mock_screens(root, res, s, menu)):
            path = os.path.join(args.out, "mock_%d.png" % (i + 1))
            im.convert("RGB").save(path)
            written.append(path)

    if glob.glob(os.path.join(root, "*.tmx")):
        print("tile maps present; they are drawn by the maps tools")
    for p in written:
        print(p)
    return 0


if __name__ == "__main__":
    sys.exit(main())
