#!/usr/bin/env python3
"""Checks the tile maps against the conventions the game's map code relies on.

Usage: check_maps.py --assets <asset root>  (or --dir <folder with the .tmx files>)
Prints one line per problem and exits with 1 when any map has a problem.
"""
import argparse
import base64
import gzip
import os
import sys
import xml.etree.ElementTree as ET
import zlib
from collections import deque

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tiles  # noqa: E402

# File -> (title, gravity factor) of every map the game loads.
MULTIPLAYER_MAPS = {
    "1outpost_new.tmx": ("Outpost", 1.0), "2highTower_new.tmx": ("High Tower", 1.0),
    "3subdivision_new.tmx": ("Subdivision", 1.0), "4bottleNeck_new.tmx": ("Bottle Neck", 1.0),
    "5noEscape_new.tmx": ("No Escape", 1.0), "6solong_new.tmx": ("So Long", 1.0),
    "7lunarcy_new.tmx": ("Lunarcy", 0.0), "8icebox_new.tmx": ("Icebox", 1.0),
    "9snowblind_new.tmx": ("Snow Blind", 1.0), "10pyramid_new.tmx": ("Pyramid", 1.0),
    "11catacombs_new.tmx": ("Catacombs", 1.0), "12overseer_new.tmx": ("Overseer", 1.0),
    "13suspension_new.tmx": ("Suspension", 1.0), "14cliffhanger_new.tmx": ("Cliffhanger", 1.0),
    "15crossfire_new.tmx": ("Crossfire", 1.0), "16undermine_new.tmx": ("Undermine", 1.0),
}
SOLO_MAPS = {"training_new.tmx": ("Training", 1.0), "survival_new.tmx": ("Survival", 1.0)}
ALL_MAPS = dict(SOLO_MAPS, **MULTIPLAYER_MAPS)

# Names of the weapon factory; the first group is safe to spawn on a map.
SPAWNABLE = {"fragnade", "machete", "riot", "uzi", "mp5", "ak47", "m16", "magnum", "shotgun",
             "m93ba", "deagle", "smaw", "m14", "phasr", "gdeagle", "flame", "sawgun",
             "healthpack", "boosttank", "gasnade", "emp", "proxynade", "tavor", "minigun",
             "tec9", "rg6", "empnade", "xm8"}
# Known names that must not lie on a map: bare munitions and the team flags.
NOT_SPAWNABLE = {"saw", "rocket", "mortar", "flagB", "flagO"}

PREFIXES = ("sp_", "ctf_sp_1", "ctf_sp_2", "wp_", "ctf_wp_", "spritebg", "spritemg", "spritefg")
EXACT = ("fp_1", "fp_2", "fp_b_1", "fp_b_2")
WORLD_MAX_X, WORLD_MAX_Y = 6000, 5000  # beyond these a soldier loses health
GROUND_REACH = 4  # tiles a spawned soldier may fall
MIN_SPAWNS, MIN_TEAM_SPAWNS, MIN_WEAPONS = 8, 4, 6


class TileMap:
    def __init__(self, path):
        self.path = path
        self.root = ET.parse(path).getroot()
        self.width = int(self.root.get("width", "0"))
        self.height = int(self.root.get("height", "0"))
        self.layers = []  # (name, gids or None, problem)
        for el in self.root.findall("layer"):
            self.layers.append((el.get("name"), el))
        self.groups = self.root.findall("objectgroup")

    def px_height(self):
        return self.height * tiles.TILE


def decode_layer(el, problems, label):
    data = el.find("data")
    if data is None:
        problems.append("%s: layer has no data" % label)
        return None
    enc, comp = data.get("encoding"), data.get("compression")
    text = (data.text or "").strip()
    try:
        if enc == "csv":
            return [int(v) for v in text.replace("\n", "").split(",") if v.strip() != ""]
        if enc == "base64":
            raw = base64.b64decode(text)
            if comp == "zlib":
                raw = zlib.decompress(raw)
            elif comp == "gzip":
                raw = gzip.decompress(raw)
            elif comp:
                problems.append("%s: unsupported compression %r" % (label, comp))
                return None
            return [int.from_bytes(raw[i:i + 4], "little") for i in range(0, len(raw), 4)]
    except (ValueError, zlib.error, OSError) as e:
        problems.append("%s: layer data does not decode (%s)" % (label, e))
        return None
    problems.append("%s: layer data must be csv or base64 (got %r)" % (label, enc))
    return None


class Grid:
    """Solid tiles of the "tile" layer, with the engine's own rules."""

    def __init__(self, gids, width, height):
        self.gids, self.w, self.h = gids, width, height

    def gid(self, col, row):
        return self.gids[row * self.w + col]

    def kind(self, col, row):
        if not (0 <= col < self.w and 0 <= row < self.h):
            return 0
        return tiles.kind_of(self.gid(col, row))

    def tile_of(self, wx, wy):
        """Tile (column, row from top) holding a world point (y up)."""
        return int(wx // tiles.TILE), self.h - 1 - int(wy // tiles.TILE)

    def solid_at(self, wx, wy):
        col, row = self.tile_of(wx, wy)
        k = self.kind(col, row)
        if not k:
            return False
        cx = col * tiles.TILE + 32
        cy = (self.h - 1 - row) * tiles.TILE + 32
        return tiles.point_in_poly(wx - cx, wy - cy, tiles.KIND_POLYS[k])

    def ground_below(self, wx, wy):
        """Distance from the point down to the first solid surface, or None."""
        col, row = self.tile_of(wx, wy)
        local_x = wx - (col * tiles.TILE + 32)
        for r in range(row, min(self.h, row + GROUND_REACH + 2)):
            top = tiles.surface_top(self.kind(col, r), local_x) if self.kind(col, r) else None
            if top is None:
                continue
            surface = (self.h - 1 - r) * tiles.TILE + top
            if surface <= wy:
                return wy - surface
        return None


def world_point(obj, map_px_height):
    """Object position as the game sees it: map points, y up from the map's bottom."""
    x = float(obj.get("x", "0"))
    y = float(obj.get("y", "0"))
    h = float(obj.get("height", "0"))
    return x, map_px_height - y - h


def props_of(obj):
    props = {}
    pe = obj.find("properties")
    if pe is not None:
        for p in pe.findall("property"):
            props[p.get("name")] = p.get("value", p.text or "")
    return props


def check_map(path, assets_root=None):
    name = os.path.basename(path)
    problems = []
    try:
        tm = TileMap(path)
    except (ET.ParseError, OSError, ValueError) as e:
        return ["%s: not a readable TMX file (%s)" % (name, e)]
    root = tm.root
    if root.tag != "map":
        return ["%s: root element is %r, not map" % (name, root.tag)]
    if root.get("orientation") != "orthogonal":
        problems.append("%s: orientation must be orthogonal" % name)
    if root.get("tilewidth") != "64" or root.get("tileheight") != "64":
        problems.append("%s: tiles must be 64 by 64" % name)
    if root.get("infinite", "0") != "0":
        problems.append("%s: infinite maps are not supported" % name)
    w, h = tm.width, tm.height
    if w < 10 or h < 10:
        problems.append("%s: map of %d by %d tiles is too small" % (name, w, h))
        return problems
    # Draw areas are 5 by 5 tiles, counted with rounding: a width of 5n+1 or 5n+2
    # leaves its last columns undrawn.
    for label, n in (("width", w), ("height", h)):
        if n % 5 in (1, 2):
            problems.append("%s: %s %d leaves %d tile rows/columns outside every draw area"
                            % (name, label, n, n % 5))
    if w * tiles.TILE > WORLD_MAX_X or h * tiles.TILE > WORLD_MAX_Y:
        problems.append("%s: %d x %d points exceeds the world bounds %d x %d"
                        % (name, w * tiles.TILE, h * tiles.TILE, WORLD_MAX_X, WORLD_MAX_Y))

    tilesets = root.findall("tileset")
    if len(tilesets) != 1:
        problems.append("%s: expected exactly one tileset, found %d" % (name, len(tilesets)))
    else:
        ts = tilesets[0]
        if ts.get("source"):
            problems.append("%s: the tileset must be embedded, not an external .tsx" % name)
        if ts.get("firstgid") != "1":
            problems.append("%s: tileset firstgid must be 1" % name)
        if ts.get("tilewidth") != "64" or ts.get("tileheight") != "64":
            problems.append("%s: tileset tiles must be 64 by 64" % name)
        if ts.get("spacing", "0") != "0" or ts.get("margin", "0") != "0":
            problems.append("%s: tileset spacing and margin must be 0" % name)
        img = ts.find("image")
        if img is None or not img.get("source"):
            problems.append("%s: tileset has no image" % name)
        else:
            src = img.get("source")
            if "/" in src or "\\" in src:
                problems.append("%s: tileset image %r must be a plain file name" % (name, src))
            if assets_root:
                for folder, scale in (("sd", 1), ("hd", 2), ("hdr", 4)):
                    p = os.path.join(assets_root, folder, os.path.basename(src))
                    if not os.path.isfile(p):
                        problems.append("%s: tileset image %s is missing" % (name, p))
                    else:
                        size = png_size(p)
                        want = (int(img.get("width", "0")) * scale, int(img.get("height", "0")) * scale)
                        if size != want:
                            problems.append("%s: %s is %s, expected %s" % (name, p, size, want))

    names = [n for n, _ in tm.layers]
    if names != ["tilebg", "tile"]:
        problems.append('%s: tile layers must be "tilebg" then "tile" (last), found %s' % (name, names))
    layers = {}
    for lname, el in tm.layers:
        label = "%s layer %s" % (name, lname)
        if el.get("width") != str(w) or el.get("height") != str(h):
            problems.append("%s: size %sx%s differs from the map's %dx%d"
                            % (label, el.get("width"), el.get("height"), w, h))
        gids = decode_layer(el, problems, label)
        if gids is None:
            continue
        if len(gids) != w * h:
            problems.append("%s: %d tiles, expected %d" % (label, len(gids), w * h))
            continue
        layers[lname] = gids
        bad = sorted({g for g in gids if g and (g not in tiles.KNOWN_GIDS)})
        if bad:
            problems.append("%s: unknown or flipped tile GIDs %s" % (label, bad[:12]))
        if lname == "tile":
            back_only = sorted({g for g in gids if g in tiles.BACK_GIDS})
            if back_only:
                problems.append("%s: backdrop tiles %s belong in tilebg" % (label, back_only[:12]))
    if "tile" not in layers:
        return problems
    grid = Grid(layers["tile"], w, h)

    # The playfield must be closed by colliding tiles: the outer ring never collides.
    title, gravity = ALL_MAPS.get(name, (None, 1.0))
    for row in range(1, h - 1):
        for col in (1, w - 2):
            if grid.kind(col, row) != 1:
                problems.append("%s: wall column %d is open at row %d" % (name, col, row))
                break
    for col in range(1, w - 1):
        if grid.kind(col, h - 2) == 0:
            problems.append("%s: floor row %d is open at column %d" % (name, h - 2, col))
            break
    if gravity == 0.0:
        for col in range(1, w - 1):
            if grid.kind(col, 1) != 1:
                problems.append("%s: a zero-gravity map needs a closed ceiling (row 1, column %d)" % (name, col))
                break

    groups = [g for g in tm.groups if g.get("name") == "objects"]
    if len(groups) != 1:
        problems.append('%s: expected one object group "objects", found %d' % (name, len(groups)))
        return problems
    objs = groups[0].findall("object")
    by_prefix = {p: [] for p in PREFIXES}
    exact = {e: [] for e in EXACT}
    for obj in objs:
        oname = obj.get("name", "")
        if oname in exact:
            exact[oname].append(obj)
            continue
        for p in PREFIXES:
            if oname.startswith(p):
                by_prefix[p].append(obj)
                break
        else:
            problems.append("%s: object %r has no known name prefix" % (name, oname))

    mp = name in MULTIPLAYER_MAPS
    need_spawns = MIN_SPAWNS if mp else 1
    if len(by_prefix["sp_"]) < need_spawns:
        problems.append("%s: %d player spawns (sp_), need at least %d" % (name, len(by_prefix["sp_"]), need_spawns))
    if mp:
        for p in ("ctf_sp_1", "ctf_sp_2"):
            if len(by_prefix[p]) < MIN_TEAM_SPAWNS:
                problems.append("%s: %d %s spawns, need at least %d" % (name, len(by_prefix[p]), p, MIN_TEAM_SPAWNS))
        if len(by_prefix["ctf_sp_1"]) != len(by_prefix["ctf_sp_2"]):
            problems.append("%s: the teams have different spawn counts" % name)
        for e in EXACT:
            if len(exact[e]) != 1:
                problems.append("%s: needs exactly one %s object, found %d" % (name, e, len(exact[e])))
        if len(by_prefix["wp_"]) < MIN_WEAPONS:
            problems.append("%s: %d weapon spawns (wp_), need at least %d" % (name, len(by_prefix["wp_"]), MIN_WEAPONS))
    else:
        for e in EXACT:
            if exact[e]:
                problems.append("%s: %s does not belong on this map" % (name, e))

    H = tm.px_height()
    standing = []  # (label, world point) that must be open space above ground
    for p in ("sp_", "ctf_sp_1", "ctf_sp_2", "wp_", "ctf_wp_"):
        standing += [("%s %s" % (p, o.get("name")), world_point(o, H)) for o in by_prefix[p]]
    for e in ("fp_1", "fp_2"):
        standing += [(e, world_point(o, H)) for o in exact[e]]
    for label, (x, y) in standing:
        problems += check_standing(name, grid, label, x, y)
    for e in ("fp_b_1", "fp_b_2"):
        for o in exact[e]:
            x, y = world_point(o, H)
            problems += check_standing(name, grid, e, x, y)
            d = grid.ground_below(x, y)
            if d is not None and d >= 40 - 15:
                problems.append("%s: %s is %.0f above the floor; a standing carrier (body 15 above"
                                " his feet) must come within 40 of it" % (name, e, d))
            if not props_of(o).get("sprite"):
                problems.append('%s: %s needs a "sprite" property' % (name, e))
    for p in ("spritebg", "spritemg", "spritefg"):
        for o in by_prefix[p]:
            if not props_of(o).get("sprite"):
                problems.append('%s: decoration %s needs a "sprite" property' % (name, o.get("name")))
    for p in ("wp_", "ctf_wp_"):
        for o in by_prefix[p]:
            problems += check_weapon_props(name, o)

    # Every place a soldier starts or an item appears lies in one open region.
    points = [pt for _, pt in standing]
    if points:
        problems += check_connected(name, grid, standing)

    if name == "training_new.tmx":
        problems += check_training(name, grid)
    if name == "survival_new.tmx":
        problems += check_survival(name, grid)
    return problems


def check_standing(name, grid, label, x, y):
    out = []
    if not (0 < x < grid.w * tiles.TILE and 0 < y < grid.h * tiles.TILE):
        return ["%s: %s at (%.0f, %.0f) lies outside the map" % (name, label, x, y)]
    col, row = grid.tile_of(x, y)
    if not (0 < col < grid.w - 1 and 0 < row < grid.h - 1):
        return ["%s: %s at (%.0f, %.0f) lies on the outer ring" % (name, label, x, y)]
    if grid.kind(col, row) or grid.solid_at(x, y):
        out.append("%s: %s at (%.0f, %.0f) is inside a solid tile (%d,%d)" % (name, label, x, y, col, row))
    elif grid.kind(col, row - 1):
        out.append("%s: %s at (%.0f, %.0f) has no head room (tile %d,%d above is solid)"
                   % (name, label, x, y, col, row - 1))
    d = grid.ground_below(x, y)
    if d is None:
        out.append("%s: %s at (%.0f, %.0f) has no ground within %d tiles below"
                   % (name, label, x, y, GROUND_REACH))
    return out


def check_weapon_props(name, obj):
    props = props_of(obj)
    out = []
    listed = props.get("weapons", props.get("weapon"))
    if not listed:
        out.append("%s: %s names no weapons (a random pick could be a flag or a bare saw blade)"
                   % (name, obj.get("name")))
    else:
        for w in [s for s in listed.split(",")]:
            if w in NOT_SPAWNABLE:
                out.append("%s: %s lists %r, which must not spawn on a map" % (name, obj.get("name"), w))
            elif w not in SPAWNABLE:
                out.append("%s: %s lists unknown weapon %r" % (name, obj.get("name"), w))
    if "period" in props:
        try:
            ok = float(props["period"]) > 0
        except ValueError:
            ok = False
        if not ok:
            out.append("%s: %s has period %r; it must be a number above 0" % (name, obj.get("name"), props["period"]))
    return out


def check_connected(name, grid, standing):
    open_tile = [[grid.kind(c, r) == 0 for c in range(grid.w)] for r in range(grid.h)]
    comp = [[-1] * grid.w for _ in range(grid.h)]
    sizes = []
    for r0 in range(grid.h):
        for c0 in range(grid.w):
            if not open_tile[r0][c0] or comp[r0][c0] >= 0:
                continue
            idx = len(sizes)
            comp[r0][c0] = idx
            q, n = deque([(c0, r0)]), 0
            while q:
                c, r = q.popleft()
                n += 1
                for dc, dr in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    cc, rr = c + dc, r + dr
                    if 0 <= cc < grid.w and 0 <= rr < grid.h and open_tile[rr][cc] and comp[rr][cc] < 0:
                        comp[rr][cc] = idx
                        q.append((cc, rr))
            sizes.append(n)
    seen = {}
    for label, (x, y) in standing:
        c, r = grid.tile_of(x, y)
        if 0 <= c < grid.w and 0 <= r < grid.h and comp[r][c] >= 0:
            seen.setdefault(comp[r][c], []).append(label)
    if len(seen) > 1:
        main = max(seen, key=lambda k: len(seen[k]))
        cut = [l for k, ls in seen.items() if k != main for l in ls]
        return ["%s: cut off from the rest of the map: %s" % (name, ", ".join(cut[:6]))]
    return []


def check_training(name, grid):
    out = []
    # The lesson puts the cadet at (520, 600), the sergeant at (900, 600), and keeps
    # the cadet between x 150 and 1750; drones appear up to 500 above him.
    for x, y in ((520, 600), (900, 600)):
        if grid.solid_at(x, y) or grid.kind(*grid.tile_of(x, y)):
            out.append("%s: lesson start (%d, %d) is inside a solid tile" % (name, x, y))
        d = grid.ground_below(x, y)
        if d is None or d > 40:
            out.append("%s: lesson start (%d, %d) is not on the floor (drop %s)" % (name, x, y, d))
    for x in range(150, 1751, 32):
        if grid.solid_at(x, 600):
            out.append("%s: the lesson floor is blocked at x %d" % (name, x))
            break
    for x, y in ((520, 800), (370, 800), (670, 800), (570, 1100)):
        if grid.solid_at(x, y):
            out.append("%s: drones need open space at (%d, %d)" % (name, x, y))
    return out


def check_survival(name, grid):
    out = []
    if grid.w * tiles.TILE < 3190:
        out.append("%s: the survival field needs x up to 3090" % name)
    for x in range(250, 2751, 16):
        if grid.solid_at(x, 1800):
            out.append("%s: drones spawn at y 1800 but x %d is solid" % (name, x))
            break
    for x, y in ((1500, 1200), (1500, 1300)):
        if grid.solid_at(x, y):
            out.append("%s: (%d, %d) must be open (sergeant start, grenade drop)" % (name, x, y))
    if grid.ground_below(1500, 1200) is None and grid.ground_below(1500, 1300) is None:
        pass  # they may fall further than a few tiles; only blocking matters
    return out


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--assets", help="asset root: maps in it, tilesets in sd/hd/hdr")
    ap.add_argument("--dir", help="folder with the .tmx files (tileset images not checked)")
    args = ap.parse_args(argv)
    folder = args.assets or args.dir
    if not folder:
        ap.error("give --assets or --dir")
    problems = []
    for fname in sorted(ALL_MAPS):
        path = os.path.join(folder, fname)
        if not os.path.isfile(path):
            problems.append("%s: missing" % path)
            continue
        problems += check_map(path, args.assets)
    for p in problems:
        print("map check: " + p, file=sys.stderr)
    if problems:
        print("map check: %d problem(s) in the tile maps" % len(problems), file=sys.stderr)
        return 1
    print("map check: %d maps ok" % len(ALL_MAPS))
    return 0


if __name__ == "__main__":
    sys.exit(main())
