"""Particle descriptions (the common property-list emitter format) and their textures.

Effects that add particles one at a time (blood, casings, rocks, trail marks)
get an endless duration; the code sets emission rates, positions and spins.
"""
import plistlib

from draw import Canvas, ellipse_pts


def _tex(fn, w=32, h=32):
    def make():
        c = Canvas(w, h)
        fn(c)
        return c.img
    return make


def t_blood(c):
    c.glow(16, 16, 15, 15, (255, 255, 255), 1.0)
    c.poly(ellipse_pts(16, 16, 9, 9), fill=(255, 255, 255), outline=None)


def t_shell(c):  # a brass casing, tinted by the description's colours
    c.rect(4, 11, 24, 21, fill=(255, 230, 150), outline=(120, 80, 20), width=1.6, r=2)
    c.rect(22, 10, 28, 22, fill=(240, 200, 110), outline=(120, 80, 20), width=1.4, r=1)
    c.line(6, 13.5, 20, 13.5, (255, 250, 220), 1.2)


def t_rock(c):
    c.poly([(4, 20), (9, 7), (20, 4), (28, 12), (26, 26), (12, 28)], fill=(255, 255, 255), outline=(90, 90, 90),
           width=1.6)
    c.shade([(4, 20), (9, 7), (20, 4), (28, 12), (26, 26), (12, 28)], top=0.0, bottom=0.35)


def t_shrapnel(c):
    c.glow(16, 16, 12, 12, (255, 255, 255), 0.8)
    c.poly([(6, 14), (18, 6), (27, 12), (22, 24), (10, 25)], fill=(255, 255, 255), outline=(100, 100, 100), width=1.4)


def t_smoke(c):
    for (x, y, r, a) in ((16, 16, 15, 0.9), (11, 14, 9, 0.5), (21, 18, 9, 0.5)):
        c.glow(x, y, r, r, (255, 255, 255), a)


def t_path(c):
    c.glow(16, 16, 15, 12, (255, 255, 255), 1.0)
    for (x, y, r) in ((10, 12, 4), (20, 10, 3), (22, 20, 4.5), (12, 22, 3.5)):
        c.poly(ellipse_pts(x, y, r, r * 0.8), fill=(255, 255, 255, 220), outline=None)


TEXTURES = {
    "particle_blood.png": _tex(t_blood),
    "particle_shell.png": _tex(t_shell),
    "particle_rock.png": _tex(t_rock),
    "particle_shrapnel.png": _tex(t_shrapnel),
    "particle_smoke.png": _tex(t_smoke),
    "particle_path.png": _tex(t_path),
}

GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE = 770, 771, 1


def emitter(texture, max_particles, duration, life, life_var, speed, speed_var, angle, angle_var, gravity, size,
            size_var, finish, start_rgba, start_var, finish_rgba, pos_var=(0, 0), rot=(0, 0), additive=False):
    d = {
        "configName": texture.replace(".png", ""),
        "textureFileName": texture,
        "maxParticles": max_particles,
        "emissionRate": float(max_particles) / float(life),
        "duration": float(duration),
        "emitterType": 0,
        "particleLifespan": float(life),
        "particleLifespanVariance": float(life_var),
        "speed": float(speed),
        "speedVariance": float(speed_var),
        "angle": float(angle),
        "angleVariance": float(angle_var),
        "gravityx": float(gravity[0]),
        "gravityy": float(gravity[1]),
        "radialAcceleration": 0.0,
        "radialAccelVariance": 0.0,
        "tangentialAcceleration": 0.0,
        "tangentialAccelVariance": 0.0,
        "startParticleSize": float(size),
        "startParticleSizeVariance": float(size_var),
        "finishParticleSize": float(finish),
        "finishParticleSizeVariance": 0.0,
        "sourcePositionx": 0.0,
        "sourcePositiony": 0.0,
        "sourcePositionVariancex": float(pos_var[0]),
        "sourcePositionVariancey": float(pos_var[1]),
        "rotationStart": float(rot[0]),
        "rotationStartVariance": 0.0,
        "rotationEnd": float(rot[1]),
        "rotationEndVariance": 0.0,
        "maxRadius": 0.0,
        "maxRadiusVariance": 0.0,
        "minRadius": 0.0,
        "rotatePerSecond": 0.0,
        "rotatePerSecondVariance": 0.0,
        "blendFuncSource": GL_SRC_ALPHA,
        "blendFuncDestination": GL_ONE if additive else GL_ONE_MINUS_SRC_ALPHA,
    }
    for prefix, rgba in (("startColor", start_rgba), ("startColorVariance", start_var),
                         ("finishColor", finish_rgba), ("finishColorVariance", (0, 0, 0, 0))):
        for k, ch in zip(("Red", "Green", "Blue", "Alpha"), rgba):
            d[prefix + k] = float(ch)
    return d


def descriptions():
    docs = {
        # blood spray: speed and source position come from the hit
        "Blood.plist": emitter("particle_blood.png", 200, -1, 0.6, 0.25, 100, 25, 90, 180, (0, -600), 7, 3, 2,
                               (0.75, 0.02, 0.04, 1.0), (0.15, 0.0, 0.0, 0.0), (0.4, 0.0, 0.0, 0.0)),
        # one casing per shot, thrown up and back, spinning (spins set by the code)
        "Shell.plist": emitter("particle_shell.png", 60, -1, 1.2, 0.2, 160, 40, 100, 0, (0, -900), 7, 1, 7,
                               (0.95, 0.8, 0.4, 1.0), (0.05, 0.05, 0.05, 0.0), (0.8, 0.6, 0.3, 0.0)),
        # dirt and stone chips of a ground hit
        "Rock.plist": emitter("particle_rock.png", 150, -1, 0.55, 0.2, 130, 60, 90, 40, (0, -700), 6, 3, 3,
                              (0.55, 0.45, 0.35, 1.0), (0.1, 0.1, 0.1, 0.0), (0.4, 0.35, 0.3, 0.0)),
        # a burst of glowing fragments (the blast sets a high emission rate)
        "Shrapnel.plist": emitter("particle_shrapnel.png", 40, 0.1, 0.6, 0.3, 320, 150, 90, 180, (0, -500), 7, 3, 2,
                                  (1.0, 0.75, 0.3, 1.0), (0.0, 0.2, 0.2, 0.0), (0.3, 0.2, 0.2, 0.0),
                                  pos_var=(6, 6), rot=(0, 360)),
        # jet-pack and rocket smoke; sizes, colours and source follow the thrust in code
        "Smoke.plist": emitter("particle_smoke.png", 60, -1, 0.8, 0.3, 40, 12, 270, 20, (0, 40), 27, 6, 5,
                               (1.0, 1.0, 1.0, 0.6), (0.0, 0.0, 0.0, 0.1), (1.0, 1.0, 1.0, 0.0), pos_var=(3, 3)),
        # marks the burrowing worm leaves, one per request
        "Path.plist": emitter("particle_path.png", 100, -1, 3.0, 0.5, 0, 0, 0, 0, (0, 0), 18, 4, 16,
                              (0.35, 0.25, 0.15, 0.85), (0.05, 0.05, 0.05, 0.0), (0.3, 0.22, 0.12, 0.0),
                              rot=(0, 0)),
    }
    return {name: plistlib.dumps(d, fmt=plistlib.FMT_XML, sort_keys=True) for name, d in docs.items()}
