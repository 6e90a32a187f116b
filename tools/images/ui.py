"""Menu and HUD frames of "menuTexture": buttons, icons, controls, meters,
rank insignia, platform badges, upgrade pictures, minimaps, promotions,
world decorations. Button plates carry no caption: the screens put their
atlas-font captions on them."""
import math
import os
import random

import registry as R
import weapons as Wp
from draw import (Canvas, OUT, ellipse_pts, rrect_pts, star_pts, transform, darker, lighter, mix,
                  rgba)

M = R.MENU
PLATE = (66, 84, 54)
PLATE_HI = (120, 140, 92)
GOLD = (232, 190, 60)
SILVER = (200, 206, 214)
BRONZE = (186, 120, 62)
TEAM = [(255, 255, 255), (20, 20, 240), (250, 220, 0), (255, 160, 0), (25, 225, 235), (255, 155, 255),
        (145, 25, 205)]


def reg(name, w, h):
    return R.frame(M, name, w, h)


def plate(c, x0, y0, x1, y1, col=PLATE, r=8, r_top=None, r_bot=None, width=2.2):
    """Beveled military plate; r_top/r_bot let stacked buttons round only one end."""
    rt = r if r_top is None else r_top
    rb = r if r_bot is None else r_bot
    pts = []
    n = 6
    for (cx, cy, a0, rr) in ((x1 - rt, y0 + rt, 270, rt), (x1 - rb, y1 - rb, 0, rb),
                             (x0 + rb, y1 - rb, 90, rb), (x0 + rt, y0 + rt, 180, rt)):
        for i in range(n + 1):
            t = math.radians(a0 + 90 * i / n)
            pts.append((cx + rr * math.cos(t), cy + rr * math.sin(t)))
    c.poly(pts, fill=col, width=width)
    c.shade(pts, top=0.35, bottom=0.3, split=0.5)
    inner = transform(pts, sx=(x1 - x0 - 5) / (x1 - x0), sy=(y1 - y0 - 5) / (y1 - y0),
                      ox=(x0 + x1) / 2, oy=(y0 + y1) / 2)
    c.stroke(inner + [inner[0]], rgba(lighter(col, 0.45), 150), 1.0)
    for (x, y) in ((x0 + 5, y0 + 5), (x1 - 5, y0 + 5), (x0 + 5, y1 - 5), (x1 - 5, y1 - 5)):
        if x1 - x0 > 60 and y1 - y0 > 30:
            c.circle(x, y, 1.3, fill=lighter(col, 0.5), width=0.8)
    return pts


# ------------------------------------------------------------------ buttons

reg("b03_top.png", 170, 44)(lambda c: plate(c, 1.5, 1.5, 168.5, 42.5, r_top=14, r_bot=4))
reg("b03_mid.png", 170, 44)(lambda c: plate(c, 1.5, 1.5, 168.5, 42.5, r=4))
reg("b03_bot.png", 170, 44)(lambda c: plate(c, 1.5, 1.5, 168.5, 42.5, r_top=4, r_bot=14))
reg("b03_big.png", 210, 50)(lambda c: plate(c, 1.5, 1.5, 208.5, 48.5, r=10))
reg("b03_sml.png", 96, 40)(lambda c: plate(c, 1.5, 1.5, 94.5, 38.5, r=9))
reg("b03_sq.png", 54, 42)(lambda c: plate(c, 1.5, 1.5, 52.5, 40.5, r=8))
reg("b03_box.png", 42, 40)(lambda c: plate(c, 1.5, 1.5, 40.5, 38.5, r=7))


@reg("b03_square.png", 40, 40)
def b03_square(c):  # nine-slice source for dialog buttons
    plate(c, 1.5, 1.5, 38.5, 38.5, col=(74, 92, 60), r=9)


def arrow_button(c, right):
    plate(c, 1.5, 1.5, 48.5, 42.5, r=9)
    pts = [(18, 11), (35, 22), (18, 33)]
    if not right:
        pts = [(50 - x, y) for x, y in pts]
    c.poly(pts, fill=(236, 236, 226), width=1.8)


reg("b03_left.png", 50, 44)(lambda c: arrow_button(c, False))
reg("b03_right.png", 50, 44)(lambda c: arrow_button(c, True))


@reg("dialog.png", 80, 80)
def dialog(c):  # nine-slice panel
    pts = rrect_pts(1.5, 1.5, 78.5, 78.5, 14)
    c.poly(pts, fill=(40, 48, 40, 240), outline=(210, 200, 150), width=3)
    c.shade(pts, top=0.15, bottom=0.25)
    c.stroke(rrect_pts(6, 6, 74, 74, 10) + [rrect_pts(6, 6, 74, 74, 10)[0]], (90, 100, 80), 1.2)


R.add(M, "dot.png", 4, 4, lambda c: c.rect(0, 0, 4, 4, fill=(0, 0, 0), outline=None))
R.add(M, "blank.png", 4, 4, lambda c: None)
R.add(M, "bar.png", 1, 4, lambda c: c.rect(0, 0, 1, 4, fill=(255, 255, 255), outline=None))


def streak(c):
    """White band, soft across its height; also the edit-box nine-slice."""
    c.glow(16, 16, 30, 16, (255, 255, 255), 1.0)
    c.rect(0, 5, 32, 27, fill=(255, 255, 255, 235), outline=None, r=6)


R.add(M, "streak_new.png", 32, 32, streak)


# ------------------------------------------------------------------ icons

def gear(c, cx, cy, ro, ri, teeth=8, col=(214, 216, 220)):
    pts = []
    for i in range(teeth * 4):
        a = math.radians(i * 360 / (teeth * 4))
        r = ro if (i % 4) in (1, 2) else ri
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    c.poly(pts, fill=col, width=1.8)
    c.shade(pts, top=0.3, bottom=0.25)
    c.circle(cx, cy, ri * 0.42, fill=(60, 64, 70), width=1.4)


reg("cog.png", 28, 28)(lambda c: gear(c, 14, 14, 12.5, 9.5))


@reg("msg.png", 30, 26)
def msg(c):
    c.poly(rrect_pts(2, 2, 28, 18, 6), fill=(240, 240, 236), width=2)
    c.poly([(8, 17), (7, 24), (15, 17.5)], fill=(240, 240, 236), width=1.6)
    for k in range(3):
        c.circle(9 + k * 6, 10, 1.8, fill=(70, 80, 90), outline=None)


@reg("msgFriend.png", 30, 28)
def msg_friend(c):
    msg(c)
    c.circle(23, 20, 6.5, fill=(90, 170, 90), width=1.6)
    c.circle(23, 18, 2.2, fill=(250, 250, 250), outline=None)
    c.ellipse(23, 23.5, 3.8, 2, fill=(250, 250, 250), outline=None)


@reg("invite.png", 30, 28)
def invite(c):
    c.rect(2, 6, 26, 24, fill=(244, 238, 220), width=2, r=2)
    c.stroke([(2.5, 7), (14, 16), (25.5, 7)], OUT, 1.6)
    c.circle(24, 7, 5.5, fill=(60, 170, 70), width=1.6)
    c.line(21, 7, 27, 7, (255, 255, 255), 1.8)
    c.line(24, 4, 24, 10, (255, 255, 255), 1.8)


@reg("exit.png", 28, 28)
def exit_icon(c):
    c.circle(14, 14, 12.5, fill=(200, 50, 40), width=2)
    c.line(9, 9, 19, 19, (255, 255, 255), 3)
    c.line(19, 9, 9, 19, (255, 255, 255), 3)


def lock(c, open_):
    lift = 4 if open_ else 0
    arc = ellipse_pts(11, 9 - lift, 5.5, 6, a0=180, a1=360)
    legs = [(5.5, 14 - lift * 2.5)] + arc + [(16.5, 14 - lift * (0 if not open_ else 1.5))]
    if open_:
        legs = [(5.5, 9 - lift)] + arc + [(16.5, 14)]
    c.stroke(legs, OUT, 4.6)
    c.stroke(legs, (196, 200, 206), 2.4)
    c.rect(2, 12, 20, 26, fill=GOLD, width=2, r=2)
    c.circle(11, 18, 2, fill=OUT, outline=None)
    c.line(11, 18, 11, 22, OUT, 1.4)


reg("lock.png", 22, 28)(lambda c: lock(c, False))
reg("unlock.png", 22, 28)(lambda c: lock(c, True))


@reg("clear.png", 26, 26)
def clear_icon(c):
    c.circle(13, 13, 11.5, fill=(230, 230, 230), width=2)
    c.line(8.5, 8.5, 17.5, 17.5, (190, 40, 40), 2.6)
    c.line(17.5, 8.5, 8.5, 17.5, (190, 40, 40), 2.6)


@reg("refresh.png", 26, 26)
def refresh_icon(c):
    arc = ellipse_pts(13, 13, 9, 9, a0=40, a1=330)
    c.stroke(arc, OUT, 5.0)
    c.stroke(arc, (90, 200, 110), 2.6)
    c.poly([(19, 1.5), (25, 8), (16, 10)], fill=(90, 200, 110), width=1.4)


@reg("rec.png", 30, 30)
def rec(c):  # tinted: ping ring and dot, or the record icon
    pts = ellipse_pts(15, 15, 13.5, 13.5)
    c.poly(pts, fill=(250, 250, 250), outline=(70, 70, 70), width=1.2)
    c.shade(pts, top=0.0, bottom=0.15)


@reg("stop.png", 24, 24)
def stop(c):
    c.rect(3, 3, 21, 21, fill=(220, 40, 40), width=2, r=3)


@reg("vid.png", 32, 24)
def vid(c):
    c.rect(2, 6, 22, 20, fill=(70, 74, 84), width=2, r=3)
    c.poly([(22, 10), (30, 6), (30, 20), (22, 16)], fill=(70, 74, 84), width=1.8)
    c.circle(8, 4, 3, fill=(70, 74, 84), width=1.4)
    c.circle(16, 4, 3, fill=(70, 74, 84), width=1.4)
    c.circle(7, 11, 1.6, fill=(240, 60, 50), outline=None)


@reg("spin.png", 30, 30)
def spin(c):
    for k in range(8):
        a = math.radians(k * 45 - 90)
        c.circle(15 + 10.5 * math.cos(a), 15 + 10.5 * math.sin(a), 2.2 + k * 0.18,
                 fill=(255, 255, 255, 70 + k * 23), outline=(30, 30, 30, 70 + k * 23), width=0.8)


@reg("badge.png", 30, 30)
def badge(c):
    c.circle(15, 15, 13, fill=(220, 30, 30), outline=(255, 255, 255), width=2.4)


@reg("googlePlus.png", 22, 22)
def gplus(c):
    c.rect(1.5, 1.5, 20.5, 20.5, fill=(210, 70, 50), width=1.4, r=5)
    c.text(9, 11.5, "G", 11, fill=(255, 255, 255))
    c.text(16.5, 9, "+", 7, fill=(255, 255, 255))


@reg("mvp.png", 40, 24)
def mvp(c):
    c.poly([(4, 20), (2, 24), (10, 22)], fill=(200, 40, 40), width=1)
    c.poly([(36, 20), (38, 24), (30, 22)], fill=(200, 40, 40), width=1)
    c.rect(2, 4, 38, 20, fill=GOLD, width=1.8, r=4)
    c.text(20, 12.5, "MVP", 11, fill=(90, 50, 0))


@reg("team_bar.png", 300, 36)
def team_bar(c):  # tinted with the team colour
    lay = c.layer()
    lay.vgradient(0, 3, 300, 33, (255, 255, 255), (200, 200, 200))
    pts = [(2, 3), (298, 3), (290, 33), (2, 33)]
    c.clip_to(pts, lay)
    c.stroke(pts + [pts[0]], (60, 60, 60), 1.6)


@reg("team_mask.png", 80, 40)
def team_mask(c):  # tinted with the team colour
    pts = [(4, 4), (76, 4), (76, 24), (40, 37), (4, 24)]
    c.poly(pts, fill=(250, 250, 250), outline=(60, 60, 60), width=2)
    c.shade(pts, top=0.0, bottom=0.2)


@reg("itemBackground.png", 100, 100)
def item_bg(c):
    pts = rrect_pts(3, 3, 97, 97, 16)
    c.poly(pts, fill=(50, 58, 48), outline=(180, 170, 120), width=3)
    c.shade(pts, top=0.2, bottom=0.3)
    c.stroke(rrect_pts(10, 10, 90, 90, 11) + [rrect_pts(10, 10, 90, 90, 11)[0]], (80, 90, 74), 1.4)


@reg("colorSelection.png", 40, 40)
def color_sel(c):  # tinted swatch
    pts = rrect_pts(3, 3, 37, 37, 8)
    c.poly(pts, fill=(250, 250, 250), width=2.2)
    c.shade(pts, top=0.25, bottom=0.2)


# ------------------------------------------------------------------ HUD controls

def pad(c, size, accent, cross):
    r = size / 2
    ring = ellipse_pts(r, r, r - 2, r - 2)
    c.poly(ring, fill=(255, 255, 255, 60), outline=(20, 20, 20, 200), width=2.5)
    c.stroke(ellipse_pts(r, r, r - 8, r - 8) + [ellipse_pts(r, r, r - 8, r - 8)[0]], rgba(accent, 200), 2.2)
    for a in (0, 90, 180, 270):
        t = math.radians(a)
        tip = (r + (r - 11) * math.cos(t), r + (r - 11) * math.sin(t))
        n = (math.cos(t), math.sin(t))
        p = (-n[1], n[0])
        tri = [tip, (tip[0] - n[0] * 6 + p[0] * 5, tip[1] - n[1] * 6 + p[1] * 5),
               (tip[0] - n[0] * 6 - p[0] * 5, tip[1] - n[1] * 6 - p[1] * 5)]
        c.poly(tri, fill=(255, 255, 255, 150), outline=(20, 20, 20, 150), width=1.2)
    if cross:
        c.line(r - 8, r, r + 8, r, (255, 255, 255, 120), 1.6)
        c.line(r, r - 8, r, r + 8, (255, 255, 255, 120), 1.6)


reg("movePad.png", 100, 100)(lambda c: pad(c, 100, (120, 200, 255), False))
reg("firePad.png", 100, 100)(lambda c: pad(c, 100, (255, 90, 70), True))


def knob(c, col):
    pts = ellipse_pts(22, 22, 20, 20)
    c.poly(pts, fill=rgba(col, 220), width=2.4)
    c.shade(pts, top=0.4, bottom=0.3)
    c.circle(22, 22, 11, fill=rgba(darker(col, 0.2), 230), width=1.4)
    for k in range(3):
        c.line(17, 18 + k * 4, 27, 18 + k * 4, rgba(lighter(col, 0.5), 200), 1.2)


reg("moveStick.png", 44, 44)(lambda c: knob(c, (90, 110, 140)))
reg("fireStick.png", 44, 44)(lambda c: knob(c, (190, 60, 50)))


def hud_button(c, size, col, icon=None, label=None, label_y=None):
    r = size / 2
    pts = ellipse_pts(r, r, r - 2, r - 2)
    c.poly(pts, fill=rgba(col, 190), outline=(20, 20, 20, 220), width=2.4)
    c.shade(pts, top=0.35, bottom=0.25)
    if icon:
        icon(c)
    if label:
        c.fit_text(r, label_y or size - 12, label, 8, size - 14, fill=(255, 255, 255), stroke=0.9)


def ico_knife(c):
    c.poly([(14, 38), (34, 16), (40, 12), (38, 19), (18, 41)], fill=(220, 224, 230), width=1.6)
    c.rect(9, 36, 19, 46, fill=(60, 40, 30), width=1.4, r=2)


def ico_grenade(c):
    sub(c, Wp.frag, 20, 24, 9, 11, 1.1)


def ico_reload(c):
    c.stroke(ellipse_pts(28, 24, 13, 13, a0=200, a1=480), (255, 255, 255), 3)
    c.poly([(14, 14), (22, 16), (15, 22)], fill=(255, 255, 255), width=1.2)
    c.rect(24, 16, 32, 32, fill=(70, 70, 70), width=1.4, r=1.5)
    for k in range(3):
        c.line(25, 20 + k * 4, 31, 20 + k * 4, (230, 190, 60), 1.2)


def ico_scope(c):
    c.stroke(ellipse_pts(28, 28, 18, 18) + [ellipse_pts(28, 28, 18, 18)[0]], (255, 255, 255, 230), 2)
    for (a, b, e, f) in ((28, 6, 28, 13), (28, 43, 28, 50), (6, 28, 13, 28), (43, 28, 50, 28)):
        c.line(a, b, e, f, (255, 255, 255, 230), 2)


def ico_dual(c):
    sub(c, Wp.deagle, 66, 32, 4, 12, 0.45)
    sub(c, Wp.deagle, 66, 32, 17, 20, 0.45)


reg("meleeBtn.png", 56, 56)(lambda c: hud_button(c, 56, (170, 60, 50), ico_knife, "MELEE", 46))
reg("grenadeBtn.png", 56, 56)(lambda c: hud_button(c, 56, (80, 110, 60), ico_grenade, None))
reg("ammoBtn.png", 56, 56)(lambda c: hud_button(c, 56, (70, 90, 130), ico_reload, "RELOAD", 46))
reg("zoomBtn.png", 56, 56)(lambda c: hud_button(c, 56, (60, 70, 80), ico_scope, None))
reg("dualBtn.png", 50, 50)(lambda c: hud_button(c, 50, (120, 90, 40), ico_dual, "DUAL", 41))
reg("wepChangeBtn.png", 50, 50)(lambda c: hud_button(c, 50, (60, 120, 70), None, "TAKE", 42))


def touch_area(c, w, h):
    c.rect(1, 1, w - 1, h - 1, fill=(255, 255, 255, 18), outline=(255, 255, 255, 40), width=1, r=6)


reg("wepSwitchArea.png", 64, 40)(lambda c: touch_area(c, 64, 40))
reg("nadeSwitchArea.png", 40, 40)(lambda c: touch_area(c, 40, 40))


@reg("healthBar.png", 96, 34)
def health_bar(c):
    c.rect(1, 1, 95, 33, fill=(20, 24, 20, 170), outline=(230, 230, 220, 220), width=1.6, r=6)
    c.rect(9, 3.5, 85, 12.5, fill=(0, 0, 0, 170), outline=None, r=2)   # health slot (centre y 8)
    c.rect(9, 18.5, 85, 27.5, fill=(0, 0, 0, 170), outline=None, r=2)  # power slot (centre y 23)
    c.circle(4, 6.5, 2, fill=(230, 40, 60), outline=None)
    c.circle(6.2, 6.5, 2, fill=(230, 40, 60), outline=None)
    c.poly([(2.2, 7.2), (8, 7.2), (5.1, 11)], fill=(230, 40, 60), outline=None)
    c.poly([(5, 18), (7.5, 22.5), (5.6, 22.5), (6.4, 28), (2.6, 21.4), (4.4, 21.4)], fill=(80, 160, 255),
           outline=None)


@reg("ammoBar.png", 150, 40)
def ammo_bar(c):
    c.rect(1, 1, 149, 39, fill=(20, 24, 20, 170), outline=(230, 230, 220, 220), width=1.6, r=7)
    c.rect(118, 4, 146, 36, fill=(0, 0, 0, 90), outline=None, r=5)
    for x in (40, 97):  # clip and reserve counters
        c.rect(x - 14, 25, x + 14, 35, fill=(0, 0, 0, 170), outline=None, r=2)
    c.line(68, 27, 70, 33, (230, 230, 220, 200), 1.2)


@reg("progressBar.png", 76, 14)
def progress_bar(c):
    c.rect(1, 1, 75, 13, fill=(20, 20, 24), outline=(220, 220, 210), width=1.6, r=3)


@reg("aim.png", 32, 32)
def aim(c):
    c.stroke(ellipse_pts(16, 16, 10, 10) + [ellipse_pts(16, 16, 10, 10)[0]], OUT, 3.2)
    c.stroke(ellipse_pts(16, 16, 10, 10) + [ellipse_pts(16, 16, 10, 10)[0]], (255, 255, 255), 1.4)
    for (a, b, e, f) in ((16, 1, 16, 9), (16, 23, 16, 31), (1, 16, 9, 16), (23, 16, 31, 16)):
        c.line(a, b, e, f, OUT, 3.2)
        c.line(a, b, e, f, (255, 255, 255), 1.4)
    c.circle(16, 16, 1.6, fill=(255, 60, 40), outline=None)


@reg("pointer.png", 50, 30)
def pointer(c):  # a hand pointing along +x
    c.rect(1, 8, 12, 26, fill=(60, 90, 160), width=1.8, r=2)
    palm = rrect_pts(10, 8, 30, 27, 6)
    c.poly(palm, fill=(240, 208, 176), width=1.8)
    c.rect(24, 9, 48, 15.5, fill=(240, 208, 176), width=1.8, r=3.2)
    for k in range(3):
        c.rect(24, 15 + k * 4, 33, 19 + k * 4, fill=(232, 198, 166), width=1.3, r=2)
    c.rect(14, 2, 24, 9, fill=(240, 208, 176), width=1.4, r=3)


@reg("arrowAlert.png", 40, 30)
def arrow_alert(c):  # points along +x, tinted by the radar
    c.poly([(2, 9), (22, 9), (22, 2), (38, 15), (22, 28), (22, 21), (2, 21)], fill=(255, 255, 255),
           outline=(40, 40, 40), width=2.2)


# ------------------------------------------------------------------ ranks and badges

def chevron(c, cx, y, w, col):
    c.poly([(cx - w, y), (cx, y - 7), (cx + w, y), (cx + w, y + 4.5), (cx, y - 2.5), (cx - w, y + 4.5)], fill=col,
           width=1.3)


def rocker(c, cx, y, w, col):
    pts = ellipse_pts(cx, y - 6, w, 8, a0=20, a1=160)
    inner = [(p[0], p[1] + 4) for p in pts[::-1]]
    c.poly(pts + inner, fill=col, width=1.2)


def rank(c, r):
    """r = 0..20: stripes, then chevrons with rockers, then bars, then stars."""
    base = ellipse_pts(20, 20, 18.5, 18.5)
    c.poly(base, fill=(40, 46, 38), outline=(210, 200, 150), width=1.8)
    c.shade(base, top=0.25, bottom=0.3)
    if r == 0:
        c.rect(13, 18.5, 27, 21.5, fill=(170, 170, 160), width=1.2, r=1)
    elif r <= 3:
        for k in range(r):
            chevron(c, 20, 15 + k * 6 + (3 - r) * 3, 11, GOLD)
    elif r <= 6:
        for k in range(3):
            chevron(c, 20, 11 + k * 5.5, 11, GOLD)
        for k in range(r - 3):
            rocker(c, 20, 29 + k * 4, 11, GOLD)
    elif r <= 9:  # officer bars, side by side
        n = r - 6
        for k in range(n):
            x = 20 + (k - (n - 1) / 2) * 7.5
            c.rect(x - 2.6, 10, x + 2.6, 30, fill=SILVER, width=1.2, r=1)
    elif r <= 12:
        n = r - 9
        for k in range(n):
            x = 20 + (k - (n - 1) / 2) * 9
            c.poly([(x, 9), (x + 4, 20), (x, 31), (x - 4, 20)], fill=BRONZE, width=1.2)
    elif r <= 15:
        n = r - 12
        for k in range(n):
            x = 20 + (k - (n - 1) / 2) * 9
            c.poly([(x, 9), (x + 4, 20), (x, 31), (x - 4, 20)], fill=SILVER, width=1.2)
    else:
        n = r - 15
        ring = ellipse_pts(20, 20, 17, 17)
        c.stroke(ring + [ring[0]], GOLD, 1.4)
        if n == 1:
            c.poly(star_pts(20, 20.5, 11, 4.5), fill=GOLD, width=1.3)
        else:
            for k in range(n):
                a = math.radians(-90 + k * 360 / n)
                rr = 8.5 if n > 2 else 6
                c.poly(star_pts(20 + rr * math.cos(a), 20.5 + rr * math.sin(a), 6 if n < 5 else 5, 2.4),
                       fill=GOLD, width=1.0)


for _r in range(21):
    reg("rank%d.png" % (_r + 1), 40, 40)((lambda rr: lambda c: rank(c, rr))(_r))


def os_badge(c, text, col):
    c.rect(2, 2, 38, 38, fill=col, width=2, r=8)
    c.shade(rrect_pts(2, 2, 38, 38, 8), top=0.3, bottom=0.2)
    c.fit_text(20, 20.5, text, 12, 32, fill=(255, 255, 255), stroke=0.6)


reg("badgeIOS.png", 40, 40)(lambda c: os_badge(c, "iOS", (120, 124, 132)))
reg("badgeAND.png", 40, 40)(lambda c: os_badge(c, "AND", (110, 170, 60)))
reg("badgeAMZ.png", 40, 40)(lambda c: os_badge(c, "AMZ", (230, 150, 30)))
reg("badgeWIN.png", 40, 40)(lambda c: os_badge(c, "WIN", (40, 120, 210)))


# ------------------------------------------------------------------ upgrade pictures

def sub(c, fn, w, h, x, y, scale):
    """Draw another frame's function scaled into this canvas at point (x, y)."""
    s = Canvas(w, h, c.ss * scale)
    fn(s)
    c.img.alpha_composite(s.img, (int(round(x * c.ss)), int(round(y * c.ss))))


def item_plate(c, col):
    c.circle(25, 25, 23, fill=col, width=2.2)
    c.shade(ellipse_pts(25, 25, 23, 23), top=0.35, bottom=0.3)


def plus_text(c, s, x=36, y=38, size=12, col=(255, 255, 255)):
    c.text(x, y, s, size, fill=col, stroke=1.2)


def up_arrow(c, x, y, col=(90, 230, 90)):
    c.poly([(x, y - 8), (x + 7, y), (x + 3, y), (x + 3, y + 7), (x - 3, y + 7), (x - 3, y), (x - 7, y)], fill=col,
           width=1.4)


def it_boost_regen(c):
    item_plate(c, (60, 80, 130))
    sub(c, _jet_flame, 16, 40, 10, 6, 0.9)
    c.stroke(ellipse_pts(30, 24, 11, 11, a0=220, a1=500), (255, 255, 255), 2.4)
    c.poly([(35, 12), (42, 14), (36, 19)], fill=(255, 255, 255), width=1)


def it_health_regen(c):
    item_plate(c, (130, 50, 50))
    c.circle(19, 20, 7, fill=(240, 60, 70), width=1.5)
    c.circle(31, 20, 7, fill=(240, 60, 70), width=1.5)
    c.poly([(12.5, 23), (37.5, 23), (25, 38)], fill=(240, 60, 70), width=1.5)
    c.rect(12.8, 17, 37.2, 24, fill=(240, 60, 70), outline=None)
    plus_text(c, "2X", 36, 38, 11)


def it_boost_inc(c):
    item_plate(c, (60, 80, 130))
    sub(c, Wp.boost, 30, 40, 8, 6, 0.9)
    up_arrow(c, 37, 22)


def it_gdeagle(c):
    item_plate(c, (90, 70, 30))
    sub(c, Wp.gdeagle, 88, 28, 4, 16, 0.48)


def it_accuracy(c):
    item_plate(c, (60, 60, 70))
    sub(c, aim, 32, 32, 9, 9, 1.0)


def it_grenade(c):
    item_plate(c, (70, 90, 50))
    sub(c, Wp.frag, 20, 24, 9, 9, 1.2)
    plus_text(c, "+1")


def it_melee(c):
    item_plate(c, (130, 60, 40))
    sub(c, Wp.machete, 84, 18, 5, 14, 0.5)
    plus_text(c, "+10", 32, 36, 11)


def it_pistol_clip(c):
    item_plate(c, (70, 80, 100))
    sub(c, Wp.deagle, 66, 32, 6, 12, 0.55)
    up_arrow(c, 38, 36)


def it_rifle_clip(c):
    item_plate(c, (70, 80, 100))
    sub(c, Wp.ak47, 104, 34, 2, 16, 0.42)
    up_arrow(c, 40, 14)


def it_laser(c):
    item_plate(c, (60, 40, 40))
    c.line(8, 30, 44, 18, (255, 40, 30), 2.4)
    c.glow(44, 18, 5, 5, (255, 80, 60), 0.9)
    sub(c, Wp.deagle, 66, 32, 2, 26, 0.4)


def it_gas(c):
    item_plate(c, (80, 100, 40))
    c.glow(30, 22, 14, 11, (160, 255, 60), 0.8)
    sub(c, Wp.gasnade, 18, 26, 12, 12, 1.0)


def it_clock(c, x, y):
    c.circle(x, y, 8, fill=(250, 250, 240), width=1.6)
    c.line(x, y, x, y - 5, OUT, 1.4)
    c.line(x, y, x + 4, y + 1, OUT, 1.4)


def it_pistol_reload(c):
    item_plate(c, (60, 90, 90))
    sub(c, Wp.magnum, 73, 32, 3, 12, 0.5)
    it_clock(c, 36, 35)


def it_rifle_reload(c):
    item_plate(c, (60, 90, 90))
    sub(c, Wp.m16, 106, 36, 2, 10, 0.42)
    it_clock(c, 36, 36)


def it_mask(c):
    item_plate(c, (110, 60, 120))
    import avatar
    sub(c, avatar.hat17, 82, 66, -4, 6, 0.62)


def it_zoom(c):
    item_plate(c, (50, 60, 70))
    ico = Canvas(56, 56, c.ss * 0.8)
    ico_scope(ico)
    c.img.alpha_composite(ico.img, (int(3 * c.ss), int(3 * c.ss)))
    plus_text(c, "1X", 25, 26, 11)


def it_range(c):
    item_plate(c, (120, 40, 40))
    c.poly([(6, 18), (26, 18), (26, 10), (44, 25), (26, 40), (26, 32), (6, 32)], fill=(255, 255, 255), width=1.8)
    c.text(18, 25, "m", 9, fill=(120, 40, 40))


def it_tec9(c):
    item_plate(c, (70, 70, 80))
    sub(c, Wp.tec9, 83, 52, 5, 12, 0.5)


ITEMS = {1: it_boost_regen, 2: it_health_regen, 3: it_boost_inc, 4: it_gdeagle, 5: it_accuracy, 6: it_grenade,
         7: it_melee, 9: it_pistol_clip, 10: it_rifle_clip, 8: it_laser, 11: it_gas, 12: it_pistol_reload,
         13: it_rifle_reload, 14: it_mask, 15: it_zoom, 16: it_range, 17: it_tec9}
for _n, _fn in ITEMS.items():
    reg("item%d.png" % _n, 50, 50)(_fn)


def _jet_flame(c):
    import effects
    effects.jet_flame(c)


# ------------------------------------------------------------------ minimaps

MAP_THEME = ["grass", "grass", "grass", "grass", "grass", "grass", "moon", "snow", "snow", "desert", "desert",
             "desert", "grass", "grass", "grass", "grass"]
THEME = {
    "grass": ((120, 180, 230), (200, 230, 250), (96, 130, 60), (120, 96, 64)),
    "moon": ((10, 10, 30), (40, 40, 70), (150, 150, 160), (100, 100, 110)),
    "snow": ((150, 190, 225), (225, 235, 245), (236, 242, 250), (140, 150, 170)),
    "desert": ((230, 150, 80), (250, 210, 140), (220, 180, 110), (170, 120, 70)),
}


MAP_FILES = ["1outpost_new.tmx", "2highTower_new.tmx", "3subdivision_new.tmx", "4bottleNeck_new.tmx",
             "5noEscape_new.tmx", "6solong_new.tmx", "7lunarcy_new.tmx", "8icebox_new.tmx", "9snowblind_new.tmx",
             "10pyramid_new.tmx", "11catacombs_new.tmx", "12overseer_new.tmx", "13suspension_new.tmx",
             "14cliffhanger_new.tmx", "15crossfire_new.tmx", "16undermine_new.tmx"]
MAP_SRC = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "maps", "src")


def map_layers(idx):
    """{layer name: rows of GIDs} of the committed tile map, or None."""
    import xml.etree.ElementTree as ET
    path = os.path.join(MAP_SRC, MAP_FILES[idx])
    try:
        root = ET.parse(path).getroot()
        layers = {}
        for layer in root.findall("layer"):
            text = layer.find("data").text
            rows = [[int(v) for v in line.split(",") if v.strip()] for line in text.strip().splitlines()]
            layers[layer.get("name")] = [r for r in rows if r]
        return layers if "tile" in layers else None
    except (OSError, ET.ParseError, ValueError, AttributeError):
        return None


def minimap(idx):
    def draw(c):
        sky0, sky1, top, dirt = THEME[MAP_THEME[idx]]
        c.vgradient(2, 2, 70, 46, sky0, sky1)
        layers = map_layers(idx)
        if layers:  # the real layout, solid tiles in the ground colour
            tile = layers["tile"]
            back = layers.get("tilebg", [])
            rows, cols = len(tile), max(len(r) for r in tile)
            k = min(68.0 / cols, 44.0 / rows)
            ox, oy = 36 - cols * k / 2, 24 - rows * k / 2
            for y in range(rows):
                for x in range(len(tile[y])):
                    g = tile[y][x]
                    bg = back[y][x] if y < len(back) and x < len(back[y]) else 0
                    x0, y0 = ox + x * k, oy + y * k
                    if 0 < g < 200:
                        open_above = y == 0 or not (0 < tile[y - 1][x] < 200)
                        c.rect(x0, y0, x0 + k + 0.05, y0 + k + 0.05, fill=top if open_above else dirt, outline=None)
                    elif 0 < bg < 200:
                        c.rect(x0, y0, x0 + k + 0.05, y0 + k + 0.05, fill=mix(sky1, darker(dirt, 0.2), 0.45),
                               outline=None)
        else:  # no map source: a stylised skyline
            rnd = random.Random(1000 + idx)
            cols = 17
            cw = 68 / cols
            h = rnd.randint(8, 16)
            for k in range(cols):
                h = max(4, min(26, h + rnd.randint(-4, 4)))
                x0 = 2 + k * cw
                c.rect(x0, 46 - h, x0 + cw + 0.3, 46, fill=dirt, outline=None)
                c.rect(x0, 46 - h, x0 + cw + 0.3, 46 - h + 2, fill=top, outline=None)
        c.rect(1, 1, 71, 47, fill=None, outline=(230, 220, 170), width=2, r=3)
        c.text(64, 9, str(idx + 1), 8, fill=(255, 255, 255), stroke=0.8)
    return draw


for _m in range(16):
    reg("minimap%d.PNG" % _m, 72, 48)(minimap(_m))


# ------------------------------------------------------------------ promotions

def promo(c, w, h, title, sub_title, col):
    c.rect(1.5, 1.5, w - 1.5, h - 1.5, fill=col, width=2.2, r=8)
    c.shade(rrect_pts(1.5, 1.5, w - 1.5, h - 1.5, 8), top=0.35, bottom=0.3)
    c.poly(star_pts(16, h / 2, 11, 4.5), fill=(255, 220, 60), width=1.2)
    c.fit_text(w / 2 + 8, h / 2 - 7, title, 13, w - 36, fill=(255, 255, 255), stroke=1.0)
    c.fit_text(w / 2 + 8, h / 2 + 10, sub_title, 9, w - 36, fill=(255, 240, 160), stroke=0.8)


reg("kvoAd.png", 100, 64)(lambda c: promo(c, 100, 64, "MORE", "GAMES", (150, 60, 40)))
reg("KVad.png", 100, 60)(lambda c: promo(c, 100, 60, "TROOP", "CLASSIC", (60, 90, 150)))


def applink(c):
    c.rect(1.5, 1.5, 98.5, 48.5, fill=(40, 50, 40, 200), outline=(220, 210, 160), width=2, r=12)


R.add(M, "applink_new.png", 100, 50, applink)


# ------------------------------------------------------------------ map decorations
# World-sized pictures that tile maps can place through "sprite" properties.

def d_tree(c):
    c.rect(44, 90, 58, 150, fill=(110, 76, 44), width=2.4)
    for (x, y, r) in ((50, 40, 34), (24, 66, 24), (76, 64, 24), (50, 74, 28)):
        pts = ellipse_pts(x, y, r, r * 0.85)
        c.poly(pts, fill=(70, 130, 50), width=2.4)
        c.shade(pts, top=0.25, bottom=0.3)


def d_pine(c, snow=False):
    c.rect(34, 120, 46, 150, fill=(100, 70, 40), width=2.4)
    for k in range(4):
        y0 = 6 + k * 28
        pts = [(40, y0), (70 - (3 - k) * 5, y0 + 44), (10 + (3 - k) * 5, y0 + 44)]
        c.poly(pts, fill=(44, 96, 60), width=2.4)
        if snow:
            c.poly([(40, y0), (52, y0 + 17), (46, y0 + 14), (40, y0 + 19), (33, y0 + 14), (28, y0 + 17)],
                   fill=(245, 248, 252), width=1.4)


def d_bush(c):
    for (x, y, r) in ((20, 26, 16), (36, 20, 18), (52, 27, 15)):
        c.ellipse(x, y, r, r * 0.8, fill=(80, 140, 60), width=2.2)


def d_rock(c, col=(130, 126, 120)):
    pts = [(4, 42), (10, 18), (26, 6), (46, 10), (62, 24), (67, 42)]
    c.poly(pts, fill=col, width=2.4)
    c.shade(pts, top=0.3, bottom=0.3)


def d_crate(c):
    c.rect(2, 2, 58, 58, fill=(176, 128, 70), width=2.6, r=2)
    c.rect(8, 8, 52, 52, fill=None, outline=(120, 84, 44), width=2)
    c.line(8, 8, 52, 52, (120, 84, 44), 3)
    c.line(52, 8, 8, 52, (120, 84, 44), 3)


def d_barrel(c):
    pts = rrect_pts(3, 2, 37, 54, 6)
    c.poly(pts, fill=(180, 50, 40), width=2.4)
    c.shade(pts, top=0.2, bottom=0.2)
    for y in (14, 40):
        c.line(3, y, 37, y, (110, 30, 26), 2.4)
    c.poly([(20, 20), (27, 32), (13, 32)], fill=(250, 210, 40), width=1.4)


def d_lamp(c):
    c.rect(12, 20, 18, 118, fill=(60, 64, 70), width=2)
    c.rect(6, 112, 24, 119, fill=(60, 64, 70), width=2)
    c.glow(15, 12, 15, 12, (255, 240, 160), 0.7)
    c.rect(6, 6, 24, 18, fill=(255, 240, 170), width=2, r=3)


def d_sign(c):
    c.rect(27, 30, 33, 70, fill=(110, 76, 44), width=2)
    c.rect(2, 4, 58, 34, fill=(200, 170, 110), width=2.4, r=3)
    c.text(30, 19, "DANGER", 9, fill=(160, 30, 30))


def d_cactus(c):
    c.rect(19, 10, 31, 90, fill=(70, 140, 70), width=2.4, r=6)
    c.rect(4, 34, 14, 58, fill=(70, 140, 70), width=2.2, r=5)
    c.rect(36, 24, 46, 50, fill=(70, 140, 70), width=2.2, r=5)
    c.rect(9, 54, 22, 62, fill=(70, 140, 70), outline=None)
    c.rect(28, 44, 41, 52, fill=(70, 140, 70), outline=None)


def d_antenna(c):
    c.stroke([(10, 140), (25, 10), (40, 140)], (90, 96, 104), 3)
    for k in range(5):
        y = 30 + k * 22
        c.line(25 - (y - 10) * 0.115, y, 25 + (y - 10) * 0.115, y, (90, 96, 104), 2)
    c.circle(25, 8, 4, fill=(240, 60, 40), width=1.6)


def d_torch(c):
    c.rect(9, 20, 15, 60, fill=(100, 70, 40), width=2)
    c.glow(12, 12, 12, 12, (255, 180, 60), 0.8)
    c.poly([(12, 1), (19, 14), (12, 20), (5, 14)], fill=(255, 170, 40), width=1.6)


def d_column(c):
    c.rect(4, 2, 44, 12, fill=(220, 200, 150), width=2.4)
    c.rect(9, 12, 39, 128, fill=(210, 190, 140), width=2.4)
    for x in (17, 24, 31):
        c.line(x, 14, x, 126, (170, 150, 100), 1.6)
    c.rect(4, 128, 44, 138, fill=(220, 200, 150), width=2.4)


def d_sandbags(c):
    for row in range(2):
        for k in range(4 - row):
            x = 4 + k * 22 + row * 11
            c.ellipse(x + 11, 30 - row * 14, 12, 7.5, fill=(190, 170, 120), width=2)


def d_fence(c):
    for x in range(6, 128, 24):
        c.rect(x, 4, x + 6, 40, fill=(150, 110, 70), width=2)
    for y in (12, 28):
        c.rect(2, y, 126, y + 5, fill=(170, 126, 80), width=2)


def d_flagbase(c, col):
    c.rect(4, 22, 92, 38, fill=(90, 94, 100), width=2.4, r=3)
    c.poly([(14, 22), (82, 22), (74, 10), (22, 10)], fill=col, width=2.2)
    c.rect(44, 2, 52, 12, fill=(60, 60, 60), width=1.6)


DECOS = {
    "deco_tree1.png": (100, 150, d_tree), "deco_pine1.png": (80, 150, lambda c: d_pine(c)),
    "deco_snowpine1.png": (80, 150, lambda c: d_pine(c, True)), "deco_bush1.png": (70, 44, d_bush),
    "deco_rock1.png": (70, 44, d_rock), "deco_moonrock1.png": (70, 44, lambda c: d_rock(c, (150, 150, 160))),
    "deco_crate1.png": (60, 60, d_crate), "deco_barrel1.png": (40, 56, d_barrel), "deco_lamp1.png": (30, 120, d_lamp),
    "deco_sign1.png": (60, 70, d_sign), "deco_cactus1.png": (50, 90, d_cactus),
    "deco_antenna1.png": (50, 142, d_antenna), "deco_torch1.png": (24, 60, d_torch),
    "deco_column1.png": (48, 140, d_column), "deco_sandbags1.png": (96, 40, d_sandbags),
    "deco_fence1.png": (128, 44, d_fence),
}
for _n, (_w, _h, _fn) in DECOS.items():
    reg(_n, _w, _h)(_fn)


# Names the tile maps use. Decorations sit at a tile's centre, so these are
# tile-sized and stand on the frame's bottom edge; flag bases sit 20 points
# above the floor, so they are 40 high with the base on the bottom edge.
def d_plant(c):
    for k, a in enumerate((-58, 58, -32, 32, -10, 10)):
        t = math.radians(a)
        tip = (32 + 36 * math.sin(t), 58 - 46 * math.cos(t))
        mx, my = (32 + tip[0]) / 2, (58 + tip[1]) / 2
        nx, ny = math.cos(t) * 5, math.sin(t) * 5
        c.poly([(29, 58), (mx - nx, my - ny), tip, (mx + nx, my + ny), (35, 58)],
               fill=mix((64, 130, 56), (120, 180, 72), k / 5.0), width=2)
    c.rect(20, 54, 44, 64, fill=(140, 100, 60), width=2, r=2)


MAP_DECOS = {
    "decoLamp.png": (32, 64, lambda c: sub(c, d_lamp, 30, 120, 8, 0, 64 / 120.0)),
    "decoBarrel.png": (40, 64, lambda c: sub(c, d_barrel, 40, 56, 0, 8, 1.0)),
    "decoRock.png": (64, 64, lambda c: sub(c, d_rock, 70, 44, 0, 24, 0.9)),
    "decoTorch.png": (24, 64, lambda c: sub(c, d_torch, 24, 60, 0, 4, 1.0)),
    "decoPlant.png": (64, 64, d_plant),
    "flagBaseBlue.png": (96, 40, lambda c: d_flagbase(c, (30, 60, 220))),
    "flagBaseOrange.png": (96, 40, lambda c: d_flagbase(c, (250, 150, 10))),
}
for _n, (_w, _h, _fn) in MAP_DECOS.items():
    reg(_n, _w, _h)(_fn)
