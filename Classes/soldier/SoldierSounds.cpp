/*
 * Passes the soldiers' sound requests on to the shared sound engine and combines two display
 * factors into one scale.
 */
#include "soldier/SoldierSounds.h"

#include "PlatformClasses/ApplicationInterface.h"
#include "shell/SharedGlobals.h"
#include "shell/Sound.h"

void playSoldierSound(int effect, float gain, float pitch) {
    // Without a sound engine the request is dropped, not queued.
    if (sndEng) sndEng->playSoundVP(effect, gain, pitch);
}

void playSoldierSoundAt(int effect, cpVect position, float gain, float pitch) {
    if (sndEng)
        sndEng->playSoundPositionVP(
            effect, eng::Point(static_cast<float>(position.x), static_cast<float>(position.y)), gain, pitch);
}

float viewScaleCorrection() {
    return ApplicationInterface::aspectCorrection() * ApplicationInterface::viewFactor();
}
