#pragma once
// The shared globals of a match. The pointers point into the match that runs
// (Match sets them as it builds its parts and clears them as they go; null
// outside a match); the stage sets the values and flags.
#include <chipmunk/chipmunk.h>

#include <string>

#include "engine/Geometry.h"
#include "engine/Layer.h"
#include "shell/SharedGlobals.h"

class MapManager;
class SoldierManager;

// The match's physics space, null outside a match.
extern cpSpace* space;
// Carries every map tile shape; infinite mass, never moves.
extern cpBody* staticBody;
// Holds the map and every soldier, item and effect; moved by the camera.
extern eng::Layer* worldLayer;
extern MapManager* mapManager;
extern SoldierManager* soldierManager;
// Multiplies every body's own gravity; 0 on zero-gravity maps.
extern float gravityFactor;
// Scale of the soldiers' and items' pictures in a match (0.4).
extern float playerScale;
// Peer id of the drill sergeant ("S"); launched items pass through him.
extern std::string sargePeerId;
// Tile side in points (64 once a map is loaded).
extern int tileSize;
// worldLayer's position after the last physics step, truncated.
extern int layerOffsetX;
extern int layerOffsetY;
// The game is paused: the world step only steps the HUD and the sends.
extern bool PAUSED;
// Draw the physics shapes, dim the background, hide the map areas.
extern bool DEBUG_MODE;
// The "Blood" setting.
extern bool SHOWBLOOD;
// The match is a capture-the-flag match.
extern bool CTF_MODE;
// The seed of the next explosion record: read, then incremented, by whoever builds one.
extern int globalSeed;
