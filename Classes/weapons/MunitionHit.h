#pragma once
// A direct hit of a launched round on a player: reported as "PlayerDamaged"
// with the point as an offset from the victim's body (absolute for a drone),
// posted once the physics step that found it has ended.
#include <chipmunk/chipmunk.h>

#include <string>

void reportMunitionHit(cpVect point, cpVect velocity, int ammoType, int damage, const std::string& victim,
                       const std::string& shooter);
