"""Vector-like drawing in point units on an oversampled RGBA canvas.

Every shape is a polygon: filled, then stroked with a centred dark outline
with round joints, which gives the flat cartoon look shared by all frames.
"""
import math

from PIL import Image, ImageDraw, ImageFont

SS = 8  # master pixels per point; hdr (x4) is one 2x box reduction away
OUT = (28, 26, 34, 255)
LW = 2.0
FONT_PATH = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"

_fonts = {}


def font(px):
    px = max(1, int(round(px)))
    f = _fonts.get(px)
    if f is None:
        f = ImageFont.truetype(FONT_PATH, px)
        _fonts[px] = f
    return f


def rgba(c, a=None):
    if len(c) == 3:
        c = (c[0], c[1], c[2], 255)
    if a is not None:
        c = (c[0], c[1], c[2], int(a))
    return tuple(int(v) for v in c)


def mix(a, b, t):
    a, b = rgba(a), rgba(b)
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(4))


def lighter(c, t=0.35):
    return mix(c, (255, 255, 255, rgba(c)[3]), t)


def darker(c, t=0.35):
    return mix(c, (0, 0, 0, rgba(c)[3]), t)


def ellipse_pts(cx, cy, rx, ry, n=None, a0=0.0, a1=360.0):
    if n is None:
        n = max(16, int(max(rx, ry) * 2.5))
    pts = []
    full = abs(a1 - a0) >= 360
    steps = n if full else max(2, int(n * abs(a1 - a0) / 360) + 1)
    for i in range(steps + (0 if full else 1)):
        t = math.radians(a0 + (a1 - a0) * i / steps)
        pts.append((cx + rx * math.cos(t), cy + ry * math.sin(t)))
    return pts


def rrect_pts(x0, y0, x1, y1, r):
    r = max(0.0, min(r, (x1 - x0) / 2, (y1 - y0) / 2))
    if r <= 0:
        return [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]
    pts = []
    n = max(4, int(r * 1.5))
    for (cx, cy, a0) in ((x1 - r, y0 + r, 270), (x1 - r, y1 - r, 0),
                         (x0 + r, y1 - r, 90), (x0 + r, y0 + r, 180)):
        for i in range(n + 1):
            t = math.radians(a0 + 90 * i / n)
            pts.append((cx + r * math.cos(t), cy + r * math.sin(t)))
    return pts


def star_pts(cx, cy, ro, ri, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        r = ro if i % 2 == 0 else ri
        t = math.radians(rot + 180 * i / n)
        pts.append((cx + r * math.cos(t), cy + r * math.sin(t)))
    return pts


def transform(pts, dx=0, dy=0, sx=1, sy=1, rot=0, ox=0, oy=0):
    """Scale and rotate about (ox, oy), then translate."""
    c, s = math.cos(math.radians(rot)), math.sin(math.radians(rot))
    out = []
    for x, y in pts:
        x, y = (x - ox) * sx, (y - oy) * sy
        out.append((ox + x * c - y * s + dx, oy + x * s + y * c + dy))
    return out


class Canvas:
    """An RGBA picture of w x h points drawn at `ss` pixels per point."""

    def __init__(self, w, h, ss=SS):
        self.w, self.h, self.ss = w, h, ss
        self.img = Image.new("RGBA", (int(round(w * ss)), int(round(h * ss))), (0, 0, 0, 0))
        self.d = ImageDraw.Draw(self.img)

    # -- helpers
    def _p(self, pts):
        s = self.ss
        return [(x * s, y * s) for x, y in pts]

    def layer(self):
        return Canvas(self.w, self.h, self.ss)

    def over(self, other, opacity=1.0):
        im = other.img
        if opacity < 1.0:
            im = im.copy()
            a = im.getchannel("A").point(lambda v: int(v * opacity))
            im.putalpha(a)
        self.img.alpha_composite(im)

    def paste(self, im, x, y):
        """Composite a PIL image (already at this canvas's density) at point (x, y)."""
        self.img.alpha_composite(im, (int(round(x * self.ss)), int(round(y * self.ss))))

    # -- primitives
    def _blended(self, P, pad, paint):
        """Run paint(draw, dx, dy) on a small layer over the bounding box of P
        and composite it, so translucent colours blend instead of replacing."""
        xs, ys = [p[0] for p in P], [p[1] for p in P]
        x0, y0 = int(max(0, min(xs) - pad - 1)), int(max(0, min(ys) - pad - 1))
        x1 = int(min(self.img.size[0], max(xs) + pad + 2))
        y1 = int(min(self.img.size[1], max(ys) + pad + 2))
        if x1 <= x0 or y1 <= y0:
            return
        lay = Image.new("RGBA", (x1 - x0, y1 - y0), (0, 0, 0, 0))
        paint(ImageDraw.Draw(lay), x0, y0)
        self.img.alpha_composite(lay, (x0, y0))

    def poly(self, pts, fill=None, outline=OUT, width=LW):
        P = self._p(pts)
        if fill is not None:
            col = rgba(fill)
            if 0 < col[3] < 255:
                self._blended(P, 0, lambda d, dx, dy: d.polygon([(x - dx, y - dy) for x, y in P], fill=col))
            else:  # opaque, or alpha 0 to cut a hole
                self.d.polygon(P, fill=col)
        if outline is not None and width > 0:
            self.stroke(pts + [pts[0]], outline, width, closed=True)

    def stroke(self, pts, color=OUT, width=LW, closed=False, caps=True):
        P = self._p(pts)
        w = max(1, int(round(width * self.ss)))
        col = rgba(color)

        def paint(d, dx, dy):
            Q = [(x - dx, y - dy) for x, y in P]
            if len(Q) >= 2:
                d.line(Q, fill=col, width=w, joint="curve")
            if caps or closed:
                r = w / 2.0
                ends = Q[:-1] if closed else [Q[0], Q[-1]]
                for (x, y) in ends:
                    d.ellipse([x - r, y - r, x + r, y + r], fill=col)

        if col[3] < 255:
            self._blended(P, w, paint)
        else:
            paint(self.d, 0, 0)

    def line(self, x0, y0, x1, y1, color=OUT, width=LW):
        self.stroke([(x0, y0), (x1, y1)], color, width)

    def ellipse(self, cx, cy, rx, ry=None, fill=None, outline=OUT, width=LW):
        if ry is None:
            ry = rx
        self.poly(ellipse_pts(cx, cy, rx, ry), fill, outline, width)

    def circle(self, cx, cy, r, fill=None, outline=OUT, width=LW):
        self.ellipse(cx, cy, r, r, fill, outline, width)

    def rect(self, x0, y0, x1, y1, fill=None, outline=OUT, width=LW, r=0):
        self.poly(rrect_pts(x0, y0, x1, y1, r), fill, outline, width)

    def text(self, x, y, s, size, fill=(255, 255, 255), anchor="mm", stroke=0.0,
             stroke_fill=OUT):
        f = font(size * self.ss)
        self.d.text((x * self.ss, y * self.ss), s, font=f, fill=rgba(fill), anchor=anchor,
                    stroke_width=int(round(stroke * self.ss)), stroke_fill=rgba(stroke_fill))

    def text_width(self, s, size):
        f = font(size * self.ss)
        b = f.getbbox(s)
        return (b[2] - b[0]) / self.ss

    def fit_text(self, x, y, s, size, max_w, **kw):
        while size > 4 and self.text_width(s, size) > max_w:
            size -= 0.5
        self.text(x, y, s, size, **kw)

    # -- shading
    def mask_of(self, pts):
        m = Image.new("L", self.img.size, 0)
        ImageDraw.Draw(m).polygon(self._p(pts), fill=255)
        return m

    def shade(self, pts, top=0.35, bottom=0.28, split=0.5):
        """Soft highlight on the upper part and shadow on the lower part of a shape."""
        ys = [p[1] for p in pts]
        y0, y1 = min(ys), max(ys)
        if y1 - y0 <= 0:
            return
        m = self.mask_of(pts)
        H = self.img.size[1]
        grad = Image.new("L", (1, H), 0)
        hi = Image.new("L", (1, H), 0)
        for yy in range(H):
            t = (yy / self.ss - y0) / (y1 - y0)
            if t < split:
                hi.putpixel((0, yy), int(255 * top * max(0.0, 1 - t / split)))
            else:
                grad.putpixel((0, yy), int(255 * bottom * min(1.0, (t - split) / (1 - split))))
        from PIL import ImageChops
        size = self.img.size
        for col, g in (((255, 255, 255), hi), ((0, 0, 0), grad)):
            a = ImageChops.multiply(g.resize(size), m)
            lay = Image.new("RGBA", size, col + (0,))
            lay.putalpha(a)
            self.img.alpha_composite(lay)

    def glow(self, cx, cy, rx, ry, color, alpha=1.0):
        """Radial soft blob (fully soft edge), composited over the canvas."""
        g = Image.radial_gradient("L")  # 0 centre .. 255 edge, 256x256
        g = g.point(lambda v: max(0, 255 - int(v * 255 / 128)) if v < 128 else 0)
        W, H = max(1, int(2 * rx * self.ss)), max(1, int(2 * ry * self.ss))
        g = g.resize((W, H), Image.BILINEAR)
        if alpha < 1.0:
            g = g.point(lambda v: int(v * alpha))
        lay = Image.new("RGBA", (W, H), rgba(color)[:3] + (0,))
        lay.putalpha(g)
        self.img.alpha_composite(lay, (int((cx - rx) * self.ss), int((cy - ry) * self.ss)))

    def vgradient(self, x0, y0, x1, y1, c0, c1):
        """Opaque vertical gradient rectangle."""
        X0, Y0 = int(x0 * self.ss), int(y0 * self.ss)
        X1, Y1 = int(x1 * self.ss), int(y1 * self.ss)
        if X1 <= X0 or Y1 <= Y0:
            return
        col = Image.new("RGBA", (1, Y1 - Y0))
        for yy in range(Y1 - Y0):
            col.putpixel((0, yy), mix(c0, c1, yy / max(1, Y1 - Y0 - 1)))
        self.img.alpha_composite(col.resize((X1 - X0, Y1 - Y0)), (X0, Y0))

    def clip_to(self, pts, src):
        """Composite canvas `src` restricted to the polygon."""
        m = self.mask_of(pts)
        from PIL import ImageChops
        im = src.img.copy()
        im.putalpha(ImageChops.multiply(im.getchannel("A"), m))
        self.img.alpha_composite(im)


def reduce_to(im, factor):
    """Box-reduce with premultiplied alpha so edges do not darken."""
    if factor == 1:
        return im
    return im.convert("RGBa").reduce(factor).convert("RGBA")


def flip_h(im):
    return im.transpose(Image.FLIP_LEFT_RIGHT)
