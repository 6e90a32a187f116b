#!/usr/bin/env python3
"""Generates every image asset of the game: the two sprite sheets, the plain
pictures, the bitmap-font atlases and the particle descriptions, at the three
resource scales (sd x1, hd x2, hdr x4), plus a manifest of every promised name.

Usage: gen_images.py --out <asset root> [--jobs N] [--part all|art|minimaps]

The minimaps are drawn from the committed tile maps, so they are a part of
their own ("minimaps"); "art" is everything else, which no map edit changes.
"""
import argparse
import io
import os
import sys

sys.dont_write_bytecode = True  # keep the source folder clean
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

try:
    import PIL  # noqa: F401
except ImportError:  # a private interpreter first on PATH may lack the Debian PIL
    if os.path.exists("/usr/bin/python3") and os.path.realpath(sys.executable) != "/usr/bin/python3":
        os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
    raise

import multiprocessing

from PIL import Image

import registry as R
import sheet
from draw import Canvas, SS, reduce_to

SCALES = (("sd", 1), ("hd", 2), ("hdr", 4))


def load_art():
    # importing registers the frames and images
    import avatar  # noqa: F401
    import weapons  # noqa: F401
    import ui  # noqa: F401
    import effects  # noqa: F401
    import scenes  # noqa: F401
    import fonts  # noqa: F401


def scaled(master, ss):
    """Master picture at `ss` px/pt -> {scale: picture} for 1, 2 and 4."""
    out = {}
    im = master
    cur = ss
    for s in (4, 2, 1):
        if cur != s:
            im = reduce_to(im, cur // s)
            cur = s
        out[s] = im
    return out


def render_frame(task):
    sheet_name, name = task
    w, h, fn = R.frames[sheet_name][name]
    c = Canvas(w, h)
    fn(c)
    return task, scaled(c.img, SS)


def render_file(name):
    w, h, fn, ss = R.files[name]
    c = Canvas(w, h, ss)
    fn(c)
    return name, scaled(c.img, ss)


def png_bytes(im):
    buf = io.BytesIO()
    im.save(buf, "PNG", optimize=False, compress_level=6)
    return buf.getvalue()


def encode(job):
    path, im = job
    return path, png_bytes(im)


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


def families(names):
    """Group numbered names: [(label, count)], e.g. ("hair1.png .. hair40.png", 40)."""
    import re
    groups = {}
    for n in names:
        m = re.match(r"^(.*?)(\d+)(\.\w+)$", n)
        key = (m.group(1), m.group(3)) if m else (n, None)
        groups.setdefault(key, []).append(int(m.group(2)) if m else None)
    out = []
    for (stem, ext), nums in sorted(groups.items(), key=lambda kv: kv[0][0].lower()):
        if ext is None or len(nums) == 1:
            for k in nums:
                out.append((stem if ext is None else "%s%d%s" % (stem, k, ext), 1))
            continue
        nums.sort()
        if nums == list(range(nums[0], nums[-1] + 1)):
            out.append(("%s%d%s .. %s%d%s" % (stem, nums[0], ext, stem, nums[-1], ext), len(nums)))
        else:
            out += [("%s%d%s" % (stem, k, ext), 1) for k in nums]
    return out


def frame_list():
    import fonts
    import particles
    lines = ["# Every image name the generator writes (see gen_images.py). Regenerate with",
             "#   gen_images.py --frame-list tools/images/frame_names.txt", ""]
    for s in R.SHEETS:
        names = sorted(R.frames[s])
        lines.append("[%s.plist / %s.png] %d frames" % (s, s, len(names)))
        lines += ["  %-44s %d" % f for f in families(names)]
        lines.append("")
    files = sorted(R.files) + sorted(fonts.ATLASES) + sorted(particles.TEXTURES)
    lines.append("[images in sd/, hd/, hdr/] %d files" % len(files))
    lines += ["  %s" % n for n in files]
    lines.append("")
    lines.append("[particle descriptions in the asset root]")
    lines += ["  %s" % n for n in sorted(particles.descriptions())]
    return "\n".join(lines) + "\n"


def is_minimap(name):
    return name.startswith("minimap")


def write_files(out, names, jobs):
    """Draws and writes the named plain images at every scale."""
    ctx = multiprocessing.get_context("fork")
    with ctx.Pool(max(1, min(jobs, len(names)))) as pool:
        rendered = dict(pool.imap_unordered(render_file, names))
        encode_jobs = [(os.path.join(out, folder, name), rendered[name][s])
                       for name in names for folder, s in SCALES]
        for path, data in pool.imap_unordered(encode, encode_jobs):
            write(path, data)
    return 0


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--out", help="asset root")
    ap.add_argument("--jobs", type=int, default=min(12, os.cpu_count() or 1))
    ap.add_argument("--frame-list", help="write the readable list of every name to this file and stop")
    ap.add_argument("--part", choices=("all", "art", "minimaps"), default="all",
                    help="the minimaps only, everything else only, or both")
    args = ap.parse_args(argv)

    load_art()
    import particles
    import fonts
    if args.frame_list:
        with open(args.frame_list, "w") as f:
            f.write(frame_list())
        return 0
    if not args.out:
        ap.error("--out is required")
    out = os.path.abspath(args.out)

    if args.part == "minimaps":
        return write_files(out, sorted(n for n in R.files if is_minimap(n)), args.jobs)
    wanted = sorted(n for n in R.files if args.part == "all" or not is_minimap(n))

    ctx = multiprocessing.get_context("fork")
    tasks = [(s, n) for s in R.SHEETS for n in sorted(R.frames[s])]
    # biggest first keeps the pool busy to the end
    tasks.sort(key=lambda t: -(R.frames[t[0]][t[1]][0] * R.frames[t[0]][t[1]][1]))
    file_names = sorted(wanted, key=lambda n: -(R.files[n][0] * R.files[n][1]))
    with ctx.Pool(args.jobs) as pool:
        frame_res = dict(pool.imap_unordered(render_frame, tasks, chunksize=4))
        file_res = dict(pool.imap_unordered(render_file, file_names))

        encode_jobs = []
        manifest = []
        for sheet_name in R.SHEETS:
            names = R.frames[sheet_name]
            sizes = {n: (names[n][0], names[n][1]) for n in names}
            unknown = sorted(R.EVERY_MATCH[sheet_name] - set(names))
            if unknown:
                raise SystemExit("%s: no frames %s to pack first" % (sheet_name, ", ".join(unknown)))
            pos, (W, H) = sheet.pack(sizes, R.EVERY_MATCH[sheet_name])
            # The renderer keeps a quarter of a big sheet's rows when that
            # holds everything drawn and two rows more (at sd, the tightest).
            if R.EVERY_MATCH[sheet_name] and (sheet.first_rows(sizes, R.EVERY_MATCH[sheet_name]) + 2) * 4 > H:
                raise SystemExit("%s: the frames every match draws reach below a quarter" % sheet_name)
            tex = sheet_name + ".png"
            for folder, s in SCALES:
                atlas = Image.new("RGBA", (W * s, H * s), (0, 0, 0, 0))
                for n in sizes:
                    x, y = pos[n]
                    atlas.paste(frame_res[(sheet_name, n)][s], (x * s, y * s))
                encode_jobs.append((os.path.join(out, folder, tex), atlas))
                write(os.path.join(out, folder, sheet_name + ".plist"),
                      sheet.plist_bytes(tex, s, sizes, pos, (W, H)))
            manifest += [sheet_name + ".plist", tex]
            manifest += ["%s.plist:%s" % (sheet_name, n) for n in sorted(names)]

        for name in wanted:
            for folder, s in SCALES:
                encode_jobs.append((os.path.join(out, folder, name), file_res[name][s]))
        # The manifest promises every image, the minimaps included.
        manifest += list(R.files)

        for name, fn in sorted(fonts.ATLASES.items()):
            for folder, s in SCALES:
                encode_jobs.append((os.path.join(out, folder, name), fn(s)))
            manifest.append(name)

        # particle textures: per scale like every image, plus a copy beside the
        # descriptions for loaders that resolve textures relative to the plist
        for name, fn in sorted(particles.TEXTURES.items()):
            ims = scaled(fn(), SS)
            for folder, s in SCALES:
                encode_jobs.append((os.path.join(out, folder, name), ims[s]))
            encode_jobs.append((os.path.join(out, name), ims[4]))
            manifest.append(name)

        encode_jobs.sort(key=lambda j: -(j[1].size[0] * j[1].size[1]))
        for path, data in pool.imap_unordered(encode, encode_jobs):
            write(path, data)

    for name, data in sorted(particles.descriptions().items()):
        write(os.path.join(out, name), data)
        manifest.append(name)

    manifest = sorted(set(manifest))
    write(os.path.join(out, "asset_manifest_images.txt"), ("\n".join(manifest) + "\n").encode())
    return 0


if __name__ == "__main__":
    sys.exit(main())
