/*
 * Passes the orange picture and kind to initFlag for setup.
 */
#include "weapons/FLAGORANGE.h"

FLAGORANGE* FLAGORANGE::create() {
    return eng::createObject<FLAGORANGE>();
}

bool FLAGORANGE::init() {
    return initFlag("flagOrange.png", ItemType::FlagOrange);
}
