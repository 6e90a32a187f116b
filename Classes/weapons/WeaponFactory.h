#pragma once
// Makes the items by kind and answers which kinds belong to a class of
// weapons. This base holds the kind classes the match world asks about; the
// item creation comes with the item classes.
class WeaponFactory {
  public:
    // The primaries that show the laser sight (the pistols, the automatic
    // rifles, the shotgun and the submachine guns).
    static bool isLaserSight(int itemType);
};
