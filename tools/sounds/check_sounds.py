#!/usr/bin/env python3
"""Checks the generated sounds: every effect of effects.tsv and the music are
listed in the manifest, every listed file decodes, none is silent, effects
stay short and spoken lines last about as long as their words take.

Usage: check_sounds.py --root <asset root>
Exits 1 with one line per fault.
"""

import argparse
import os
import subprocess
import sys
import tempfile
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import dsp  # noqa: E402
import tables  # noqa: E402

MANIFEST = "asset_manifest_sounds.txt"
MIN_RMS = 0.01  # -40 dBFS: anything quieter counts as silent
MAX_EFFECT_SECONDS = 1.6
MIN_MUSIC_SECONDS = 20.0
# Spoken words: slower than this is a stuck voice, faster is a clipped one.
WORD_SECONDS = (0.12, 1.2)


def decode(path):
    """Samples of a WAV, or of an MP3 decoded by lame; raises on failure."""
    if path.endswith(".mp3"):
        with tempfile.TemporaryDirectory(prefix="kvchk") as tmp:
            wav = os.path.join(tmp, "decoded.wav")
            res = subprocess.run(["lame", "--quiet", "--decode", path, wav], capture_output=True, text=True)
            if res.returncode != 0 or not os.path.exists(wav):
                raise ValueError(f"lame cannot decode it: {res.stderr.strip()}")
            return dsp.read_wav(wav)
    try:
        return dsp.read_wav(path)
    except (wave.Error, EOFError) as e:
        raise ValueError(f"not a readable WAV: {str(e) or 'truncated'}") from e


def check_file(root, rel, spoken_words, is_effect):
    path = os.path.join(root, rel)
    if not os.path.isfile(path):
        return [f"{rel}: missing"]
    try:
        sig, rate = decode(path)
    except (OSError, ValueError) as e:
        return [f"{rel}: {e}"]
    faults = []
    seconds = len(sig) / rate if rate else 0.0
    level = dsp.rms(sig)
    if seconds <= 0.0:
        return [f"{rel}: decodes to no samples"]
    if level < MIN_RMS:
        faults.append(f"{rel}: silent (RMS {level:.4f} < {MIN_RMS})")
    if spoken_words:
        # A short allowance covers the pauses after the sentences.
        lo, hi = spoken_words * WORD_SECONDS[0], spoken_words * WORD_SECONDS[1] + 0.6
        if not lo <= seconds <= hi:
            faults.append(f"{rel}: {seconds:.2f} s for {spoken_words} spoken words (expected {lo:.2f} to {hi:.2f} s)")
    elif is_effect and seconds > MAX_EFFECT_SECONDS:
        faults.append(f"{rel}: {seconds:.2f} s, effects must stay under {MAX_EFFECT_SECONDS} s")
    elif not is_effect and seconds < MIN_MUSIC_SECONDS:
        faults.append(f"{rel}: music only {seconds:.2f} s long")
    return faults


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", required=True, help="asset root")
    args = parser.parse_args(argv)
    root = os.path.abspath(args.root)

    try:
        with open(os.path.join(root, MANIFEST), encoding="utf-8") as f:
            listed = [line.strip() for line in f if line.strip()]
        effect_rows = tables.effects()
        lines = tables.lines()
    except (OSError, ValueError) as e:
        print(f"check_sounds: {e}", file=sys.stderr)
        return 1

    faults = []
    expected = {tables.effect_path(r): r["name"] for r in effect_rows}
    for rel in sorted(set(expected) | set(tables.MUSIC)):
        if rel not in listed:
            faults.append(f"{rel}: not in {MANIFEST}")
    for rel in listed:
        name = expected.get(rel)
        words = len(lines[name]["words"].split()) if name in lines else 0
        faults.extend(check_file(root, rel, words, rel not in tables.MUSIC))

    if faults:
        print(f"check_sounds: {len(faults)} fault(s) in {root}:", file=sys.stderr)
        for fault in faults:
            print(f"  {fault}", file=sys.stderr)
        return 1
    print(f"check_sounds: {len(listed)} files decode and sound")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
