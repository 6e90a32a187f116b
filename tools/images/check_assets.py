#!/usr/bin/env python3
"""Checks generated image assets: every manifest name resolves at every scale,
sheet rectangles lie inside their textures without overlapping, rectangles
scale exactly with the resource folder, particle descriptions are complete.

Usage: check_assets.py --assets <asset root>   (exit status 1 on any fault)
"""
import argparse
import os
import plistlib
import re
import sys

try:
    import PIL  # noqa: F401
except ImportError:
    if os.path.exists("/usr/bin/python3") and os.path.realpath(sys.executable) != "/usr/bin/python3":
        os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
    raise
from PIL import Image

SCALES = (("sd", 1), ("hd", 2), ("hdr", 4))
PARTICLE_KEYS = ("maxParticles", "duration", "emitterType", "angle", "angleVariance", "speed", "speedVariance",
                 "gravityx", "gravityy", "particleLifespan", "particleLifespanVariance", "startParticleSize",
                 "startParticleSizeVariance", "finishParticleSize", "startColorRed", "startColorGreen",
                 "startColorBlue", "startColorAlpha", "finishColorRed", "finishColorGreen", "finishColorBlue",
                 "finishColorAlpha", "rotationStart", "rotationEnd", "sourcePositionVariancex",
                 "sourcePositionVariancey", "radialAcceleration", "tangentialAcceleration", "maxRadius", "minRadius",
                 "rotatePerSecond", "blendFuncSource", "blendFuncDestination", "textureFileName")


def nums(s):
    return [int(v) for v in re.findall(r"-?\d+", s)]


def check(root):
    faults = []
    with open(os.path.join(root, "asset_manifest_images.txt")) as f:
        manifest = [l.strip() for l in f if l.strip()]
    sheets = {}
    for folder, s in SCALES:
        for entry in manifest:
            if ":" in entry:
                continue
            if not (os.path.exists(os.path.join(root, folder, entry)) or os.path.exists(os.path.join(root, entry))):
                faults.append("%s: %s missing" % (folder, entry))
        for entry in manifest:
            if not entry.endswith("Texture.plist"):
                continue
            path = os.path.join(root, folder, entry)
            with open(path, "rb") as f:
                doc = plistlib.load(f)
            tex = Image.open(os.path.join(root, folder, doc["metadata"]["textureFileName"]))
            if tuple(nums(doc["metadata"]["size"])) != tex.size:
                faults.append("%s/%s: metadata size %s, texture %s" % (folder, entry, doc["metadata"]["size"], tex.size))
            rects = {n: nums(fr["frame"]) for n, fr in doc["frames"].items()}
            for n, (x, y, w, h) in rects.items():
                if x < 0 or y < 0 or w <= 0 or h <= 0 or x + w > tex.size[0] or y + h > tex.size[1]:
                    faults.append("%s/%s: %s outside the texture" % (folder, entry, n))
            order = sorted(rects.items(), key=lambda kv: kv[1][1])
            for i, (n, (x, y, w, h)) in enumerate(order):
                for m, (x2, y2, w2, h2) in order[i + 1:]:
                    if y2 >= y + h:
                        break
                    if x < x2 + w2 and x2 < x + w:
                        faults.append("%s/%s: %s overlaps %s" % (folder, entry, n, m))
            sheets.setdefault(entry, {})[s] = rects
    for entry, by_scale in sheets.items():
        base = by_scale.get(1, {})
        for s, rects in by_scale.items():
            if set(rects) != set(base):
                faults.append("%s: frame names differ between scales" % entry)
                continue
            for n, r in rects.items():
                if [v * s for v in base[n]] != r:
                    faults.append("%s: %s at x%d is not the sd rectangle scaled" % (entry, n, s))
    for entry in manifest:
        if ":" in entry:
            sheet, frame = entry.split(":", 1)
            if frame not in sheets.get(sheet, {}).get(1, {}):
                faults.append("%s: frame %s missing" % (sheet, frame))
        elif entry.endswith(".plist") and not entry.endswith("Texture.plist"):
            with open(os.path.join(root, entry), "rb") as f:
                doc = plistlib.load(f)
            for k in PARTICLE_KEYS:
                if k not in doc:
                    faults.append("%s: key %s missing" % (entry, k))
            tex = doc.get("textureFileName", "")
            if not all(os.path.exists(os.path.join(root, folder, tex)) for folder, _ in SCALES):
                faults.append("%s: texture %s missing" % (entry, tex))
    return faults


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--assets", required=True)
    args = ap.parse_args(argv)
    faults = check(args.assets)
    for f in faults:
        print(f)
    print("%d faults" % len(faults))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
