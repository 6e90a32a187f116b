#!/usr/bin/env python3
"""Draws an overview PNG of every tile map: tiles plus markers for its objects.

Usage: render_maps.py --assets <asset root> --out <folder> [--tile 16] [names...]
Markers: green circle sp_, blue / orange circles team spawns, yellow diamond
weapon spawn (with its first weapon), flag triangles fp_1 / fp_2, bars flag bases,
purple squares decorations. Collision outlines are drawn in thin red with --shapes.
"""
import argparse
import os
import sys
import xml.etree.ElementTree as ET

from PIL import Image, ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_maps  # noqa: E402
import tiles  # noqa: E402

SKY = {"bg_new.png": (150, 186, 214), "bgMoon_new.png": (18, 20, 34),
       "bgSnow_new.png": (196, 212, 228), "bgDesert_new.png": (236, 204, 150)}
BACKGROUNDS = {"7lunarcy_new.tmx": "bgMoon_new.png", "8icebox_new.tmx": "bgSnow_new.png",
               "9snowblind_new.tmx": "bgSnow_new.png", "10pyramid_new.tmx": "bgDesert_new.png",
               "11catacombs_new.tmx": "bgDesert_new.png", "12overseer_new.tmx": "bgDesert_new.png"}


def load_tiles(sheet_path, size):
    sheet = Image.open(sheet_path).convert("RGBA")
    step = sheet.width // tiles.COLUMNS
    cache = {}

    def get(gid):
        if gid not in cache:
            i = gid - 1
            box = ((i % tiles.COLUMNS) * step, (i // tiles.COLUMNS) * step)
            cache[gid] = sheet.crop((box[0], box[1], box[0] + step, box[1] + step)).resize(
                (size, size), Image.LANCZOS)
        return cache[gid]
    return get


def render(path, assets, out_dir, ts, shapes):
    name = os.path.basename(path)
    root = ET.parse(path).getroot()
    w, h = int(root.get("width")), int(root.get("height"))
    img_src = root.find("tileset/image").get("source")
    get = load_tiles(os.path.join(assets, "sd", img_src), ts)
    sky = SKY[BACKGROUNDS.get(name, "bg_new.png")]
    img = Image.new("RGBA", (w * ts, h * ts + 18), sky + (255,))
    layers = {}
    for el in root.findall("layer"):
        layers[el.get("name")] = check_maps.decode_layer(el, [], name)
    for lname in ("tilebg", "tile"):
        gids = layers.get(lname) or []
        for i, gid in enumerate(gids):
            if gid and gid in tiles.KNOWN_GIDS:
                img.alpha_composite(get(gid), ((i % w) * ts, (i // w) * ts))
    d = ImageDraw.Draw(img)
    s = ts / 64.0
    if shapes and layers.get("tile"):
        for i, gid in enumerate(layers["tile"]):
            k = tiles.kind_of(gid)
            if k:
                cx, cy = (i % w) * ts + ts / 2, (i // w) * ts + ts / 2
                pts = [(cx + x * s, cy - y * s) for x, y in tiles.KIND_POLYS[k]]
                d.polygon(pts, outline=(255, 0, 0))
    # Grid of the 5 by 5 draw areas.
    for x in range(0, w + 1, 5):
        d.line([(x * ts, 0), (x * ts, h * ts)], fill=(255, 255, 255, 60))
    for y in range(0, h + 1, 5):
        d.line([(0, y * ts), (w * ts, y * ts)], fill=(255, 255, 255, 60))
    r = max(3, ts // 3)
    group = [g for g in root.findall("objectgroup") if g.get("name") == "objects"]
    for obj in group[0].findall("object") if group else []:
        oname = obj.get("name", "")
        x = float(obj.get("x")) * s
        y = float(obj.get("y")) * s
        props = check_maps.props_of(obj)
        if oname.startswith("sp_"):
            d.ellipse([x - r, y - r, x + r, y + r], fill=(40, 220, 60), outline=(0, 0, 0))
        elif oname.startswith("ctf_sp_1"):
            d.ellipse([x - r + 2, y - r + 2, x + r - 2, y + r - 2], fill=(40, 60, 240), outline=(255, 255, 255))
        elif oname.startswith("ctf_sp_2"):
            d.ellipse([x - r + 2, y - r + 2, x + r - 2, y + r - 2], fill=(255, 150, 0), outline=(255, 255, 255))
        elif oname.startswith("wp_") or oname.startswith("ctf_wp_"):
            fill = (250, 220, 0) if oname.startswith("wp_") else (250, 120, 220)
            d.polygon([(x, y - r), (x + r, y), (x, y + r), (x - r, y)], fill=fill, outline=(0, 0, 0))
            label = props.get("weapons", props.get("weapon", "?")).split(",")[0]
            d.text((x + r + 1, y - r), label, fill=(0, 0, 0))
        elif oname in ("fp_1", "fp_2"):
            c = (40, 60, 240) if oname == "fp_1" else (255, 150, 0)
            d.line([(x, y + r), (x, y - 2 * r)], fill=(0, 0, 0), width=2)
            d.polygon([(x, y - 2 * r), (x + 2 * r, y - 1.5 * r), (x, y - r)], fill=c, outline=(0, 0, 0))
        elif oname in ("fp_b_1", "fp_b_2"):
            c = (40, 60, 240) if oname == "fp_b_1" else (255, 150, 0)
            d.rectangle([x - 2 * r, y - 2, x + 2 * r, y + 3], fill=c, outline=(0, 0, 0))
        elif oname.startswith("sprite"):
            d.rectangle([x - 3, y - 3, x + 3, y + 3], fill=(160, 60, 200))
    title = check_maps.ALL_MAPS.get(name, (name, 1.0))[0]
    d.rectangle([0, h * ts, w * ts, h * ts + 18], fill=(0, 0, 0))
    d.text((4, h * ts + 3), "%s  (%s)  %d x %d tiles" % (title, name, w, h), fill=(255, 255, 255))
    out = os.path.join(out_dir, name[:-4] + ".png")
    img.convert("RGB").save(out, format="PNG")
    return out


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--assets", required=True, help="asset root with the maps and sd/ tilesets")
    ap.add_argument("--out", required=True)
    ap.add_argument("--tile", type=int, default=16, help="pixels per tile")
    ap.add_argument("--shapes", action="store_true", help="outline the collision polygons")
    ap.add_argument("names", nargs="*", help="map files (default: all)")
    args = ap.parse_args(argv)
    os.makedirs(args.out, exist_ok=True)
    names = args.names or sorted(check_maps.ALL_MAPS)
    for n in names:
        path = os.path.join(args.assets, n)
        if not os.path.isfile(path):
            print("skipped (missing)", path, file=sys.stderr)
            continue
        print("wrote", render(path, args.assets, args.out, args.tile, args.shapes))
    return 0


if __name__ == "__main__":
    sys.exit(main())
