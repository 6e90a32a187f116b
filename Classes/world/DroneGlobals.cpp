#include "world/DroneGlobals.h"

eng::Dictionary* activeEnemies = nullptr;
eng::Dictionary* allEnemies = nullptr;
