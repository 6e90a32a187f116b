#!/usr/bin/env python3
"""Paints the map tilesets, one per theme, at scales 1, 2 and 4 (sd, hd, hdr).

Each solid tile is drawn as exactly the polygon of its collision kind, so what a
player sees is what he stands on. Output is deterministic (seeded, no metadata).
"""
import argparse
import os
import random
import sys
from multiprocessing import Pool

from PIL import Image, ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tiles  # noqa: E402

SCALES = (("sd", 1), ("hd", 2), ("hdr", 4))
SUPERSAMPLE = 2


class Pen:
    """Draws in tile points (x right, y up, origin at the tile centre) on a canvas."""

    def __init__(self, size):
        self.size = size
        self.u = size / 64.0
        self.img = Image.new("RGBA", (size, size), (0, 0, 0, 0))
        self.draw = ImageDraw.Draw(self.img)

    def px(self, pt):
        x, y = pt
        return ((x + 32) * self.u, (32 - y) * self.u)

    def poly(self, pts, fill):
        self.draw.polygon([self.px(p) for p in pts], fill=fill)

    def line(self, a, b, fill, width):
        self.draw.line([self.px(a), self.px(b)], fill=fill, width=max(1, int(round(width * self.u))))

    def rect(self, x0, y0, x1, y1, fill=None, outline=None, width=1):
        (ax, ay), (bx, by) = self.px((x0, y1)), self.px((x1, y0))
        self.draw.rectangle([ax, ay, bx, by], fill=fill, outline=outline,
                            width=max(1, int(round(width * self.u))) if outline else 0)

    def ellipse(self, cx, cy, rx, ry, fill=None, outline=None, width=1):
        (ax, ay), (bx, by) = self.px((cx - rx, cy + ry)), self.px((cx + rx, cy - ry))
        self.draw.ellipse([ax, ay, bx, by], fill=fill, outline=outline,
                          width=max(1, int(round(width * self.u))) if outline else 0)


def shade(c, f):
    return tuple(max(0, min(255, int(v * f))) for v in c[:3])


def on_border(a, b):
    return (a[0] == b[0] and abs(a[0]) == 32) or (a[1] == b[1] and abs(a[1]) == 32)


def side_of(a, b):
    if a[1] == b[1] == 32:
        return tiles.TOP
    if a[0] == b[0] == 32:
        return tiles.RIGHT
    if a[1] == b[1] == -32:
        return tiles.BOTTOM
    return tiles.LEFT


def upward(a, b):
    # Clockwise polygons (y up): the outward normal of edge a->b is (-dy, dx).
    dx, dy = b[0] - a[0], b[1] - a[1]
    return dx > 0 and dx >= abs(dy) * 0.4


def masked(size, pts, painter):
    """Runs painter on a fresh pen and keeps only what falls inside pts."""
    layer = Pen(size)
    painter(layer)
    mask = Image.new("L", (size, size), 0)
    ImageDraw.Draw(mask).polygon([layer.px(p) for p in pts], fill=255)
    out = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    out.paste(layer.img, (0, 0), mask)
    return out


# Material patterns: painted over the whole tile, clipped to the shape later.

def pattern_ground(p, pal, theme, rng):
    p.rect(-32, -32, 32, 32, fill=pal["ground"])
    if theme == "stone":
        for _ in range(5):
            x, y = rng.uniform(-26, 26), rng.uniform(-26, 20)
            r = rng.uniform(4, 8)
            p.ellipse(x, y, r, r * 0.7, fill=shade(pal["ground"], 0.8), outline=shade(pal["ground"], 0.62), width=1.2)
    elif theme == "moon":
        for _ in range(3):
            x, y = rng.uniform(-24, 24), rng.uniform(-24, 18)
            r = rng.uniform(3, 8)
            p.ellipse(x, y, r, r * 0.8, fill=shade(pal["ground"], 0.86), outline=shade(pal["ground"], 0.7), width=1.2)
    elif theme == "metal":
        for y in (-16, 8):
            p.line((-32, y), (32, y), shade(pal["ground"], 0.9), 1.2)
        for _ in range(6):
            x, y = rng.uniform(-28, 28), rng.uniform(-28, 24)
            p.rect(x, y, x + 2.5, y + 2.5, fill=pal["speck"])
    else:
        for _ in range(9):
            x, y = rng.uniform(-28, 28), rng.uniform(-28, 24)
            r = rng.uniform(1.0, 2.2)
            p.ellipse(x, y, r, r, fill=pal["speck"])


def pattern_block(p, pal, theme, rng):
    p.rect(-32, -32, 32, 32, fill=pal["block"])
    if theme in ("sand", "stone"):
        mortar = shade(pal["block"], 0.72)
        for y in (-32, 0, 32):
            p.line((-32, y), (32, y), mortar, 1.6)
        for x in (-32, 0, 32):
            p.line((x, 0), (x, 32), mortar, 1.6)
        for x in (-16, 16):
            p.line((x, -32), (x, 0), mortar, 1.6)
        p.line((-30, 29), (-4, 29), pal["light"], 1.4)
        p.line((-14, -3), (12, -3), pal["light"], 1.4)
    elif theme == "ice":
        p.line((-26, 10), (-6, 28), pal["light"], 3)
        p.line((-20, -6), (14, 26), pal["light"], 2)
        p.line((6, -26), (26, -8), pal["light"], 2)
    else:
        p.rect(-26, -26, 26, 26, outline=pal["light"], width=1.5)
        p.line((-24, -27), (27, -27), pal["dark"], 1.5)
        p.line((27, -27), (27, 24), pal["dark"], 1.5)
        for x, y in ((-21, -21), (21, -21), (-21, 21), (21, 21)):
            p.ellipse(x, y, 2.2, 2.2, fill=pal["dark"])
        if theme == "moon":
            p.rect(-32, -8, 32, -2, fill=pal["accent"])


def pattern_back(p, pal, theme):
    p.rect(-32, -32, 32, 32, fill=pal["back"])
    seam = pal["backdark"]
    if theme in ("sand", "stone"):
        for y in (-32, 0, 32):
            p.line((-32, y), (32, y), seam, 1.4)
        for x in (-32, 0, 32):
            p.line((x, 0), (x, 32), seam, 1.4)
        for x in (-16, 16):
            p.line((x, -32), (x, 0), seam, 1.4)
    elif theme == "ice":
        p.line((-32, 10), (10, -32), seam, 1.4)
        p.line((-8, 32), (32, -8), seam, 1.4)
    else:
        p.line((-32, -32), (32, -32), seam, 1.4)
        p.line((-32, -32), (-32, 32), seam, 1.4)
        p.line((0, -32), (0, 32), shade(pal["back"], 0.92), 1.0)


def draw_solid(p, pal, theme, gid, kind, style, variant):
    size = p.size
    pts = tiles.KIND_POLYS[kind]
    rng = random.Random(gid * 7919 + len(theme))
    ow = 3.0  # outline width in points (inside the shape)
    cap_w = 9.0 if theme in ("ice", "stone") else 7.0

    edges = [(pts[i], pts[(i + 1) % len(pts)]) for i in range(len(pts))]
    if style in ("ground", "block") and kind == 1 and isinstance(variant, int):
        exposed = [e for e in edges if side_of(*e) & variant]
    elif variant == "outlined" or style in ("platform", "ledge", "grate", "crate", "hazard",
                                            "light", "vent", "reinforced", "pillar"):
        exposed = list(edges)
    else:  # slopes and cuts that sit in the ground: only their open faces
        exposed = [e for e in edges if not on_border(*e)]
    if style == "platform" or style == "ledge" or style == "grate":
        keep = {"single": (), "left": (tiles.RIGHT,), "mid": (tiles.LEFT, tiles.RIGHT),
                "right": (tiles.LEFT,)}[variant]
        exposed = [e for e in edges if not (on_border(*e) and side_of(*e) in keep)]

    def painter(q):
        if style in ("block", "platform", "pillar", "reinforced"):
            pattern_block(q, pal, theme, rng)
        elif style == "grate":
            q.rect(-32, -32, 32, 32, fill=pal["dark"])
            for x in range(-28, 33, 10):
                q.line((x, -32), (x + 14, 0), pal["light"], 2)
        elif style == "crate":
            wood = (176, 124, 64) if theme not in ("moon", "ice") else pal["dark"]
            q.rect(-32, -32, 32, 32, fill=wood)
            q.rect(-24, -24, 24, 24, outline=shade(wood, 0.7), width=2)
            q.line((-24, -24), (24, 24), shade(wood, 0.7), 3)
            q.line((-24, 24), (24, -24), shade(wood, 0.7), 3)
        elif style == "hazard":
            q.rect(-32, -32, 32, 32, fill=(236, 190, 40))
            for x in range(-64, 64, 22):
                q.poly([(x, -32), (x + 11, -32), (x + 75, 32), (x + 64, 32)], fill=(40, 40, 44))
        elif style == "light":
            pattern_block(q, pal, theme, rng)
            q.rect(-18, -10, 18, 10, fill=(255, 246, 200), outline=pal["outline"], width=1.5)
        elif style == "vent":
            pattern_block(q, pal, theme, rng)
            for y in (-14, -4, 6, 16):
                q.rect(-20, y - 2.5, 20, y + 2.5, fill=pal["outline"])
        else:
            pattern_ground(q, pal, theme, rng)
        if style == "ledge" or style == "ground":
            for a, b in exposed:
                if upward(a, b):
                    q.line(a, b, pal["cap"], cap_w * 2)
        if style == "pillar":
            q.rect(-32, -32, -20, 32, fill=pal["dark"])
            q.rect(20, -32, 32, 32, fill=pal["dark"])
        for a, b in exposed:
            q.line(a, b, pal["outline"], ow * 2)
        if style == "block" and kind == 1 and isinstance(variant, int):
            for a, b in edges:
                if (a, b) not in exposed:
                    q.line(a, b, pal["dark"], 1.6)

    p.img.alpha_composite(masked(size, pts, painter))


def draw_back(p, pal, theme, style, variant):
    pattern_back(p, pal, theme)
    full = [(-32, -32), (-32, 32), (32, 32), (32, -32)]
    if style == "back" and variant:
        for i in range(4):
            a, b = full[i], full[(i + 1) % 4]
            if side_of(a, b) & variant:
                p.line(a, b, pal["outline"], 2.5 * 2)
    elif style == "window":
        p.rect(-20, -18, 20, 18, fill=pal["glass"], outline=pal["outline"], width=3)
        p.line((-20, 0), (20, 0), pal["outline"], 2)
        p.line((-8, 10), (4, 16), shade(pal["glass"], 1.3), 2)
    elif style == "pipe_h":
        p.rect(-32, -8, 32, 8, fill=pal["dark"], outline=pal["outline"], width=2)
        p.line((-32, 4), (32, 4), pal["light"], 2)
    elif style == "pipe_v":
        p.rect(-8, -32, 8, 32, fill=pal["dark"], outline=pal["outline"], width=2)
        p.line((-4, -32), (-4, 32), pal["light"], 2)
    elif style == "truss":
        c = pal["backdark"]
        p.line((-32, 28), (32, 28), c, 5)
        p.line((-32, -28), (32, -28), c, 5)
        p.line((-32, -28), (32, 28), c, 4)
        p.line((-32, 28), (32, -28), c, 4)
    elif style == "column":
        p.rect(-14, -32, 14, 32, fill=shade(pal["back"], 1.15), outline=pal["backdark"], width=2)
    elif style == "lamp":
        p.ellipse(0, 4, 13, 13, fill=(255, 236, 160))
        p.ellipse(0, 4, 7, 7, fill=(255, 252, 230))
        p.line((0, 17), (0, 32), pal["outline"], 2)
    elif style == "panel":
        p.rect(-24, -24, 24, 24, outline=pal["backdark"], width=2)
    elif style == "grate":
        for x in range(-24, 25, 8):
            p.line((x, -24), (x, 24), pal["backdark"], 2.5)
        p.rect(-26, -26, 26, 26, outline=pal["outline"], width=2)
    elif style == "sign":
        if theme == "sand":
            p.ellipse(0, 8, 8, 10, outline=pal["accent"], width=3)
            p.line((0, -2), (0, -22), pal["accent"], 3)
            p.line((-10, -10), (10, -10), pal["accent"], 3)
        elif theme == "stone":
            p.ellipse(0, 0, 16, 16, outline=pal["accent"], width=3)
            p.line((-11, -11), (11, 11), pal["accent"], 3)
        else:
            p.poly([(0, 20), (20, -16), (-20, -16)], fill=pal["accent"])
            p.line((0, 8), (0, -4), pal["outline"], 3.5)
            p.ellipse(0, -10, 2, 2, fill=pal["outline"])


def draw_front(p, pal, theme, style):
    if style == "railing":
        c = pal["outline"]
        p.line((-32, 0), (32, 0), c, 3)
        p.line((-32, -14), (32, -14), c, 2)
        for x in (-24, 0, 24):
            p.line((x, 0), (x, -32), c, 3)
    elif style == "hanging":
        if theme == "ice":
            for x, l in ((-22, 26), (-6, 40), (12, 20), (24, 32)):
                p.poly([(x - 5, 32), (x + 5, 32), (x, 32 - l)], fill=(220, 240, 255))
        elif theme in ("stone", "sand"):
            for x, l in ((-18, 40), (4, 28), (20, 48)):
                p.line((x, 32), (x + 3, 32 - l), (70, 130, 50), 3)
        else:
            for y in range(32, -32, -10):
                p.ellipse(0, y - 5, 3, 5, outline=pal["outline"], width=1.5)


def paint_tile(theme, gid, size):
    pal = tiles.THEMES[theme]
    p = Pen(size * SUPERSAMPLE)
    style_entry = tiles.STYLE.get(gid)
    if style_entry is not None:
        kind, style, variant = style_entry
        if kind:
            draw_solid(p, pal, theme, gid, kind, style, variant)
        elif gid in tiles.FRONT_DECOR_GIDS:
            draw_front(p, pal, theme, style)
        else:
            draw_back(p, pal, theme, style, variant)
    return p.img.resize((size, size), Image.LANCZOS)


def paint_tileset(job):
    theme, folder, scale, out = job
    size = tiles.TILE * scale
    sheet = Image.new("RGBA", (tiles.COLUMNS * size, tiles.ROWS * size), (0, 0, 0, 0))
    for gid in range(1, tiles.TILECOUNT + 1):
        if gid not in tiles.STYLE:
            continue
        index = gid - 1
        sheet.paste(paint_tile(theme, gid, size),
                    ((index % tiles.COLUMNS) * size, (index // tiles.COLUMNS) * size))
    path = os.path.join(out, folder, tiles.tileset_file(theme))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    sheet.save(path, format="PNG", optimize=False, compress_level=9)
    return path


def tileset_paths(out, scales=SCALES):
    return [os.path.join(out, folder, tiles.tileset_file(theme))
            for theme in sorted(tiles.THEMES) for folder, _ in scales]


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--out", required=True, help="asset root (sd/, hd/, hdr/ are created)")
    ap.add_argument("--flat", action="store_true",
                    help="write scale 1 sheets straight into --out (for editing maps in Tiled)")
    args = ap.parse_args(argv)
    scales = (("", 1),) if args.flat else SCALES
    jobs = [(theme, folder, scale, args.out) for theme in sorted(tiles.THEMES) for folder, scale in scales]
    # Large sheets first so the pool stays busy.
    jobs.sort(key=lambda j: -j[2])
    with Pool(min(len(jobs), os.cpu_count() or 1)) as pool:
        for path in pool.map(paint_tileset, jobs):
            print("wrote", path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
