#!/usr/bin/env python3
"""Lays the front end's screens, drawn off screen by the settings tests into a
folder, on one contact sheet with their names, for people to look at.

Usage: screen_contact_sheet.py --in <folder of PNGs> --out <sheet.png> [--cols 3]
"""
import argparse
import glob
import os
import sys

try:
    from PIL import Image, ImageDraw, ImageFont
except ImportError:
    if os.path.exists("/usr/bin/python3") and os.path.realpath(sys.executable) != "/usr/bin/python3":
        os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
    raise

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
# The way a player walks through them; the rest follow by name.
ORDER = ["title", "main-menu", "hub", "store", "profile", "avatar-editor", "configure", "controls",
         "placement", "about", "news", "credits", "help", "avatar-menu"]


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--in", dest="folder", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--cols", type=int, default=3)
    args = ap.parse_args(argv)
    shots = {os.path.splitext(os.path.basename(p))[0]: p for p in glob.glob(os.path.join(args.folder, "*.png"))}
    if not shots:
        print("no screens in %s" % args.folder, file=sys.stderr)
        return 1
    names = [n for n in ORDER if n in shots] + sorted(n for n in shots if n not in ORDER)
    pictures = [Image.open(shots[n]).convert("RGB") for n in names]
    w = max(p.size[0] for p in pictures)
    h = max(p.size[1] for p in pictures)
    label, pad = 24, 12
    cols = max(1, args.cols)
    rows = (len(pictures) + cols - 1) // cols
    sheet = Image.new("RGB", (cols * (w + pad) + pad, rows * (h + label + pad) + pad), (40, 40, 46))
    draw = ImageDraw.Draw(sheet)
    font = ImageFont.truetype(FONT, 16) if os.path.exists(FONT) else ImageFont.load_default()
    for i, (name, picture) in enumerate(zip(names, pictures)):
        x = pad + (i % cols) * (w + pad)
        y = pad + (i // cols) * (h + label + pad)
        draw.text((x, y), name, fill=(230, 230, 230), font=font)
        sheet.paste(picture, (x, y + label))
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    sheet.save(args.out)
    print(args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
