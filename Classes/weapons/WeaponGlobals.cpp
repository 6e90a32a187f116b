/*
 * Defines the one registry pointer, null until a match sets it.
 */
#include "weapons/WeaponGlobals.h"

eng::Dictionary* weapons = nullptr;
