#pragma once
// Collision types of the physics shapes. A shape's type is also its group and
// its layer mask (categories = mask = type), so shapes of one type never touch
// and two types touch exactly when their bits overlap.
#include <chipmunk/chipmunk.h>

enum CollisionType : int {
    kCollisionLooseItem = 2,        // items lying in the world, ragdoll parts
    kCollisionShield = 13,          // the riot shield
    kCollisionLocalSoldier = 21,    // the local soldier and the code-driven soldiers
    kCollisionLaunched = 68,        // grenades, rockets, shells and saw blades in flight
    kCollisionRemoteSoldier = 132,  // remote soldiers
    kCollisionTile = 323,           // map tiles
    kCollisionDrone = 577,          // drones and the humanoid drones' soldiers
};

// The layers of every shape type but the tiles: a query whose mask misses
// them can only hit tiles.
constexpr cpBitmask kLayersBesideTiles = kCollisionLooseItem | kCollisionShield | kCollisionLocalSoldier |
                                         kCollisionLaunched | kCollisionRemoteSoldier | kCollisionDrone;

// Bullet classes: shots are no shapes, the class travels in the fire payloads.
enum BulletClass : int {
    kBulletLocal = 1024,  // the local player's and the type-21 code-driven soldiers' shots
    kBulletRemote = 32,   // a remote player's shots replayed on this device
    kBulletDrone = 260,   // drones' shots
};

// Layer masks of the queries.
enum QueryMask : unsigned int {
    kMaskTiles = 256,         // map tiles
    kMaskTilesShields = 264,  // map tiles, riot shields
    kMaskLocalBullet = 648,   // riot shields, remote soldiers, drones
    kMaskDroneBullet = 408,   // riot shields, all soldiers, map tiles
    kMaskSight = 904,         // riot shields, remote soldiers, map tiles, drones
    kMaskMelee = 640,         // remote soldiers and drones
};

// The filter of a shape of the given type.
inline cpShapeFilter collisionFilter(int type) {
    const auto bits = static_cast<cpBitmask>(type);
    return cpShapeFilterNew(static_cast<cpGroup>(type), bits, bits);
}

// The filter of a query that sees the shapes whose layers overlap the mask;
// shapes of `group` are skipped (CP_NO_GROUP: none).
inline cpShapeFilter queryFilter(unsigned int mask, cpGroup group = CP_NO_GROUP) {
    return cpShapeFilterNew(group, CP_ALL_CATEGORIES, static_cast<cpBitmask>(mask));
}

// Collision type, group and layers of a shape in one call.
inline void setShapeCollision(cpShape* shape, int type) {
    cpShapeSetCollisionType(shape, static_cast<cpCollisionType>(type));
    cpShapeSetFilter(shape, collisionFilter(type));
}
