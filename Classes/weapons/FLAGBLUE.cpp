/*
 * Passes the blue picture and kind to initFlag for setup.
 */
#include "weapons/FLAGBLUE.h"

FLAGBLUE* FLAGBLUE::create() {
    return eng::createObject<FLAGBLUE>();
}

bool FLAGBLUE::init() {
    return initFlag("flagBlue.png", ItemType::FlagBlue);
}
