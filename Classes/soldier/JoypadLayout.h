#pragma once
// The stick layout a match's joypad is built with: the two stick centres in
// points and the two stick scales. Set from the stored control layout before
// a match; the joypad reads them when it is created.
#include "engine/Geometry.h"

// Centre of the left and of the right stick.
extern eng::Point LEFT_PAD;
extern eng::Point RIGHT_PAD;
// Scale of the aiming and of the movement stick (1 until set).
extern float FIRE_PAD_SCL;
extern float MOVE_PAD_SCL;

// Reads "LeftPadX", "LeftPadY", "RightPadX", "RightPadY", "FirePadScl" and
// "MovePadScl" into the globals, with the launch defaults for missing keys.
void loadPadLayoutFromSettings();
