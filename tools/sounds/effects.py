"""Synthesised (non-spoken) sound effects, one builder per effect name.

Each builder takes a seeded random.Random and returns a signal. LEVELS gives
the peak each effect is normalised to, so quiet things (clicks, hiss) stay
quieter than gunfire and explosions.
"""

import math

import dsp
from dsp import (
    bandpass,
    drive,
    env_adsr,
    env_exp,
    exp_sweep,
    fade,
    highpass,
    lowpass,
    mix,
    mul,
    osc,
    pad_to,
    white,
)


def _decaying_noise(rng, seconds, tau, cutoff, attack=0.0005):
    return mul(lowpass(white(rng, seconds), cutoff), env_exp(seconds, tau, attack))


def _thump(seconds, f0, f1, tau):
    return mul(osc("sine", seconds, exp_sweep(f0, f1)), env_exp(seconds, tau, 0.001))


def _click(rng, seconds=0.03, freq=3000.0, q=4.0, tau=0.004):
    burst = mul(white(rng, seconds), env_exp(seconds, tau, 0.0002))
    ping = mul(osc("sine", seconds, freq), env_exp(seconds, tau * 2.0, 0.0002))
    return mix((bandpass(burst, freq, q), 3.0), (ping, 0.4))


def _metal(rng, seconds, partials, tau, strike=0.5):
    """Struck metal: inharmonic partials, higher ones dying sooner."""
    parts = []
    for k, f in enumerate(partials):
        f *= 1.0 + rng.uniform(-0.01, 0.01)
        t = tau / (1.0 + 0.6 * k)
        parts.append((mul(osc("sine", seconds, f, rng.random()), env_exp(seconds, t)), 1.0 / (1 + 0.4 * k)))
    parts.append((_decaying_noise(rng, seconds, 0.006, 6000.0), strike))
    return mix(*parts)


def gunshot(rng, length, crack_fc, crack_tau, f0, f1, thump_tau, tail_tau, tail_gain, thump_gain=0.8, grit=2.0):
    """Muzzle crack (bright noise), body thump (falling sine) and room tail."""
    crack = highpass(_decaying_noise(rng, length, crack_tau, crack_fc), 300.0)
    snap = highpass(_decaying_noise(rng, length, 0.0015, 9000.0), 2000.0)
    body = _thump(length, f0, f1, thump_tau)
    tail = lowpass(_decaying_noise(rng, length, tail_tau, 1800.0, 0.01), 900.0)
    sig = mix((crack, 1.0), (snap, 0.6), (body, thump_gain), (tail, tail_gain))
    return fade(drive(dsp.normalize(sig), grit), 0.0005, min(0.05, length * 0.2))


def pistol(rng, heavy):
    if heavy:
        return gunshot(rng, 0.6, 3800.0, 0.05, 130.0, 45.0, 0.08, 0.22, 0.7, 1.0, 2.5)
    return gunshot(rng, 0.4, 5000.0, 0.03, 190.0, 60.0, 0.05, 0.14, 0.5, 0.8, 2.0)


def smg(rng, fc, f0, length=0.18):
    return gunshot(rng, length, fc, 0.016, f0, f0 * 0.4, 0.025, 0.05, 0.4, 0.7, 2.0)


def rifle(rng, fc, f0, tau=0.028, length=0.3):
    return gunshot(rng, length, fc, tau, f0, f0 * 0.4, 0.045, 0.11, 0.55, 0.9, 2.2)


def shotgun(rng):
    blast = gunshot(rng, 0.9, 2600.0, 0.07, 95.0, 40.0, 0.14, 0.32, 0.9, 1.2, 3.0)
    pump = mix((_click(rng, 0.05, 1800.0, 3.0, 0.008), 0.25, 0.52), (_click(rng, 0.05, 1400.0, 3.0, 0.01), 0.3, 0.66))
    return mix((blast, 1.0), (pump, 1.0))


def sniper(rng):
    shot = gunshot(rng, 0.7, 6000.0, 0.04, 90.0, 38.0, 0.12, 0.3, 0.8, 1.2, 3.0)
    shot = dsp.echo(shot, 0.17, 0.3, 2)
    bolt = mix((_click(rng, 0.05, 2400.0, 4.0, 0.006), 0.35, 0.0), (_click(rng, 0.05, 1900.0, 4.0, 0.008), 0.3, 0.12))
    return pad_to(mix((shot, 1.0), (bolt, 1.0, 0.85)), 1.1)


def minigun(rng):
    return gunshot(rng, 0.1, 4200.0, 0.012, 210.0, 90.0, 0.02, 0.03, 0.3, 0.7, 2.5)


def silencer(rng):
    pfft = mul(bandpass(white(rng, 0.18), dsp.exp_sweep(2200.0, 700.0), 1.2), env_exp(0.18, 0.02))
    slide = _click(rng, 0.04, 3200.0, 5.0, 0.004)
    return fade(mix((dsp.normalize(pfft), 1.0), (slide, 0.25, 0.05)), 0.0005, 0.02)


def launcher_thump(rng):
    thoonk = _thump(0.45, 140.0, 55.0, 0.09)
    puff = _decaying_noise(rng, 0.45, 0.05, 900.0)
    latch = _click(rng, 0.03, 2600.0, 4.0, 0.004)
    return fade(drive(dsp.normalize(mix((thoonk, 1.0), (puff, 0.8), (latch, 0.3))), 1.5), 0.0005, 0.05)


def rocket(rng):
    length = 1.1
    roar_env = env_adsr(length, 0.03, 0.25, 0.5, 0.5)
    roar = mul(bandpass(white(rng, length), exp_sweep(500.0, 1800.0), 0.8), roar_env)
    rumble = mul(lowpass(lowpass(white(rng, length), 160.0), 160.0), roar_env)
    ignite = _decaying_noise(rng, length, 0.03, 5000.0)
    hiss = mul(highpass(white(rng, length), 4000.0), env_adsr(length, 0.05, 0.3, 0.3, 0.6))
    return mix((roar, 1.0), (rumble, 2.5), (ignite, 0.8), (hiss, 0.2))


def explosion(rng):
    length = 1.5
    blast = lowpass(white(rng, length), lambda t: 200.0 + 6000.0 * math.exp(-6.0 * t))
    blast = mul(blast, env_exp(length, 0.3, 0.003))
    rumble = lowpass(lowpass(dsp.brown(rng, length), 120.0), 120.0)
    rumble = mul(rumble, env_exp(length, 0.55, 0.01))
    sub = _thump(length, 60.0, 28.0, 0.35)
    debris = [0.0] * dsp.n_samples(length)
    for _ in range(40):
        at = rng.uniform(0.05, 1.0) ** 1.5
        grain = _decaying_noise(rng, 0.02, 0.003, 4000.0)
        dsp.mix_into(debris, grain, at, rng.uniform(0.1, 0.4) * math.exp(-2.0 * at))
    sig = mix((blast, 1.0), (rumble, 1.2), (sub, 0.9), (debris, 0.5))
    return fade(drive(dsp.normalize(sig), 2.0), 0.001, 0.2)


def jet(rng):
    """Thrust noise; replayed every 0.6 s, so its fade-out overlaps the next start."""
    length = 0.9
    noise = white(rng, length)
    flicker_rate = 14.0
    flicker = [1.0 + 0.25 * math.sin(dsp.TAU * flicker_rate * i / dsp.RATE + 0.3 * math.sin(i * 0.0011)) for i in range(len(noise))]
    body = bandpass(noise, 700.0, 0.6)
    roar = lowpass(lowpass(noise, 250.0), 250.0)
    hiss = highpass(noise, 3500.0)
    sig = mix((body, 1.0), (roar, 2.0), (hiss, 0.15))
    sig = mul(sig, flicker)
    return mul(sig, env_adsr(length, 0.04, 0.0, 1.0, 0.3))


def flame(rng):
    length = 0.7
    roar = lowpass(bandpass(white(rng, length), 420.0, 0.5), 1200.0)
    crackle = [0.0] * dsp.n_samples(length)
    for _ in range(45):
        at = rng.uniform(0.0, length - 0.02)
        pop = _decaying_noise(rng, 0.012, 0.0015, rng.uniform(2500.0, 7000.0))
        dsp.mix_into(crackle, pop, at, rng.uniform(0.3, 1.0))
    sig = mix((dsp.normalize(roar), 1.0), (highpass(crackle, 1000.0), 1.6))
    return mul(sig, env_adsr(length, 0.04, 0.1, 0.8, 0.25))


def saw(rng):
    length = 0.6
    wobble = lambda t: 140.0 * (1.0 + 0.03 * math.sin(dsp.TAU * 6.0 * t))
    motor = mix((osc("saw", length, wobble), 1.0), (osc("square", length, lambda t: wobble(t) * 2.0), 0.35))
    grind = bandpass(white(rng, length), 3000.0, 1.5)
    chop = [0.75 + 0.25 * math.sin(dsp.TAU * 35.0 * i / dsp.RATE) for i in range(dsp.n_samples(length))]
    sig = mul(mix((drive(motor, 2.5), 1.0), (grind, 1.2)), chop)
    return mul(lowpass(sig, 5000.0), env_adsr(length, 0.02, 0.0, 1.0, 0.08))


def laser(rng):
    length = 0.35
    main = osc("sine", length, exp_sweep(2600.0, 380.0))
    edge = osc("square", length, exp_sweep(2610.0, 385.0))
    shimmer = osc("sine", length, exp_sweep(5200.0, 900.0))
    sig = mix((main, 1.0), (lowpass(edge, 4000.0), 0.25), (shimmer, 0.2))
    return mul(sig, env_exp(length, 0.12, 0.002))


def energy(rng):
    length = 0.3
    n = dsp.n_samples(length)
    out = []
    ph = 0.0
    for i in range(n):
        t = i / n
        mod = math.sin(dsp.TAU * 47.0 * i / dsp.RATE) * (6.0 - 4.0 * t)
        out.append(math.sin(dsp.TAU * ph + mod))
        ph += (320.0 + 80.0 * t) / dsp.RATE
    zap = mul(bandpass(white(rng, length), 2500.0, 2.0), [0.5 + 0.5 * math.sin(dsp.TAU * 90.0 * i / dsp.RATE) for i in range(n)])
    return mul(mix((out, 1.0), (zap, 0.8)), env_adsr(length, 0.01, 0.05, 0.7, 0.12))


def gas(rng):
    length = 0.7
    hiss = highpass(white(rng, length), 2800.0)
    body = bandpass(white(rng, length), 1200.0, 0.7)
    return mul(mix((hiss, 1.0), (body, 0.4)), env_adsr(length, 0.06, 0.1, 0.8, 0.3))


def proxy(rng):
    beep = mul(lowpass(osc("square", 0.06, 1800.0), 5000.0), env_adsr(0.06, 0.003, 0.0, 1.0, 0.01))
    return mix((beep, 1.0, 0.0), (beep, 1.0, 0.14), (dsp.silence(0.25), 0.0))


def checkpoint(rng):
    parts = []
    for k, f in enumerate((523.25, 659.25, 783.99, 1046.5)):
        bell = mix(
            (osc("sine", 0.7, f), 1.0),
            (osc("sine", 0.7, f * 2.0), 0.35),
            (osc("sine", 0.7, f * 3.01), 0.12),
        )
        parts.append((mul(bell, env_exp(0.7, 0.25, 0.003)), 1.0, 0.09 * k))
    return fade(mix(*parts), 0.0, 0.1)


def whoosh(rng, length, f_lo, f_hi, q):
    sweep = lambda t: f_lo + (f_hi - f_lo) * math.sin(math.pi * t) ** 2
    body = bandpass(white(rng, length), sweep, q)
    return mul(body, env_adsr(length, length * 0.45, 0.0, 1.0, length * 0.5))


def reload(rng):
    out = mix(
        (_click(rng, 0.04, 2200.0, 3.0, 0.005), 0.8, 0.0),
        (_decaying_noise(rng, 0.06, 0.01, 900.0), 0.5, 0.12),
        (_click(rng, 0.04, 2800.0, 4.0, 0.004), 1.0, 0.13),
        (_click(rng, 0.04, 3400.0, 4.0, 0.004), 0.9, 0.26),
        (_click(rng, 0.05, 2500.0, 3.0, 0.006), 1.0, 0.31),
    )
    return pad_to(out, 0.38)


def dryfire(rng):
    return pad_to(mix((_click(rng, 0.05, 1500.0, 3.0, 0.005), 1.0), (_click(rng, 0.03, 4200.0, 6.0, 0.002), 0.5)), 0.08)


def footstep(rng, heavy):
    length = 0.28 if heavy else 0.15
    f0, f1 = (95.0, 42.0) if heavy else (130.0, 65.0)
    thud = _thump(length, f0, f1, 0.06 if heavy else 0.03)
    dust = _decaying_noise(rng, length, 0.05 if heavy else 0.02, 1500.0)
    scuff = highpass(_decaying_noise(rng, length, 0.01, 5000.0), 1500.0)
    return fade(mix((thud, 1.0), (dust, 0.8), (scuff, 0.3)), 0.0005, 0.03)


def impale(rng):
    length = 0.28
    thud = _thump(length, 160.0, 70.0, 0.05)
    meat = _decaying_noise(rng, length, 0.05, 900.0)
    squelch = mul(bandpass(white(rng, length), exp_sweep(1300.0, 350.0), 3.0), env_adsr(length, 0.01, 0.08, 0.4, 0.12))
    return fade(mix((thud, 0.9), (meat, 1.0), (squelch, 0.8)), 0.0005, 0.04)


def ricochet(rng):
    length = 0.55
    hit = _metal(rng, 0.06, (2900.0, 4700.0), 0.02, 0.8)
    n = dsp.n_samples(length)
    whine = []
    ph = 0.0
    for i in range(n):
        t = i / n
        whine.append(math.sin(dsp.TAU * ph))
        ph += (3600.0 * (1.0 - 0.45 * t) * (1.0 + 0.015 * math.sin(dsp.TAU * 9.0 * t))) / dsp.RATE
    whine = mul(whine, env_adsr(length, 0.02, 0.1, 0.6, 0.35))
    return mix((hit, 1.0), (whine, 0.6, 0.01))


def spark(rng):
    return fade(_metal(rng, 0.16, (3100.0, 4400.0, 6100.0), 0.04, 0.9), 0.0, 0.03)


def grenade_bounce(rng, partials):
    tink = _metal(rng, 0.25, partials, 0.06, 0.6)
    knock = _thump(0.25, 240.0, 120.0, 0.015)
    return fade(mix((tink, 1.0), (knock, 0.6)), 0.0, 0.04)


def clank(rng):
    hit = _metal(rng, 0.45, (610.0, 1480.0, 2330.0, 3890.0), 0.14, 1.0)
    return fade(mix((hit, 1.0), (_thump(0.45, 180.0, 90.0, 0.03), 0.5)), 0.0, 0.06)


def snatch(rng):
    rustle = mul(bandpass(white(rng, 0.12), 2500.0, 1.0), env_adsr(0.12, 0.02, 0.02, 0.6, 0.05))
    blip = mix(
        (mul(osc("triangle", 0.06, 660.0), env_exp(0.06, 0.03)), 1.0, 0.0),
        (mul(osc("triangle", 0.1, 990.0), env_exp(0.1, 0.04)), 1.0, 0.06),
    )
    return pad_to(mix((rustle, 0.6), (blip, 0.8, 0.03), (_click(rng, 0.03, 2400.0, 4.0, 0.003), 0.5)), 0.22)


def spin_up(rng):
    length = 0.16
    motor = mix((osc("saw", length, 95.0), 1.0), (osc("saw", length, 190.5), 0.5), (osc("sine", length, 760.0), 0.25))
    whir = bandpass(white(rng, length), 1600.0, 2.0)
    return mul(mix((lowpass(motor, 2500.0), 1.0), (whir, 0.5)), env_adsr(length, 0.02, 0.0, 1.0, 0.05))


# name -> (builder, peak level)
BUILDERS = {
    "dryfire": (dryfire, 0.6),
    "checkpoint": (checkpoint, 0.7),
    "swipe": (lambda r: whoosh(r, 0.3, 500.0, 3200.0, 1.5), 0.7),
    "throw": (lambda r: whoosh(r, 0.35, 300.0, 1500.0, 1.2), 0.6),
    "reload": (reload, 0.7),
    "mp5": (lambda r: smg(r, 5200.0, 230.0), 0.85),
    "impale": (impale, 0.85),
    "m16": (lambda r: rifle(r, 5200.0, 210.0, 0.025, 0.28), 0.9),
    "jet": (jet, 0.7),
    "explode": (explosion, 0.95),
    "impact": (lambda r: footstep(r, False), 0.6),
    "impact2": (lambda r: footstep(r, True), 0.75),
    "impact3": (spark, 0.6),
    "grenade1": (lambda r: grenade_bounce(r, (2150.0, 3380.0, 5230.0)), 0.65),
    "grenade2": (lambda r: grenade_bounce(r, (1870.0, 3010.0, 4720.0)), 0.65),
    "clank": (clank, 0.8),
    "ricochet": (ricochet, 0.6),
    "snatch": (snatch, 0.65),
    "deagle": (lambda r: pistol(r, False), 0.9),
    "magnum": (lambda r: pistol(r, True), 0.95),
    "uzi": (lambda r: smg(r, 6200.0, 260.0, 0.15), 0.8),
    "shotgun": (shotgun, 0.95),
    "m93ba": (sniper, 0.95),
    "ak47": (lambda r: rifle(r, 3600.0, 160.0, 0.032, 0.32), 0.9),
    "saw": (saw, 0.7),
    "rocket": (rocket, 0.85),
    "m14": (lambda r: rifle(r, 4200.0, 130.0, 0.04, 0.5), 0.95),
    "laser": (laser, 0.7),
    "tavor": (lambda r: rifle(r, 4800.0, 190.0, 0.022, 0.25), 0.85),
    "tec9": (lambda r: smg(r, 4600.0, 240.0, 0.17), 0.8),
    "rg6": (launcher_thump, 0.9),
    "xm8": (lambda r: rifle(r, 5600.0, 200.0, 0.02, 0.24), 0.85),
    "m61": (minigun, 0.85),
    "m61Pre": (spin_up, 0.6),
    "silencer": (silencer, 0.7),
    "flame": (flame, 0.8),
    "gas": (gas, 0.55),
    "energy": (energy, 0.7),
    "proxy": (proxy, 0.6),
}
