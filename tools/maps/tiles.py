"""Shared tile tables of the map tools: collision kinds, tileset layout, themes.

The engine decides collision from the tile GID alone, so the tileset art must
draw every GID as the polygon of its kind. Everything that needs to agree on
that (tileset painter, map generator, checker, overview renderer) reads it here.
"""

TILE = 64  # points per tile side
COLUMNS = 16  # tiles per tileset row
ROWS = 12
TILECOUNT = COLUMNS * ROWS  # GIDs 1..192 (firstgid 1), all below the 200 limit
GID_LIMIT = 200

# Collision kind -> GIDs, as the map manager fixes them.
KIND_GIDS = {
    1: [22, 44, 51, 52, 60, 69, 73, 77, 78, 91, 92, 93, 106, 107, 108, 119, 120, 121, 122,
        128, 129, 130, 131, 132, 133, 134, 135, 136, 145, 146, 147, 148, 149, 150, 151, 152,
        161, 162],
    4: [46, 90], 5: [31, 89], 6: [58], 7: [59], 8: [21], 9: [20, 68], 10: [25], 11: [26],
    12: [28, 50, 56, 75], 13: [27, 49, 55, 74], 14: [45, 48, 54, 88], 15: [43, 47, 53, 87],
    18: [66, 67, 111, 138],
    19: [23, 24, 32, 33, 34, 35, 37, 38, 39, 40, 41, 42, 57, 85, 98, 105, 109, 137],
    20: [61, 62, 63, 112, 139], 21: [80, 81, 82, 110, 140],
    24: [64, 97, 157], 25: [65, 96, 158], 26: [79, 154], 27: [30, 156], 28: [76, 153],
    29: [29, 155], 30: [101, 114, 124, 126, 141], 31: [102, 116, 125, 127, 144],
    32: [36, 86, 123], 33: [100, 159], 34: [99, 160], 35: [94, 115, 143], 36: [95, 113, 142],
    37: [103, 117], 38: [104, 118], 39: [83], 40: [84],
}

GID_KIND = {gid: kind for kind, gids in KIND_GIDS.items() for gid in gids}

# Kinds whose neighbours may skip their own shape (all full-edged on four sides).
BOUNDARY_KINDS = {1, 14, 15, 16, 17, 32}

# Polygon of each kind, points relative to the tile centre, y up.
KIND_POLYS = {
    1: [(-32, -32), (-32, 32), (32, 32), (32, -32)],
    4: [(-32, -32), (-32, 0), (0, 0), (0, -32)],
    5: [(0, -32), (0, 0), (32, 0), (32, -32)],
    6: [(-32, 32), (32, 32), (32, -32)],
    7: [(-32, -32), (-32, 32), (32, 32)],
    8: [(-32, 32), (32, -32), (-32, -32)],
    9: [(-32, -32), (32, 32), (32, -32)],
    10: [(0, 32), (32, 32), (32, 0)],
    11: [(-32, 0), (-32, 32), (0, 32)],
    12: [(-32, -32), (-32, 0), (0, -32)],
    13: [(0, -32), (32, 0), (32, -32)],
    14: [(-32, -32), (-32, 32), (0, 32), (32, 0), (32, -32)],
    15: [(-32, -32), (-32, 0), (0, 32), (32, 32), (32, -32)],
    18: [(-32, 0), (-32, 32), (32, 32), (32, 0)],
    19: [(-32, -32), (-32, 0), (32, 0), (32, -32)],
    20: [(0, -32), (0, 32), (32, 32), (32, -32)],
    21: [(-32, -32), (-32, 32), (0, 32), (0, -32)],
    24: [(-32, 32), (32, 32), (32, 0)],
    25: [(-32, 0), (-32, 32), (32, 32)],
    26: [(-32, -32), (-32, 32), (0, 32)],
    27: [(-32, -32), (-32, 32), (0, -32)],
    28: [(0, 32), (32, 32), (32, -32)],
    29: [(0, -32), (32, 32), (32, -32)],
    30: [(-32, -32), (-32, 0), (32, -32)],
    31: [(-32, -32), (32, 0), (32, -32)],
    32: [(-32, -32), (-32, 0), (-16, 32), (16, 32), (32, 0), (32, -32)],
    33: [(-32, 32), (32, 0), (32, -32), (-32, -32)],
    34: [(-32, -32), (-32, 0), (32, 32), (32, -32)],
    35: [(-32, 0), (-32, 32), (32, 32), (32, -32)],
    36: [(-32, -32), (-32, 32), (32, 32), (32, 0)],
    37: [(-32, -32), (-32, 32), (0, 32), (32, -32)],
    38: [(-32, -32), (0, 32), (32, 32), (32, -32)],
    39: [(-32, -32), (-32, 32), (32, 32), (0, -32)],
    40: [(-32, 0), (-32, 32), (32, 32), (32, -32)],
}

# Exposed-side bits of the autotiled blocks.
TOP, RIGHT, BOTTOM, LEFT = 1, 2, 4, 8

# Full blocks, picked by the sides that face open space (index = bit mask).
GROUND_AUTO = [128, 129, 130, 131, 132, 133, 134, 135, 136, 145, 146, 147, 148, 149, 150, 151]
BLOCK_AUTO = [22, 44, 51, 52, 60, 69, 73, 77, 78, 91, 92, 93, 106, 107, 108, 119]
# Background wall (no kind), picked by the sides that face open sky.
BACK_AUTO = list(range(1, 17))

# Half-height floors, picked by their horizontal neighbours.
PLATFORM = {"single": 23, "left": 24, "mid": 32, "right": 33}
LEDGE = {"single": 34, "left": 35, "mid": 37, "right": 38}
GRATE = {"single": 39, "left": 40, "mid": 41, "right": 42}

# Tiles that are not solid: backdrops for "tilebg" and decorations for "tile".
BACK_DECOR = {17: "window", 18: "pipe_h", 19: "pipe_v", 70: "truss", 71: "column",
              72: "lamp", 163: "panel", 164: "grate", 165: "sign"}
FRONT_DECOR = {166: "railing", 167: "hanging"}


def _style_table():
    """GID -> (kind, style, variant): how the tileset draws it."""
    table = {}
    for mask, gid in enumerate(GROUND_AUTO):
        table[gid] = (1, "ground", mask)
    for mask, gid in enumerate(BLOCK_AUTO):
        table[gid] = (1, "block", mask)
    for gid, name in ((120, "crate"), (121, "hazard"), (122, "light"), (152, "vent"),
                      (161, "reinforced"), (162, "pillar")):
        table[gid] = (1, name, 0)
    for group, style in ((PLATFORM, "platform"), (LEDGE, "ledge"), (GRATE, "grate")):
        for end, gid in group.items():
            table[gid] = (19, style, end)
    # Every other GID with a kind: ground material for slopes and cut shapes,
    # the first GID of a kind integrated in ground, later ones fully outlined.
    for kind, gids in KIND_GIDS.items():
        for index, gid in enumerate(gids):
            if gid in table:
                continue
            if kind in (18, 19, 20, 21, 4, 5):
                table[gid] = (kind, "block" if index % 2 else "ground", "outlined")
            else:
                table[gid] = (kind, "ground", "inset" if index == 0 else "outlined")
    for mask, gid in enumerate(BACK_AUTO):
        table[gid] = (0, "back", mask)
    for gid, name in BACK_DECOR.items():
        table[gid] = (0, name, 0)
    for gid, name in FRONT_DECOR.items():
        table[gid] = (0, name, 0)
    return table


STYLE = _style_table()
KNOWN_GIDS = set(STYLE)
BACK_GIDS = set(BACK_AUTO) | set(BACK_DECOR)
FRONT_DECOR_GIDS = set(FRONT_DECOR)

# Layout characters of the generator -> GID (solid shapes that need no autotiling).
SHAPE_CHARS = {
    "/": 20, "\\": 21, "p": 58, "q": 59,
    "a": 102, "b": 99, "d": 100, "c": 101,
    "u": 90, "v": 89, "m": 45, "n": 43,
    "[": 81, "]": 62, "(": 28, ")": 27, "{": 26, "}": 25,
    "h": 64, "g": 65, "f": 95, "i": 94,
    "x": 30, "X": 103, "k": 29, "K": 104,
    "A": 36, "^": 67,
    "C": 120, "H": 121, "L": 122, "V": 152, "R": 161, "P": 162,
}
MIRROR_CHARS = {"/": "\\", "p": "q", "a": "c", "b": "d", "u": "v", "m": "n", "[": "]",
                "(": ")", "{": "}", "f": "i", "g": "h", "x": "k", "X": "K"}
MIRROR_CHARS.update({v: k for k, v in list(MIRROR_CHARS.items())})

THEMES = {
    # outline, ground fill, ground cap, block fill, block light, block dark,
    # back fill, back dark, accent, glass
    "metal": dict(outline=(28, 32, 42), ground=(96, 104, 118), cap=(160, 170, 182),
                  block=(74, 92, 116), light=(118, 138, 162), dark=(50, 62, 80),
                  back=(52, 60, 72), backdark=(40, 46, 56), accent=(236, 184, 40),
                  glass=(120, 190, 230), speck=(80, 88, 100)),
    "ice": dict(outline=(36, 62, 96), ground=(112, 132, 160), cap=(240, 248, 255),
                block=(150, 206, 236), light=(226, 246, 255), dark=(104, 160, 200),
                back=(88, 120, 150), backdark=(70, 98, 126), accent=(250, 250, 255),
                glass=(190, 230, 255), speck=(96, 114, 140)),
    "sand": dict(outline=(92, 60, 28), ground=(222, 186, 120), cap=(244, 214, 156),
                 block=(198, 156, 96), light=(226, 190, 130), dark=(160, 118, 66),
                 back=(150, 112, 70), backdark=(124, 90, 54), accent=(60, 130, 150),
                 glass=(255, 200, 90), speck=(196, 160, 100)),
    "stone": dict(outline=(38, 32, 28), ground=(122, 98, 76), cap=(92, 156, 62),
                  block=(132, 130, 126), light=(170, 168, 162), dark=(96, 94, 90),
                  back=(78, 72, 68), backdark=(62, 57, 54), accent=(210, 120, 40),
                  glass=(255, 180, 80), speck=(100, 80, 62)),
    "moon": dict(outline=(36, 40, 50), ground=(150, 150, 156), cap=(198, 198, 204),
                 block=(204, 212, 222), light=(236, 240, 246), dark=(150, 160, 174),
                 back=(70, 76, 90), backdark=(56, 60, 72), accent=(40, 190, 190),
                 glass=(90, 200, 230), speck=(128, 128, 134)),
}

# Decoration sprite frames per theme for the layout marks "!" (behind), "$" (at
# map depth) and "%" (in front). The frames live in the game's sprite sheets.
DECOR_FRAMES = {
    "metal": {"!": "decoLamp", "$": "decoBarrel", "%": "decoBarrel"},
    "ice": {"!": "decoLamp", "$": "decoRock", "%": "decoRock"},
    "sand": {"!": "decoTorch", "$": "decoRock", "%": "decoPlant"},
    "stone": {"!": "decoTorch", "$": "decoRock", "%": "decoPlant"},
    "moon": {"!": "decoLamp", "$": "decoBarrel", "%": "decoRock"},
}
FLAG_BASE_FRAMES = {1: "flagBaseBlue", 2: "flagBaseOrange"}


def tileset_file(theme):
    return "tileset_%s.png" % theme


def kind_of(gid):
    """Collision kind of a GID as the engine sees it (0 = not solid)."""
    if gid <= 0 or gid >= GID_LIMIT:
        return 0
    return GID_KIND.get(gid, 0)


def point_in_poly(px, py, poly):
    """Point inside (or on) a convex clockwise polygon; coordinates as in KIND_POLYS."""
    sign = 0
    n = len(poly)
    for i in range(n):
        x1, y1 = poly[i]
        x2, y2 = poly[(i + 1) % n]
        cross = (x2 - x1) * (py - y1) - (y2 - y1) * (px - x1)
        if cross == 0:
            continue
        s = 1 if cross > 0 else -1
        if sign == 0:
            sign = s
        elif s != sign:
            return False
    return True


def surface_top(kind, local_x):
    """Height (points above the tile's bottom, 0..64) of a kind's upper surface at
    local_x (-32..32), or None where the column holds no solid."""
    poly = KIND_POLYS.get(kind)
    if not poly:
        return None
    best = None
    n = len(poly)
    for i in range(n):
        x1, y1 = poly[i]
        x2, y2 = poly[(i + 1) % n]
        if x1 == x2:
            continue
        lo, hi = min(x1, x2), max(x1, x2)
        if lo <= local_x <= hi:
            y = y1 + (y2 - y1) * (local_x - x1) / (x2 - x1)
            best = y if best is None else max(best, y)
    return None if best is None else best + 32
