#include "weapons/WeaponFactory.h"

bool WeaponFactory::isLaserSight(int itemType) {
    // deagle, magnum, uzi, mp5, ak47, m16, shotgun; gdeagle, tavor, tec9, xm8
    return (itemType >= 3 && itemType <= 9) || itemType == 18 || itemType == 26 || itemType == 28 ||
           itemType == 31;
}
