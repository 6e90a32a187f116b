#pragma once
// Positional sound effects of the match's effects; nothing plays without the
// sound front end.
#include <chipmunk/chipmunk.h>

#include "shell/SharedGlobals.h"
#include "shell/Sound.h"

inline void playEffectAt(int effect, cpVect position, float gain, float pitch) {
    if (sndEng)
        sndEng->playSoundPositionVP(
            effect, eng::Point(static_cast<float>(position.x), static_cast<float>(position.y)), gain, pitch);
}

// Ids of the sound effects the effects play.
enum EffectSoundId : int {
    kSoundExplode = 9,
    kSoundImpact = 12,
    kSoundGas = 53,
    kSoundEnergy = 54,
    kSoundProxy = 55,
};
