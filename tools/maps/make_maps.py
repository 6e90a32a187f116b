#!/usr/bin/env python3
"""Writes the editable TMX map sources from the compact layouts in layouts/.

Run by hand after changing a layout; the TMX files under src/ are what the
build copies and checks, and they may be edited in Tiled afterwards.

Layout file: header lines "key: value", then "[rows]" and one text row per tile
row of the playable interior (the generator adds the two-tile outer walls).
Rows shorter than the interior are padded with open tiles; a row ending in "*"
repeats its last mark to the full width; "row xN" stands for N equal rows.
With "mirror: even" or "mirror: odd" only the left half is written and the right
half is its mirror image (odd: the last column is the centre column).

Tile marks:
  .  open             #  ground block         B  structure block
  =  platform (half)  _  ground ledge (half)  ~  grate bridge (half)  ^ ceiling slab
  / \\  full slopes    a b  gentle slope up (low, high)   d c  gentle slope down
  p q  ceiling slopes  m n  block with cut corner   A  peak   [ ]  half walls
  u v  quarter blocks  ( )  floor fillets   { }  ceiling fillets
  f i g h  gentle ceiling slopes   x X / k K  steep slope (upper, lower)
  C crate  H hazard  L light  V vent  R reinforced  P pillar
Backdrop (open tiles with a wall behind): : wall  w window  o lamp  | column
  t truss  j pipe  J upright pipe  e panel  G grate  N sign
Front decorations (not solid): + railing  ; hanging
Objects (open tiles): S spawn  T team spawn  F flag post and base
  0-9 weapon spawn of that set  * team-match weapon spawn
  ! decoration behind  $ decoration at map depth  % decoration in front
"""
import argparse
import os
import sys
from xml.sax.saxutils import quoteattr

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tiles  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))

WEAPON_SETS = {
    "0": "ak47,m16,xm8,tavor",
    "1": "shotgun,m93ba",
    "2": "uzi,mp5,tec9",
    "3": "deagle,magnum,gdeagle",
    "4": "m14,m93ba",
    "5": "smaw,rg6",
    "6": "flame,phasr,emp,sawgun",
    "7": "minigun",
    "8": "fragnade,gasnade,proxynade,empnade",
    "9": "healthpack,boosttank",
}
PERIODS = {"5": 75, "6": 75, "7": 90, "8": 45, "9": 30}
CTF_SET = "healthpack,riot,machete"

BACK_CHARS = {":": None, "w": 17, "j": 18, "J": 19, "t": 70, "|": 71, "o": 72,
              "e": 163, "G": 164, "N": 165}
FRONT_CHARS = {"+": 166, ";": 167}
OBJECT_CHARS = set("STF*!$%0123456789")
AUTO_CHARS = {"#": ("ground", tiles.GROUND_AUTO), "B": ("block", tiles.BLOCK_AUTO)}
HALF_CHARS = {"=": tiles.PLATFORM, "_": tiles.LEDGE, "~": tiles.GRATE}
SOLID_CHARS = set(AUTO_CHARS) | set(HALF_CHARS) | set(tiles.SHAPE_CHARS)
SYMMETRIC_SOLIDS = set("#B=_~AC HLVRP^".replace(" ", ""))


class LayoutError(Exception):
    pass


def read_layout(path):
    header, rows, in_rows = {}, [], False
    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.rstrip("\n")
            if in_rows:
                row, _, times = line.rstrip().partition(" x")
                if row:
                    rows.extend([row] * (int(times) if times else 1))
            elif line.strip() == "[rows]":
                in_rows = True
            elif line.strip() and not line.startswith("//"):
                key, _, value = line.partition(":")
                header[key.strip()] = value.strip()
    if not rows:
        raise LayoutError("%s: no rows" % path)
    return header, rows


def mirror_row(row, mode):
    def flip(ch):
        return tiles.MIRROR_CHARS.get(ch, ch)
    body = row if mode == "even" else row[:-1]
    if mode == "odd":
        centre = row[-1]
        if centre in tiles.MIRROR_CHARS:
            raise LayoutError("centre column holds the one-sided mark %r" % centre)
    return row + "".join(flip(c) for c in reversed(body))


def build_grid(header, rows):
    mode = header.get("mirror", "none")
    width = int(header["width"])
    height = int(header["height"])
    top_open = header.get("top", "closed") == "open"
    inner_w = width - 4
    inner_h = height - (3 if top_open else 4)
    if len(rows) != inner_h:
        raise LayoutError("%d rows, expected %d" % (len(rows), inner_h))
    half = inner_w if mode == "none" else (inner_w + 1) // 2
    if mode == "even" and inner_w % 2:
        raise LayoutError("even mirror needs an even interior width")
    if mode == "odd" and inner_w % 2 == 0:
        raise LayoutError("odd mirror needs an odd interior width")
    grid = []
    for r in rows:
        if r.endswith("*"):  # repeat the last mark up to the half width
            r = r[:-1].ljust(half, r[-2] if len(r) > 1 else ".")
        if len(r) > half:
            raise LayoutError("row longer than %d: %r" % (half, r))
        r = r.ljust(half, ".")
        full = r if mode == "none" else mirror_row(r, mode)
        grid.append(list(full))
    # Outer ring (drawn, never collides) and inner wall (collides).
    wall = ["#"] * width
    body = [["#", "#"] + g + ["#", "#"] for g in grid]
    if top_open:
        first = ["#" if c in SOLID_CHARS else "." for c in body[0]]
        first[0:2] = ["#", "#"]
        first[-2:] = ["#", "#"]
        body = [first] + body
    else:
        body = [wall[:], wall[:]] + body
    body += [wall[:], wall[:]]
    assert len(body) == height and all(len(b) == width for b in body)
    return body, half, mode


def full_solid(ch):
    return ch in AUTO_CHARS or (ch in tiles.SHAPE_CHARS and tiles.GID_KIND.get(tiles.SHAPE_CHARS[ch]) == 1)


def make_layers(grid, back_mode):
    h, w = len(grid), len(grid[0])

    def at(x, y):
        if 0 <= x < w and 0 <= y < h:
            return grid[y][x]
        return "#"

    tile = [[0] * w for _ in range(h)]
    for y in range(h):
        for x in range(w):
            ch = grid[y][x]
            if ch in AUTO_CHARS:
                material, table = AUTO_CHARS[ch]
                mask = 0
                for bit, (dx, dy) in ((tiles.TOP, (0, -1)), (tiles.RIGHT, (1, 0)),
                                      (tiles.BOTTOM, (0, 1)), (tiles.LEFT, (-1, 0))):
                    n = at(x + dx, y + dy)
                    if n not in SOLID_CHARS or (n in AUTO_CHARS and n != ch):
                        mask |= bit
                tile[y][x] = table[mask]
            elif ch in HALF_CHARS:
                left, right = at(x - 1, y) == ch, at(x + 1, y) == ch
                end = "mid" if left and right else "left" if right else "right" if left else "single"
                tile[y][x] = HALF_CHARS[ch][end]
            elif ch in tiles.SHAPE_CHARS:
                tile[y][x] = tiles.SHAPE_CHARS[ch]
            elif ch in FRONT_CHARS:
                tile[y][x] = FRONT_CHARS[ch]
            elif ch not in BACK_CHARS and ch not in OBJECT_CHARS and ch != ".":
                raise LayoutError("unknown mark %r at %d,%d" % (ch, x, y))

    has_back = [[False] * w for _ in range(h)]
    for y in range(h):
        for x in range(w):
            ch = grid[y][x]
            if full_solid(ch):
                continue
            if back_mode == "all" or ch in BACK_CHARS:
                has_back[y][x] = True
    if back_mode != "all":
        # Objects, decorations and part-solid shapes take the wall of their surroundings.
        for _ in range(3):
            seed = [row[:] for row in has_back]
            for y in range(h):
                for x in range(w):
                    ch = grid[y][x]
                    if seed[y][x] or ch == "." or full_solid(ch) or ch in BACK_CHARS:
                        continue
                    near = sum(seed[y + dy][x + dx] for dx, dy in ((0, -1), (0, 1), (-1, 0), (1, 0))
                               if 0 <= x + dx < w and 0 <= y + dy < h)
                    if near >= 2:
                        has_back[y][x] = True

    back = [[0] * w for _ in range(h)]
    for y in range(h):
        for x in range(w):
            if not has_back[y][x]:
                continue
            special = BACK_CHARS.get(grid[y][x])
            if special:
                back[y][x] = special
                continue
            mask = 0
            for bit, (dx, dy) in ((tiles.TOP, (0, -1)), (tiles.RIGHT, (1, 0)),
                                  (tiles.BOTTOM, (0, 1)), (tiles.LEFT, (-1, 0))):
                nx, ny = x + dx, y + dy
                if 0 <= nx < w and 0 <= ny < h and not has_back[ny][nx] and not full_solid(grid[ny][nx]):
                    mask |= bit
            back[y][x] = tiles.BACK_AUTO[mask]
    return back, tile


def make_objects(grid, header, half, mode, theme):
    h, w = len(grid), len(grid[0])
    objects = []
    counters = {}
    centre_px = w * tiles.TILE / 2.0
    sets = dict(WEAPON_SETS)
    periods = dict(PERIODS)
    for key, value in header.items():
        if key.startswith("weapons."):
            sets[key.split(".", 1)[1]] = value
        if key.startswith("period."):
            periods[key.split(".", 1)[1]] = int(value)

    def add(prefix, x, y, props=None, exact=False):
        counters[prefix] = counters.get(prefix, 0) + 1
        name = prefix if exact else "%s%d" % (prefix, counters[prefix])
        objects.append((name, x, y, props or []))

    for y in range(h):
        for x in range(w):
            ch = grid[y][x]
            if ch not in OBJECT_CHARS:
                continue
            cx = x * tiles.TILE + 32
            cy = y * tiles.TILE + 32
            bottom = (y + 1) * tiles.TILE
            team = 1 if cx < centre_px else 2
            if ch == "S":
                add("sp_", cx, cy)
            elif ch == "T":
                add("ctf_sp_%d_" % team, cx, cy)
            elif ch == "F":
                add("fp_%d" % team, cx, bottom - 32, exact=True)
                add("fp_b_%d" % team, cx, bottom - 20, [("sprite", tiles.FLAG_BASE_FRAMES[team])], exact=True)
            elif ch.isdigit():
                props = [("weapons", sets[ch])]
                if ch in periods:
                    props.append(("period", str(periods[ch])))
                add("wp_", cx, cy, props)
            elif ch == "*":
                add("ctf_wp_", cx, cy, [("weapons", header.get("ctfweapons", CTF_SET)), ("period", "45")])
            else:
                prefix = {"!": "spritebg", "$": "spritemg", "%": "spritefg"}[ch]
                add(prefix + "_", cx, cy, [("sprite", tiles.DECOR_FRAMES[theme][ch])])
    return objects


def csv_rows(layer):
    lines = [",".join(str(g) for g in row) for row in layer]
    return ",\n".join(lines)


def write_tmx(path, grid, back, tile, objects, theme):
    h, w = len(grid), len(grid[0])
    cols = tiles.COLUMNS
    out = []
    out.append('<?xml version="1.0" encoding="UTF-8"?>')
    out.append('<map version="1.10" tiledversion="1.10.2" orientation="orthogonal" renderorder="right-down" '
               'width="%d" height="%d" tilewidth="64" tileheight="64" infinite="0" nextlayerid="4" '
               'nextobjectid="%d">' % (w, h, len(objects) + 1))
    out.append(' <tileset firstgid="1" name="%s" tilewidth="64" tileheight="64" tilecount="%d" columns="%d">'
               % (theme, tiles.TILECOUNT, cols))
    out.append('  <image source="%s" width="%d" height="%d"/>'
               % (tiles.tileset_file(theme), cols * tiles.TILE, tiles.ROWS * tiles.TILE))
    out.append(' </tileset>')
    for layer_id, (name, data) in enumerate((("tilebg", back), ("tile", tile)), start=1):
        out.append(' <layer id="%d" name="%s" width="%d" height="%d">' % (layer_id, name, w, h))
        out.append('  <data encoding="csv">')
        out.append(csv_rows(data))
        out.append('</data>')
        out.append(' </layer>')
    out.append(' <objectgroup id="3" name="objects">')
    for oid, (name, x, y, props) in enumerate(objects, start=1):
        out.append('  <object id="%d" name=%s x="%d" y="%d">' % (oid, quoteattr(name), x, y))
        if props:
            out.append('   <properties>')
            for key, value in props:
                out.append('    <property name=%s value=%s/>' % (quoteattr(key), quoteattr(value)))
            out.append('   </properties>')
        out.append('   <point/>')
        out.append('  </object>')
    out.append(' </objectgroup>')
    out.append('</map>')
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(out) + "\n")


def generate(layout_path, out_dir):
    header, rows = read_layout(layout_path)
    theme = header["theme"]
    if theme not in tiles.THEMES:
        raise LayoutError("unknown theme %r" % theme)
    grid, half, mode = build_grid(header, rows)
    back, tile = make_layers(grid, header.get("back", "marks"))
    objects = make_objects(grid, header, half, mode, theme)
    path = os.path.join(out_dir, header["file"])
    write_tmx(path, grid, back, tile, objects, theme)
    return path


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--layouts", default=os.path.join(HERE, "layouts"))
    ap.add_argument("--out", default=os.path.join(HERE, "src"))
    ap.add_argument("names", nargs="*", help="layout names (default: all)")
    args = ap.parse_args(argv)
    os.makedirs(args.out, exist_ok=True)
    names = args.names or sorted(n[:-4] for n in os.listdir(args.layouts) if n.endswith(".txt"))
    failed = False
    for name in names:
        try:
            print("wrote", generate(os.path.join(args.layouts, name + ".txt"), args.out))
        except (LayoutError, KeyError) as e:
            print("%s: %s" % (name, e), file=sys.stderr)
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
