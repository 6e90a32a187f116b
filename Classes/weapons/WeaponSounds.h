#pragma once
// The sound effects of the items, played through the sound front end when one
// exists (no front end, as in tests and menus: silence).
#include <chipmunk/chipmunk.h>

enum WeaponSound : int {
    kSoundDryFire = 0,
    kSoundMp5 = 5,
    kSoundM16 = 7,
    kSoundJet = 8,
    kSoundGrenade1 = 13,
    kSoundGrenade2 = 14,
    kSoundRicochet = 16,
    kSoundClank = 15,
    kSoundSnatch = 17,
    kSoundDeagle = 18,
    kSoundMagnum = 19,
    kSoundUzi = 20,
    kSoundShotgun = 21,
    kSoundM93ba = 22,
    kSoundAk47 = 23,
    kSoundSaw = 33,
    kSoundRocket = 34,
    kSoundM14 = 35,
    kSoundLaser = 36,
    kSoundTavor = 37,
    kSoundTec9 = 38,
    kSoundRg6 = 39,
    kSoundXm8 = 40,
    kSoundMinigun = 41,
    kSoundMinigunSpin = 42,
    kSoundSilencer = 51,
    kSoundFlame = 52,
    kSoundProxy = 55,
};

void playWeaponSound(int effect);
void playWeaponSoundVP(int effect, float volume, float pitch);
// Loudness falls with the distance of the point from the view centre.
void playWeaponSoundAt(int effect, cpVect point);
void playWeaponSoundAtVP(int effect, cpVect point, float volume, float pitch);
