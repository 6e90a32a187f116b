#!/usr/bin/env python3
"""Runs an asset generator once per version of its files and shares the result.

Usage: asset_cache.py --part NAME --cache DIR --out ASSET_ROOT --base DIR
                      --key FILE... -- STEP [--then STEP ...]

The key is a hash of the part's name, the steps and every --key file (names
taken relative to --base, so two checkouts of the same sources agree). The
steps run once per key, writing into a fresh folder that stands for "{out}" in
their arguments; the folder then becomes the cache entry <cache>/<part>-<key>.
Every build tree copies the entry's files into its asset root, so a second
tree (run, test, bench) never generates them again. Files the part wrote into
the asset root under an earlier key and no longer writes are removed.

A lock per entry keeps two builds from generating the same key at once; the
newest few entries of a part are kept.
"""
import argparse
import fcntl
import hashlib
import os
import shutil
import subprocess
import sys
import tempfile

KEEP_ENTRIES = 4
COMPLETE = ".complete"


def parse(argv):
    if "--" not in argv:
        raise SystemExit("asset_cache.py: no generator steps after --")
    split = argv.index("--")
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--part", required=True)
    ap.add_argument("--cache", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--base", required=True, help="folder the key files are named from")
    ap.add_argument("--key", nargs="+", default=[], help="the generator's files")
    args = ap.parse_args(argv[:split])
    steps, step = [], []
    for word in argv[split + 1:]:
        if word == "--then":
            if step:
                steps.append(step)
            step = []
        else:
            step.append(word)
    if step:
        steps.append(step)
    if not steps:
        raise SystemExit("asset_cache.py: no generator steps after --")
    return args, steps


def key_of(args, steps):
    base = os.path.abspath(args.base)
    h = hashlib.sha256()
    h.update(args.part.encode() + b"\0")
    for step in steps:
        # The sources' own folder differs between checkouts; it is not part of the key.
        h.update("\x1f".join(w.replace(base, "<base>") for w in step).encode() + b"\0")
    for path in sorted(set(os.path.abspath(p) for p in args.key)):
        h.update(os.path.relpath(path, base).replace(os.sep, "/").encode() + b"\0")
        with open(path, "rb") as f:
            h.update(hashlib.sha256(f.read()).digest())
    return h.hexdigest()[:24]


def files_under(root):
    out = []
    for folder, dirs, names in os.walk(root):
        dirs.sort()
        for name in sorted(names):
            rel = os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")
            if rel != COMPLETE:
                out.append(rel)
    return out


def generate(entry, steps, cache):
    work = tempfile.mkdtemp(prefix=os.path.basename(entry) + ".work-", dir=cache)
    try:
        for step in steps:
            cmd = [w.replace("{out}", work) for w in step]
            result = subprocess.run(cmd)
            if result.returncode != 0:
                print("asset_cache.py: step failed (%d): %s" % (result.returncode, " ".join(cmd)),
                      file=sys.stderr)
                return False
        with open(os.path.join(work, COMPLETE), "w", encoding="utf-8") as f:
            f.write("\n".join(files_under(work)) + "\n")
        os.rename(work, entry)
        work = None
        return True
    finally:
        if work:
            shutil.rmtree(work, ignore_errors=True)


def same_file(a, b):
    try:
        sa, sb = os.stat(a), os.stat(b)
    except OSError:
        return False
    return sa.st_size == sb.st_size and int(sa.st_mtime) == int(sb.st_mtime)


def sync(entry, out, part):
    """Copies the entry into the asset root; drops what the part's last entry wrote and this one does not."""
    with open(os.path.join(entry, COMPLETE), encoding="utf-8") as f:
        files = [line for line in f.read().splitlines() if line]
    record = os.path.join(out, ".asset_cache_%s.txt" % part)
    previous = []
    if os.path.isfile(record):
        with open(record, encoding="utf-8") as f:
            previous = [line for line in f.read().splitlines() if line]
    for rel in files:
        src, dst = os.path.join(entry, rel), os.path.join(out, rel)
        if same_file(src, dst):
            continue
        os.makedirs(os.path.dirname(dst), exist_ok=True)
        tmp = dst + ".cachetmp"
        shutil.copy2(src, tmp)
        os.replace(tmp, dst)
    keep = set(files)
    for rel in previous:
        if rel not in keep and os.path.isfile(os.path.join(out, rel)):
            os.remove(os.path.join(out, rel))
    os.makedirs(out, exist_ok=True)
    with open(record + ".tmp", "w", encoding="utf-8") as f:
        f.write("\n".join(files) + "\n")
    os.replace(record + ".tmp", record)


def prune(cache, part, current):
    entries = []
    prefix = part + "-"
    for name in os.listdir(cache):
        path = os.path.join(cache, name)
        if name.startswith(prefix) and os.path.isfile(os.path.join(path, COMPLETE)):
            entries.append((os.stat(os.path.join(path, COMPLETE)).st_mtime, path))
    entries.sort(reverse=True)
    for _, path in entries[KEEP_ENTRIES:]:
        if path != current:
            shutil.rmtree(path, ignore_errors=True)
            try:
                os.remove(path + ".lock")
            except OSError:
                pass


def main(argv=None):
    args, steps = parse(sys.argv[1:] if argv is None else argv)
    cache = os.path.abspath(args.cache)
    out = os.path.abspath(args.out)
    os.makedirs(cache, exist_ok=True)
    entry = os.path.join(cache, "%s-%s" % (args.part, key_of(args, steps)))
    with open(entry + ".lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        if os.path.isfile(os.path.join(entry, COMPLETE)):
            print("%s: generator unchanged, assets taken from %s" % (args.part, entry))
        else:
            shutil.rmtree(entry, ignore_errors=True)  # a half entry from an interrupted copy
            if not generate(entry, steps, cache):
                return 1
        os.utime(os.path.join(entry, COMPLETE))  # most recently used
        sync(entry, out, args.part)
    prune(cache, args.part, entry)
    return 0


if __name__ == "__main__":
    sys.exit(main())
