"""Small pure-Python signal toolkit for the sound generator.

Signals are lists of floats in [-1, 1] at RATE samples per second. Every
random source takes an explicit random.Random so output never depends on
process scheduling.
"""

import math
import sys
import wave
from array import array

RATE = 22050
TAU = 2.0 * math.pi


def n_samples(seconds):
    return int(round(seconds * RATE))


def silence(seconds):
    return [0.0] * n_samples(seconds)


def white(rng, seconds):
    u = rng.uniform
    return [u(-1.0, 1.0) for _ in range(n_samples(seconds))]


def brown(rng, seconds, leak=0.995):
    out = []
    y = 0.0
    u = rng.uniform
    for _ in range(n_samples(seconds)):
        y = leak * y + u(-1.0, 1.0) * 0.1
        out.append(y)
    return normalize(out, 1.0)


def _as_curve(value, n):
    """A constant or a callable of t in [0, 1] becomes a per-sample getter."""
    if callable(value):
        denom = max(1, n - 1)
        return lambda i: value(i / denom)
    return lambda i: value


def lowpass(sig, cutoff):
    """One-pole low-pass; cutoff may be a function of relative time."""
    n = len(sig)
    fc = _as_curve(cutoff, n)
    out = [0.0] * n
    y = 0.0
    const = not callable(cutoff)
    a = 1.0 - math.exp(-TAU * cutoff / RATE) if const else 0.0
    for i in range(n):
        if not const and (i & 31) == 0:
            a = 1.0 - math.exp(-TAU * max(10.0, fc(i)) / RATE)
        y += a * (sig[i] - y)
        out[i] = y
    return out


def highpass(sig, cutoff):
    low = lowpass(sig, cutoff)
    return [s - l for s, l in zip(sig, low)]


def _biquad_coeffs(kind, freq, q):
    freq = min(max(freq, 20.0), RATE * 0.45)
    w = TAU * freq / RATE
    cw, sw = math.cos(w), math.sin(w)
    alpha = sw / (2.0 * q)
    if kind == "bp":
        b0, b1, b2 = alpha, 0.0, -alpha
    elif kind == "lp":
        b0 = b2 = (1.0 - cw) / 2.0
        b1 = 1.0 - cw
    else:  # hp
        b0 = b2 = (1.0 + cw) / 2.0
        b1 = -(1.0 + cw)
    a0 = 1.0 + alpha
    return b0 / a0, b1 / a0, b2 / a0, (-2.0 * cw) / a0, (1.0 - alpha) / a0


def biquad(sig, kind, freq, q=0.707):
    """RBJ biquad ("bp", "lp" or "hp"); freq may be a function of relative time."""
    n = len(sig)
    fc = _as_curve(freq, n)
    const = not callable(freq)
    b0, b1, b2, a1, a2 = _biquad_coeffs(kind, freq if const else fc(0), q)
    x1 = x2 = y1 = y2 = 0.0
    out = [0.0] * n
    for i in range(n):
        if not const and (i & 31) == 0:
            b0, b1, b2, a1, a2 = _biquad_coeffs(kind, fc(i), q)
        x = sig[i]
        y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, x, y1, y
        out[i] = y
    return out


def bandpass(sig, freq, q=1.0):
    return biquad(sig, "bp", freq, q)


def osc(shape, seconds, freq, phase=0.0):
    """Oscillator; freq may be a function of relative time (a sweep)."""
    n = n_samples(seconds)
    fc = _as_curve(freq, n)
    out = [0.0] * n
    ph = phase
    for i in range(n):
        if shape == "sine":
            v = math.sin(TAU * ph)
        elif shape == "saw":
            v = 2.0 * (ph - math.floor(ph + 0.5))
        elif shape == "square":
            v = 1.0 if (ph % 1.0) < 0.5 else -1.0
        else:  # triangle
            v = 4.0 * abs((ph % 1.0) - 0.5) - 1.0
        out[i] = v
        ph += fc(i) / RATE
    return out


def exp_sweep(f0, f1):
    ratio = f1 / f0
    return lambda t: f0 * ratio**t


def lin_sweep(f0, f1):
    return lambda t: f0 + (f1 - f0) * t


def env_exp(seconds, tau, attack=0.001):
    """Fast attack then exponential decay with time constant tau."""
    n = n_samples(seconds)
    na = max(1, n_samples(attack))
    out = [0.0] * n
    k = math.exp(-1.0 / (tau * RATE))
    g = 1.0
    for i in range(n):
        if i < na:
            out[i] = i / na
        else:
            g *= k
            out[i] = g
    return out


def env_adsr(seconds, attack, decay, sustain, release):
    n = n_samples(seconds)
    na, nd, nr = n_samples(attack), n_samples(decay), n_samples(release)
    out = [0.0] * n
    for i in range(n):
        if i < na:
            v = i / max(1, na)
        elif i < na + nd:
            v = 1.0 - (1.0 - sustain) * (i - na) / max(1, nd)
        else:
            v = sustain
        left = n - i
        if left < nr:
            v *= left / max(1, nr)
        out[i] = v
    return out


def mul(a, b):
    return [x * y for x, y in zip(a, b)]


def scale(sig, g):
    return [x * g for x in sig]


def mix_into(dst, src, at=0.0, gain=1.0):
    """Adds src into dst starting at time `at` (seconds), growing dst if needed."""
    start = n_samples(at)
    end = start + len(src)
    if end > len(dst):
        dst.extend([0.0] * (end - len(dst)))
    for i, v in enumerate(src):
        dst[start + i] += v * gain
    return dst


def mix(*parts):
    """mix((signal, gain, at), ...) into a new buffer."""
    out = []
    for part in parts:
        sig, gain = part[0], part[1]
        at = part[2] if len(part) > 2 else 0.0
        mix_into(out, sig, at, gain)
    return out


def pad_to(sig, seconds):
    n = n_samples(seconds)
    if len(sig) < n:
        return sig + [0.0] * (n - len(sig))
    return sig[:n]


def fade(sig, fade_in=0.002, fade_out=0.01):
    n = len(sig)
    out = list(sig)
    ni, no = min(n, n_samples(fade_in)), min(n, n_samples(fade_out))
    for i in range(ni):
        out[i] *= i / max(1, ni)
    for i in range(no):
        out[n - 1 - i] *= i / max(1, no)
    return out


def drive(sig, amount):
    """Soft saturation: adds grit and loudness to shots and voices."""
    norm = math.tanh(amount)
    return [math.tanh(amount * x) / norm for x in sig]


def peak(sig):
    return max((abs(x) for x in sig), default=0.0)


def rms(sig):
    if not sig:
        return 0.0
    return math.sqrt(sum(x * x for x in sig) / len(sig))


def normalize(sig, target=0.9):
    p = peak(sig)
    if p <= 0.0:
        return list(sig)
    g = target / p
    return [x * g for x in sig]


def echo(sig, delay, feedback, taps=4):
    out = list(sig)
    g = 1.0
    for k in range(1, taps + 1):
        g *= feedback
        mix_into(out, sig, delay * k, g)
    return out


def comb(sig, delay, feedback):
    """Feedback comb: metallic colour for the robot voice."""
    d = max(1, n_samples(delay))
    out = list(sig)
    for i in range(d, len(out)):
        out[i] += feedback * out[i - d]
    return out


def resample_glide(sig, speed_from, speed_to):
    """Plays the signal at a speed gliding linearly from one rate to another."""
    out = []
    pos = 0.0
    n = len(sig)
    while pos < n - 1:
        i = int(pos)
        frac = pos - i
        out.append(sig[i] * (1.0 - frac) + sig[i + 1] * frac)
        t = pos / n
        pos += speed_from + (speed_to - speed_from) * t
    return out


def trim_silence(sig, threshold=0.01, keep=0.02):
    first = next((i for i, x in enumerate(sig) if abs(x) > threshold), 0)
    last = next((i for i in range(len(sig) - 1, -1, -1) if abs(sig[i]) > threshold), len(sig) - 1)
    k = n_samples(keep)
    return sig[max(0, first - k) : min(len(sig), last + k + 1)]


def squeeze_pauses(sig, max_gap, threshold=0.005):
    """Shortens every quiet stretch longer than max_gap to max_gap."""
    limit = n_samples(max_gap)
    out = []
    quiet = 0
    for x in sig:
        quiet = quiet + 1 if abs(x) < threshold else 0
        if quiet <= limit:
            out.append(x)
    return out


def read_wav(path):
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2:
            raise ValueError(f"{path}: expected 16-bit samples")
        channels = w.getnchannels()
        rate = w.getframerate()
        data = array("h")
        data.frombytes(w.readframes(w.getnframes()))
    if sys.byteorder == "big":
        data.byteswap()
    mono = [data[i] / 32768.0 for i in range(0, len(data), channels)]
    return mono, rate


def write_wav(path, sig, rate=RATE):
    data = array("h", (int(max(-32767, min(32767, round(x * 32767.0)))) for x in sig))
    if sys.byteorder == "big":
        data.byteswap()
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(data.tobytes())
