/*
 * Forwards each request to sndEng and drops it while that pointer is null, so callers need no
 * check of their own.
 */
#include "weapons/WeaponSounds.h"

#include "shell/SharedGlobals.h"
#include "shell/Sound.h"

namespace {

// cpVect components may be doubles, so they are narrowed explicitly to the engine's floats.
eng::Point toPoint(cpVect v) {
    return eng::Point(static_cast<float>(v.x), static_cast<float>(v.y));
}

}  // namespace

void playWeaponSound(int effect) {
    if (sndEng) sndEng->playSound(effect);
}

void playWeaponSoundVP(int effect, float volume, float pitch) {
    if (sndEng) sndEng->playSoundVP(effect, volume, pitch);
}

void playWeaponSoundAt(int effect, cpVect point) {
    if (sndEng) sndEng->playSoundPosition(effect, toPoint(point));
}

void playWeaponSoundAtVP(int effect, cpVect point, float volume, float pitch) {
    if (sndEng) sndEng->playSoundPositionVP(effect, toPoint(point), volume, pitch);
}
