#pragma once
// The sound effects of the soldiers, played through the sound front end when
// one exists (no sound front end, as in tests and menus: silence).
#include <chipmunk/chipmunk.h>

enum SoldierSound : int {
    kSoundMelee = 2,
    kSoundGrenadeThrow = 3,
    kSoundWeaponTaken = 4,
    kSoundHit = 6,
    kSoundJet = 8,
    kSoundFootstep = 10,
    kSoundJump = 11,
    kSoundGrenadeTaken = 17,
};

void playSoldierSound(int effect, float gain, float pitch);
// Loudness falls with the distance from the local soldier.
void playSoldierSoundAt(int effect, cpVect position, float gain, float pitch);
// The display's share of the view zoom (aspect correction times view factor).
float viewScaleCorrection();
