"""Sprite-sheet packing and the property-list files that describe the sheets."""
import math
import plistlib

PAD = 2  # points between frames (2, 4 and 8 pixels at the three scales)


def pack(sizes, first=frozenset()):
    """Shelf packing in points. sizes: {name: (w, h)} -> ({name: (x, y)}, (W, H)).

    The frames named in `first` take the top shelves, the others start on a
    shelf below them; such a sheet is then widened until it is no taller than
    wide (the gap below the first shelves costs height)."""
    area = sum((w + PAD) * (h + PAD) for w, h in sizes.values())
    widest = max(w for w, _ in sizes.values()) + 2 * PAD
    W = max(widest, int(math.ceil(math.sqrt(area * 1.08) / 16.0)) * 16)
    while True:
        pos, H, _ = shelves(sizes, first, W)
        if not first or H <= W:
            return pos, (W, H)
        W += 16


def first_rows(sizes, first):
    """Points from the top that the frames named in `first` take."""
    return shelves(sizes, first, pack(sizes, first)[1][0])[2]


def shelves(sizes, first, W):
    pos = {}
    y = PAD
    top = 0
    for group in ([n for n in sizes if n in first], [n for n in sizes if n not in first]):
        names = sorted(group, key=lambda n: (-sizes[n][1], -sizes[n][0], n))
        x, shelf = PAD, 0
        for n in names:
            w, h = sizes[n]
            if x + w + PAD > W:
                x, y, shelf = PAD, y + shelf + PAD, 0
            pos[n] = (x, y)
            x += w + PAD
            shelf = max(shelf, h)
        if names:
            y += shelf + PAD
        if not top:
            top = y
    H = int(math.ceil(y / 4.0)) * 4
    return pos, H, top


def plist_bytes(texture_name, scale, sizes, pos, sheet_size):
    frames = {}
    for n in sorted(sizes):
        w, h = sizes[n]
        x, y = pos[n]
        w, h, x, y = w * scale, h * scale, x * scale, y * scale
        frames[n] = {
            "frame": "{{%d,%d},{%d,%d}}" % (x, y, w, h),
            "offset": "{0,0}",
            "rotated": False,
            "sourceColorRect": "{{0,0},{%d,%d}}" % (w, h),
            "sourceSize": "{%d,%d}" % (w, h),
        }
    W, H = sheet_size
    doc = {
        "frames": frames,
        "metadata": {
            "format": 2,
            "realTextureFileName": texture_name,
            "size": "{%d,%d}" % (W * scale, H * scale),
            "textureFileName": texture_name,
        },
    }
    return plistlib.dumps(doc, fmt=plistlib.FMT_XML, sort_keys=True)
