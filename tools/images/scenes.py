"""Full-screen pictures: map-theme backgrounds, title art, promotions, credits."""
import math
import random

from PIL import Image

import registry as R
from draw import OUT, ellipse_pts, star_pts, rrect_pts, reduce_to

BG_SS = 4  # these are big; hdr is their native density
W, H = 480, 320


def ridge(rnd, y_base, amp, step, x0=-10, x1=W + 10, smooth=0.6):
    pts = []
    y = y_base
    x = x0
    while x <= x1:
        y = y * smooth + (y_base + rnd.uniform(-amp, amp)) * (1 - smooth)
        pts.append((x, y))
        x += step
    return pts + [(x1, H + 10), (x0, H + 10)]


def clouds(c, rnd, n, y0, y1, alpha=0.9):
    for _ in range(n):
        x, y = rnd.uniform(0, W), rnd.uniform(y0, y1)
        s = rnd.uniform(0.7, 1.4)
        for k in range(5):
            c.poly(ellipse_pts(x + (k - 2) * 14 * s, y - (6 if k in (1, 2, 3) else 0) * s - (6 if k == 2 else 0) * s,
                               16 * s, 11 * s), fill=(255, 255, 255, int(200 * alpha)), outline=None)


def silhouette(c, pts, col, outline=None, width=2.0):
    c.poly(pts, fill=col, outline=outline, width=width)


def bg_grass(c):
    rnd = random.Random(11)
    c.vgradient(0, 0, W, H, (84, 156, 226), (206, 234, 250))
    c.glow(380, 60, 60, 60, (255, 250, 210), 0.9)
    c.circle(380, 60, 20, fill=(255, 250, 220), outline=None)
    clouds(c, rnd, 7, 30, 130)
    silhouette(c, ridge(rnd, 190, 40, 30, smooth=0.4), (150, 178, 204))
    silhouette(c, ridge(rnd, 225, 22, 20), (118, 164, 96), outline=(84, 120, 70), width=1.5)
    for _ in range(14):
        x = rnd.uniform(0, W)
        c.circle(x, rnd.uniform(228, 240), rnd.uniform(7, 13), fill=(88, 138, 70), outline=(64, 104, 52), width=1.2)
    silhouette(c, ridge(rnd, 270, 14, 16), (92, 140, 66), outline=(60, 96, 46), width=2)


def bg_moon(c):
    rnd = random.Random(7)
    c.vgradient(0, 0, W, H, (4, 4, 18), (30, 30, 60))
    for _ in range(180):
        x, y = rnd.uniform(0, W), rnd.uniform(0, 250)
        r = rnd.choice((0.5, 0.6, 0.8, 1.1))
        c.circle(x, y, r, fill=(255, 255, 255, rnd.randint(120, 255)), outline=None)
    c.glow(110, 90, 70, 70, (90, 150, 255), 0.6)
    earth = ellipse_pts(110, 90, 42, 42)
    c.poly(earth, fill=(50, 110, 200), outline=(20, 40, 90), width=1.5)
    lay = c.layer()
    for (x, y, rx, ry) in ((96, 76, 16, 10), (124, 100, 14, 12), (100, 110, 10, 6), (130, 70, 8, 6)):
        lay.poly(ellipse_pts(x, y, rx, ry), fill=(80, 160, 80), outline=None)
    for (x, y, rx, ry) in ((90, 92, 22, 4), (120, 64, 18, 3)):
        lay.poly(ellipse_pts(x, y, rx, ry), fill=(240, 240, 250, 200), outline=None)
    c.clip_to(earth, lay)
    c.shade(earth, top=0.1, bottom=0.5, split=0.3)
    silhouette(c, ridge(rnd, 230, 30, 24, smooth=0.5), (80, 80, 92), outline=(50, 50, 60), width=1.5)
    g = ridge(rnd, 270, 10, 18)
    silhouette(c, g, (130, 130, 140), outline=(70, 70, 80), width=2)
    for _ in range(12):
        x, y = rnd.uniform(0, W), rnd.uniform(280, 315)
        r = rnd.uniform(5, 14)
        c.poly(ellipse_pts(x, y, r, r * 0.35), fill=(100, 100, 110), outline=(70, 70, 80), width=1.2)


def bg_snow(c):
    rnd = random.Random(5)
    c.vgradient(0, 0, W, H, (130, 170, 214), (226, 236, 246))
    clouds(c, rnd, 5, 30, 100, 0.8)
    pts = ridge(rnd, 170, 60, 40, smooth=0.2)
    silhouette(c, pts, (170, 186, 210), outline=(120, 136, 164), width=1.5)
    caps = [(x, y) for (x, y) in pts[:-2]]
    for (x, y) in caps:
        if y < 160:
            c.poly([(x - 18, y + 16), (x, y), (x + 18, y + 16), (x + 6, y + 12), (x - 6, y + 14)],
                   fill=(248, 250, 255), outline=None)
    silhouette(c, ridge(rnd, 240, 16, 20), (226, 236, 246), outline=(160, 176, 200), width=1.5)
    for _ in range(16):
        x, y = rnd.uniform(0, W), rnd.uniform(236, 250)
        h = rnd.uniform(22, 40)
        c.poly([(x, y - h), (x + h * 0.35, y), (x - h * 0.35, y)], fill=(60, 100, 90), outline=(40, 70, 64), width=1)
    silhouette(c, ridge(rnd, 280, 10, 16), (240, 246, 252), outline=(170, 186, 210), width=2)
    for _ in range(120):
        c.circle(rnd.uniform(0, W), rnd.uniform(0, H), rnd.uniform(0.6, 1.6), fill=(255, 255, 255, 200), outline=None)


def bg_desert(c):
    rnd = random.Random(3)
    c.vgradient(0, 0, W, H, (232, 132, 70), (252, 220, 150))
    c.glow(120, 120, 70, 70, (255, 240, 180), 0.9)
    c.circle(120, 120, 30, fill=(255, 236, 170), outline=None)
    for (x, base, h) in ((300, 220, 90), (380, 222, 60), (230, 224, 50)):
        c.poly([(x - h * 1.1, base), (x, base - h), (x + h * 1.1, base)], fill=(206, 150, 90), outline=(160, 100, 60),
               width=1.5)
        c.poly([(x, base - h), (x + h * 1.1, base), (x + h * 0.2, base)], fill=(180, 124, 74), outline=None)
    silhouette(c, ridge(rnd, 230, 14, 30, smooth=0.7), (230, 186, 120), outline=(190, 140, 90), width=1.5)
    silhouette(c, ridge(rnd, 270, 12, 24, smooth=0.7), (216, 166, 100), outline=(170, 120, 70), width=2)


R.add_file("bg_new.png", W, H, bg_grass, BG_SS)
R.add_file("bgMoon_new.png", W, H, bg_moon, BG_SS)
R.add_file("bgSnow_new.png", W, H, bg_snow, BG_SS)
R.add_file("bgDesert_new.png", W, H, bg_desert, BG_SS)


# ------------------------------------------------------------------ title art

def soldier_image(skin, weapon_name, ss, thrust=True):
    import avatar
    import preview
    import registry
    from draw import Canvas as Cv
    parts = [reduce_to(avatar.preset(skin, p), 8 // ss) for p in ("head", "body", "arm", "leg")]
    w, h, fn = registry.frames[registry.MENU][weapon_name]
    wc = Cv(w, h, ss)
    fn(wc)
    im = preview.soldier(*parts, ss, weapon=wc.img, size=(190, 150))
    if thrust:
        import effects
        fl = Cv(16, 40, ss)
        effects.jet_flame(fl)
        base = Image.new("RGBA", im.size, (0, 0, 0, 0))
        for (x, y) in ((95 + 14, 75 + 51), (95 - 4, 75 + 53)):
            base.alpha_composite(fl.img, (int((x - 8) * ss), int(y * ss)))
        base.alpha_composite(im)
        im = base
    return im


def place(c, im, x, y, scale, rot):
    im = im.resize((max(1, int(im.size[0] * scale)), max(1, int(im.size[1] * scale))), Image.LANCZOS)
    im = im.rotate(rot, resample=Image.BICUBIC, expand=True)
    c.img.alpha_composite(im, (int(x * c.ss - im.size[0] / 2), int(y * c.ss - im.size[1] / 2)))


def title(c):
    rnd = random.Random(21)
    c.vgradient(0, 0, W, H, (40, 50, 110), (250, 150, 80))
    c.glow(240, 250, 200, 120, (255, 210, 120), 0.7)
    clouds(c, rnd, 6, 40, 160, 0.35)
    silhouette(c, ridge(rnd, 230, 30, 26, smooth=0.4), (96, 70, 90))
    silhouette(c, ridge(rnd, 262, 16, 18), (60, 44, 60), outline=(30, 24, 36), width=1.5)
    silhouette(c, ridge(rnd, 292, 8, 14), (36, 30, 40), outline=(20, 16, 24), width=2)
    for k in range(40):
        x, y = rnd.uniform(0, W), rnd.uniform(0, 120)
        c.circle(x, y, rnd.uniform(0.4, 1.0), fill=(255, 255, 255, 160), outline=None)
    place(c, soldier_image(0, "ak47.png", c.ss), 70, 150, 1.05, 12)
    place(c, soldier_image(4, "smaw.png", c.ss), 410, 120, 0.95, -8)
    place(c, soldier_image(13, "m16.png", c.ss), 380, 250, 0.7, 4)
    place(c, soldier_image(7, "shotgun.png", c.ss), 110, 265, 0.7, -5)
    # tracer lines
    for (x0, y0, x1, y1) in ((110, 150, 200, 130), (370, 110, 290, 100)):
        c.line(x0, y0, x1, y1, (255, 240, 170, 200), 1.4)


def title_overlay(c):
    """Faint camouflage grain laid over every menu at low opacity."""
    rnd = random.Random(33)
    c.rect(0, 0, W, H, fill=(40, 52, 36), outline=None)
    for col in ((60, 76, 50), (28, 36, 26), (84, 90, 60)):
        for _ in range(46):
            x, y = rnd.uniform(-20, W + 20), rnd.uniform(-20, H + 20)
            pts = [(x + rnd.uniform(-30, 30), y + rnd.uniform(-18, 18)) for _ in range(7)]
            cx = sum(p[0] for p in pts) / 7
            cy = sum(p[1] for p in pts) / 7
            pts.sort(key=lambda p: math.atan2(p[1] - cy, p[0] - cx))
            c.poly(pts, fill=col, outline=None)
    for _ in range(1800):
        c.circle(rnd.uniform(0, W), rnd.uniform(0, H), 0.5, fill=(0, 0, 0, 80), outline=None)
    vign = Image.radial_gradient("L").resize(c.img.size)
    dark = Image.new("RGBA", c.img.size, (0, 0, 0, 0))
    dark.putalpha(vign.point(lambda v: min(255, max(0, int((v - 90) * 1.4)))))
    c.img.alpha_composite(dark)


def logo(c):
    w = 300
    c.poly(star_pts(38, 55, 36, 15), fill=(220, 50, 40), width=3)
    c.poly(star_pts(38, 55, 24, 10), fill=(250, 210, 60), outline=None)
    for (txt, y, size) in (("TALLOW", 34, 40), ("TROOP", 80, 44)):
        x = 175
        c.text(x + 3, y + 3, txt, size, fill=(0, 0, 0, 150), stroke=3, stroke_fill=(0, 0, 0, 150))
        lay = c.layer()
        lay.vgradient(60, y - size / 2, w, y + size / 2, (255, 236, 120), (230, 120, 30))
        m = c.layer()
        m.text(x, y, txt, size, fill=(255, 255, 255), stroke=0)
        c.text(x, y, txt, size, fill=OUT, stroke=3, stroke_fill=OUT)
        from PIL import ImageChops
        lay.img.putalpha(ImageChops.multiply(lay.img.getchannel("A"), m.img.getchannel("A")))
        c.img.alpha_composite(lay.img)


R.add_file("title_ret_new.png", W, H, title, BG_SS)
R.add_file("title_ret2_new.png", W, H, title_overlay, BG_SS)
R.add_file("title_ret_logo.png", 300, 110, logo, 8)


# ------------------------------------------------------------------ promotions and credits

def poster(c, w, h, top, bottom, title, sub, skin, weapon):
    c.vgradient(0, 0, w, h, top, bottom)
    c.rect(2, 2, w - 2, h - 2, fill=None, outline=(240, 230, 180), width=3, r=10)
    place(c, soldier_image(skin, weapon, c.ss), w * 0.25, h * 0.55, 0.9, 10)
    c.fit_text(w * 0.64, h * 0.36, title, 28, w * 0.6, fill=(255, 230, 120), stroke=2)
    c.fit_text(w * 0.64, h * 0.58, sub, 14, w * 0.6, fill=(255, 255, 255), stroke=1.4)
    c.rect(w * 0.46, h * 0.7, w * 0.82, h * 0.86, fill=(220, 60, 40), width=2, r=8)
    c.text(w * 0.64, h * 0.78, "GET IT NOW", 11, fill=(255, 255, 255), stroke=0.8)


R.add_file("kv_new.png", 320, 200,
           lambda c: poster(c, 320, 200, (40, 70, 120), (120, 170, 210), "TROOP CLASSIC", "THE FIRST MISSION",
                            3, "m16.png"), BG_SS)
R.add_file("marl_new.png", 320, 200,
           lambda c: poster(c, 320, 200, (90, 40, 90), (220, 120, 90), "MARL", "A NEW ADVENTURE", 13,
                            "uzi.png"), BG_SS)


def banner(c):
    c.rect(2, 2, 298, 58, fill=(70, 90, 56), width=2.4, r=10)
    c.shade(rrect_pts(2, 2, 298, 58, 10), top=0.3, bottom=0.3)
    c.text(150, 30, "MORE GAMES", 26, fill=(255, 230, 120), stroke=1.8)


def credits(c):
    c.rect(2, 2, 258, 158, fill=(20, 26, 20, 220), outline=(230, 220, 170), width=2.4, r=10)
    lines = [("CREDITS", 20, (255, 230, 120)), ("DESIGN AND CODE", 10, (200, 200, 190)), ("THE TROOP TEAM", 13, (255, 255, 255)),
             ("ART AND SOUND", 10, (200, 200, 190)), ("THE TROOP TEAM", 13, (255, 255, 255)),
             ("THANKS FOR PLAYING!", 12, (140, 230, 140))]
    y = 22
    for (t, s, col) in lines:
        c.text(130, y, t, s, fill=col, stroke=0.8)
        y += s + 10


R.add_file("moregames.png", 300, 60, banner, 8)
R.add_file("credits_new.png", 260, 160, credits, 8)
