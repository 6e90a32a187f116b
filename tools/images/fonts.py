"""Bitmap-font atlases for atlas labels: fixed cells in rows, first cell = the
start character. Glyphs are rendered natively at every scale (crisper than
downsampling) and centred in their cells."""
from PIL import Image, ImageDraw

from draw import font

FONT_CELL, FONT_COLS, FONT_FIRST, FONT_LAST = 32, 16, 32, 126
AMMO_W, AMMO_H, AMMO_FIRST, AMMO_COUNT = 14, 15, ord("0"), 16


def atlas(scale, cell_w, cell_h, first, count, cols, size, baseline, stroke, fill, outline):
    rows = (count + cols - 1) // cols
    im = Image.new("RGBA", (cols * cell_w * scale, rows * cell_h * scale), (0, 0, 0, 0))
    d = ImageDraw.Draw(im)
    f = font(size * scale)
    for i in range(count):
        ch = chr(first + i)
        if not ch.strip():
            continue
        cx = (i % cols) * cell_w * scale + cell_w * scale / 2.0
        by = (i // cols) * cell_h * scale + baseline * scale
        d.text((cx, by), ch, font=f, fill=fill, anchor="ms", stroke_width=int(round(stroke * scale)),
               stroke_fill=outline)
    return im


def menu_font(scale):
    # white glyphs (labels tint them) with a dark outline; the 24-point draw
    # advance leaves the outline of neighbours just touching
    return atlas(scale, FONT_CELL, FONT_CELL, FONT_FIRST, FONT_LAST - FONT_FIRST + 1, FONT_COLS, 26, 24.5, 2.0,
                 (255, 255, 255, 255), (24, 22, 30, 255))


def ammo_font(scale):
    return atlas(scale, AMMO_W, AMMO_H, AMMO_FIRST, AMMO_COUNT, AMMO_COUNT, 14, 12.8, 1.2,
                 (255, 246, 200, 255), (24, 22, 30, 255))


ATLASES = {"font02_new.png": menu_font, "ammoText_new.png": ammo_font}
