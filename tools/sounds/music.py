"""Background music: a 32 s loop (120 bpm, 16 bars in A minor) of drums,
bass, pad and arpeggio. Each track renders on its own so the generator can
run them in parallel; the tails past the loop point wrap to the start so the
loop joins without a gap."""

import math
import random

import dsp

BPM = 120.0
BEAT = 60.0 / BPM
BAR = 4 * BEAT
BARS = 16
LENGTH = BARS * BAR
TAIL = 2.0

# One chord per bar, as semitones above A (root, third, fifth).
PROGRESSION = [(0, 3, 7), (-4, 0, 3), (3, 7, 10), (-2, 2, 5)] * 4
A2 = 110.0

TRACKS = ("drums", "bass", "pad", "arp")


def freq(semitones, base=A2):
    return base * 2.0 ** (semitones / 12.0)


def _kick():
    n = dsp.n_samples(0.35)
    out = []
    ph = 0.0
    for i in range(n):
        t = i / dsp.RATE
        out.append(math.sin(dsp.TAU * ph) * math.exp(-t / 0.12))
        ph += (45.0 + 110.0 * math.exp(-t / 0.03)) / dsp.RATE
    return out


def _snare(rng):
    noise = dsp.mul(dsp.highpass(dsp.white(rng, 0.22), 1500.0), dsp.env_exp(0.22, 0.06))
    tone = dsp.mul(dsp.osc("sine", 0.22, 185.0), dsp.env_exp(0.22, 0.04))
    return dsp.mix((noise, 0.7), (tone, 0.5))


def _hat(rng, open_hat=False):
    length = 0.3 if open_hat else 0.05
    noise = dsp.highpass(dsp.highpass(dsp.white(rng, length), 5000.0), 5000.0)
    return dsp.mul(noise, dsp.env_exp(length, 0.09 if open_hat else 0.012))


def drums(rng):
    out = dsp.silence(LENGTH + TAIL)
    kick = _kick()
    hats = [_hat(rng) for _ in range(4)]
    snares = [_snare(rng) for _ in range(3)]
    open_hat = _hat(rng, True)
    for bar in range(BARS):
        t0 = bar * BAR
        kicks = [0, 2] + ([1.5] if bar % 2 else [2.5])
        for b in kicks:
            dsp.mix_into(out, kick, t0 + b * BEAT, 0.9)
        for b in (1, 3):
            dsp.mix_into(out, snares[bar % 3], t0 + b * BEAT, 0.55)
        for e in range(8):
            if bar % 4 == 3 and e == 7:
                dsp.mix_into(out, open_hat, t0 + e * BEAT / 2, 0.3)
            else:
                dsp.mix_into(out, hats[e % 4], t0 + e * BEAT / 2, 0.4 if e % 2 == 0 else 0.25)
        if bar == BARS - 1:
            # Fill into the loop point.
            for s in range(4):
                dsp.mix_into(out, snares[s % 3], t0 + 3 * BEAT + s * BEAT / 4, 0.25 + 0.08 * s)
    return out


def bass(rng):
    out = dsp.silence(LENGTH + TAIL)
    pattern = (0, 0, 12, 0, 7, 0, 12, 10)
    note_len = BEAT / 2
    for bar, chord in enumerate(PROGRESSION):
        root = chord[0] - 12
        for e, step in enumerate(pattern):
            f = freq(root + step, A2)
            tone = dsp.osc("saw", note_len, f)
            tone = dsp.lowpass(tone, lambda t: 300.0 + 1500.0 * math.exp(-5.0 * t))
            tone = dsp.lowpass(tone, 900.0)
            tone = dsp.mul(tone, dsp.env_adsr(note_len, 0.005, 0.1, 0.7, 0.04))
            dsp.mix_into(out, tone, bar * BAR + e * note_len, 0.5)
    return out


def pad(rng):
    out = dsp.silence(LENGTH + TAIL)
    length = BAR + 0.6
    for bar, chord in enumerate(PROGRESSION):
        voices = []
        for k, semis in enumerate(chord):
            f = freq(semis + 12, A2)
            for detune in (0.996, 1.004):
                voices.append((dsp.osc("saw", length, f * detune, rng.random()), 0.3))
        body = dsp.lowpass(dsp.lowpass(dsp.mix(*voices), 1400.0), 1400.0)
        body = dsp.mul(body, dsp.env_adsr(length, 0.35, 0.3, 0.8, 0.7))
        dsp.mix_into(out, body, bar * BAR, 0.4)
    return out


def arp(rng):
    out = dsp.silence(LENGTH + TAIL)
    step = BEAT / 2
    order = (0, 1, 2, 1, 0, 2, 1, 2)
    for bar, chord in enumerate(PROGRESSION):
        if bar < 4:
            continue  # the first phrase has no arpeggio, so the loop breathes
        for e, idx in enumerate(order):
            semis = chord[idx] + 24 + (12 if (bar % 4 == 3 and e >= 4) else 0)
            note = dsp.osc("square", 0.3, freq(semis, A2))
            note = dsp.mul(dsp.lowpass(note, 2500.0), dsp.env_exp(0.3, 0.08, 0.003))
            dsp.mix_into(out, note, bar * BAR + e * step, 0.12)
    return out


def render_track(name):
    rng = random.Random(f"music:{name}")
    return {"drums": drums, "bass": bass, "pad": pad, "arp": arp}[name](rng)


def combine(tracks):
    """Sums the tracks, folds the tail past the loop point onto the start."""
    n = dsp.n_samples(LENGTH)
    total = [0.0] * len(tracks[0])
    for track in tracks:
        for i, v in enumerate(track):
            total[i] += v
    loop = total[:n]
    for i, v in enumerate(total[n:]):
        loop[i] += v
    return dsp.normalize(dsp.drive(dsp.normalize(loop, 1.0), 1.3), 0.85)
