#!/usr/bin/env python3
"""Build step of the maps: copies the TMX sources to the asset root, paints the
tilesets into sd/hd/hdr and writes asset_manifest_maps.txt listing every file.
With --no-tilesets the tilesets are left to make_tilesets.py (no map edit
changes them), the manifest still lists them.
"""
import argparse
import os
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import check_maps  # noqa: E402
import make_tilesets  # noqa: E402

MANIFEST = "asset_manifest_maps.txt"


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--out", required=True, help="asset root")
    ap.add_argument("--src", default=os.path.join(HERE, "src"), help="folder of the TMX sources")
    ap.add_argument("--no-tilesets", action="store_true", help="copy the maps and write the manifest only")
    args = ap.parse_args(argv)
    os.makedirs(args.out, exist_ok=True)
    produced = []
    for name in sorted(check_maps.ALL_MAPS):
        src = os.path.join(args.src, name)
        if not os.path.isfile(src):
            print("maps: source %s is missing" % src, file=sys.stderr)
            return 1
        dst = os.path.join(args.out, name)
        shutil.copyfile(src, dst)
        produced.append(name)
    if not args.no_tilesets and make_tilesets.main(["--out", args.out]) != 0:
        return 1
    for path in make_tilesets.tileset_paths(args.out):
        produced.append(os.path.relpath(path, args.out).replace(os.sep, "/"))
    with open(os.path.join(args.out, MANIFEST), "w", encoding="utf-8", newline="\n") as f:
        for rel in sorted(produced):
            f.write(rel + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
