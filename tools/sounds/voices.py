"""Spoken effects: espeak-ng speaks the words, then each speaker gets its own
colouring (radio band for the sergeant and troopers, ring modulation for the
robot, a falling pitch for death cries)."""

import math
import os
import subprocess
import tempfile

import dsp

# espeak-ng options per speaker: voice, words per minute, pitch, word gap (10 ms units)
SPEAKERS = {
    "sarge": ("en-us+m3", 160, 28, 1),
    "cadet": ("en-us+m1", 165, 58, 0),
    "robot": ("en-us+m2", 125, 18, 2),
    "trooper": ("en-us+m7", 160, 42, 0),
    "death": ("en-us+m1", 120, 70, 0),
}

# Spellings that make espeak-ng say a word the way a soldier would.
PRONOUNCE = {
    "Hoorah": "Hoo-rah",
    "Nooo": "noh",
}


def spoken_text(words):
    for written, said in PRONOUNCE.items():
        words = words.replace(written, said)
    return words


def espeak(words, speaker, variant=0):
    voice, speed, pitch, gap = SPEAKERS[speaker]
    pitch = max(0, min(99, pitch + variant))
    with tempfile.TemporaryDirectory(prefix="kvsnd") as tmp:
        path = os.path.join(tmp, "line.wav")
        cmd = ["espeak-ng", "-v", voice, "-s", str(speed), "-p", str(pitch), "-g", str(gap), "-w", path, spoken_text(words)]
        subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        sig, rate = dsp.read_wav(path)
    if rate != dsp.RATE:
        raise RuntimeError(f"espeak-ng wrote {rate} Hz, expected {dsp.RATE}")
    # espeak-ng pauses long between sentences; soldiers do not.
    return dsp.squeeze_pauses(dsp.trim_silence(sig, 0.005), 0.18)


def radio(sig, low, high, grit):
    sig = dsp.highpass(dsp.highpass(sig, low), low)
    sig = dsp.lowpass(dsp.lowpass(sig, high), high)
    return dsp.drive(dsp.normalize(sig), grit)


def robotise(sig):
    ring = [x * (0.45 + 0.55 * math.sin(dsp.TAU * 55.0 * i / dsp.RATE)) for i, x in enumerate(sig)]
    metal = dsp.comb(ring, 0.0065, 0.55)
    return dsp.drive(dsp.normalize(dsp.highpass(metal, 120.0)), 2.0)


def death_cry(sig, index):
    # Each cry sinks in pitch as it trails off; the index varies the fall.
    sig = dsp.resample_glide(sig, 1.0 + 0.03 * (index % 3), 0.72 - 0.02 * (index % 4))
    sig = dsp.lowpass(sig, 3000.0)
    return dsp.fade(dsp.drive(dsp.normalize(sig), 1.8), 0.005, 0.12)


def speak(name, speaker, words):
    if speaker == "death":
        index = int(name[-1]) if name[-1].isdigit() else 0
        sig = espeak(words, speaker, variant=(index * 7) % 25 - 12)
        return dsp.normalize(death_cry(sig, index), 0.85)
    sig = espeak(words, speaker)
    if speaker == "sarge":
        sig = radio(sig, 160.0, 3600.0, 1.6)
    elif speaker == "trooper":
        sig = radio(sig, 300.0, 3000.0, 2.2)
    elif speaker == "robot":
        sig = robotise(sig)
    else:
        sig = dsp.highpass(sig, 100.0)
    return dsp.normalize(dsp.fade(sig, 0.005, 0.03), 0.9)
