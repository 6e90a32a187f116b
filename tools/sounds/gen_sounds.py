#!/usr/bin/env python3
"""Generates every sound effect, spoken line and the music into <root>/sound/.

Usage: gen_sounds.py --out <asset root> [--jobs N]

Effects come from effects.tsv (one file per effect name); spoken effects take
their words and speaker from lines.tsv; the rest are synthesised in
effects.py. Output is byte-for-byte the same on every run.
"""

import argparse
import multiprocessing
import os
import random
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import dsp  # noqa: E402
import effects  # noqa: E402
import music  # noqa: E402
import tables  # noqa: E402
import voices  # noqa: E402

MANIFEST = "asset_manifest_sounds.txt"
MUSIC_FILE = "sound/presMix.mp3"
# Fixed encoder options: constant bit rate, mono, no replay-gain analysis.
LAME_OPTS = ["--quiet", "--noreplaygain", "-m", "m", "-b", "96", "-q", "2"]


def _write_atomic(root, rel, sig):
    path = os.path.join(root, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp"
    dsp.write_wav(tmp, sig)
    os.replace(tmp, path)


def run_job(job):
    kind, root, rel, args = job
    if kind == "synth":
        builder, level = effects.BUILDERS[args["name"]]
        sig = builder(random.Random("effect:" + args["name"]))
        _write_atomic(root, rel, dsp.normalize(dsp.fade(sig, 0.0, 0.005), level))
        return kind, rel, None
    if kind == "voice":
        _write_atomic(root, rel, voices.speak(args["name"], args["speaker"], args["words"]))
        return kind, rel, None
    return kind, args["track"], music.render_track(args["track"])


def build_jobs(root):
    lines = tables.lines()
    jobs = [("music", root, MUSIC_FILE, {"track": t}) for t in music.TRACKS]
    for row in tables.effects():
        name, rel = row["name"], tables.effect_path(row)
        if name in lines:
            line = lines[name]
            if line["folder"] != row["folder"]:
                raise ValueError(f"{name}: folder {line['folder']} in lines.tsv but {row['folder']} in effects.tsv")
            jobs.append(("voice", root, rel, {"name": name, "speaker": line["speaker"], "words": line["words"]}))
        elif name in effects.BUILDERS:
            jobs.append(("synth", root, rel, {"name": name}))
        else:
            raise ValueError(f"effect {row['id']} {name!r} has neither a spoken line nor a synthesiser")
    return jobs


def encode_music(root, tracks):
    loop = music.combine([tracks[t] for t in music.TRACKS])
    out = os.path.join(root, MUSIC_FILE)
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="kvmusic") as tmp:
        wav = os.path.join(tmp, "music.wav")
        dsp.write_wav(wav, loop)
        subprocess.run(["lame", *LAME_OPTS, wav, out + ".tmp"], check=True)
    os.replace(out + ".tmp", out)


def remove_stale(root, produced):
    """Drops sound files left over from earlier builds under other names."""
    base = os.path.join(root, "sound")
    for folder, _, files in os.walk(base):
        for f in files:
            rel = os.path.relpath(os.path.join(folder, f), root).replace(os.sep, "/")
            if (f.endswith((".wav", ".mp3", ".tmp"))) and rel not in produced:
                os.remove(os.path.join(folder, f))


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, help="asset root")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    args = parser.parse_args(argv)
    root = os.path.abspath(args.out)

    try:
        jobs = build_jobs(root)
    except (OSError, ValueError) as e:
        print(f"gen_sounds: {e}", file=sys.stderr)
        return 1

    produced = set()
    tracks = {}
    try:
        with multiprocessing.Pool(max(1, args.jobs)) as pool:
            for kind, key, data in pool.imap_unordered(run_job, jobs):
                if kind == "music":
                    tracks[key] = data
                else:
                    produced.add(key)
        return finish(root, produced, tracks)
    except subprocess.CalledProcessError as e:
        detail = e.stderr.decode(errors="replace").strip() if isinstance(e.stderr, bytes) else ""
        print(f"gen_sounds: {e.cmd[0]} failed ({e.returncode}) {detail}", file=sys.stderr)
    except (OSError, ValueError, RuntimeError) as e:
        print(f"gen_sounds: {e}", file=sys.stderr)
    return 1


def finish(root, produced, tracks):
    encode_music(root, tracks)
    produced.add(MUSIC_FILE)
    remove_stale(root, produced)
    with open(os.path.join(root, MANIFEST), "w", encoding="utf-8") as f:
        f.write("".join(rel + "\n" for rel in sorted(produced)))
    print(f"gen_sounds: {len(produced)} files in {os.path.join(root, 'sound')}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
