/*
 * Defines the match's shared globals with the values they hold until something sets them: null
 * pointers, zero offsets and the default flags.
 */
#include "world/WorldGlobals.h"

cpSpace* space = nullptr;
cpBody* staticBody = nullptr;
eng::Layer* worldLayer = nullptr;
MapManager* mapManager = nullptr;
SoldierManager* soldierManager = nullptr;
float gravityFactor = 1.0f;
float playerScale = 0.4f;
std::string sargePeerId = "S";
int tileSize = 64;
int layerOffsetX = 0;
int layerOffsetY = 0;
bool PAUSED = false;
bool DEBUG_MODE = false;
bool SHOWBLOOD = true;
bool CTF_MODE = false;
int globalSeed = 0;
