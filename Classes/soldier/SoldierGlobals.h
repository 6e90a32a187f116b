#pragma once
// The soldiers of a match, shared by the world: the local soldier and the
// other players' soldiers by peer id. They point into the match's soldier
// manager (Match sets and clears them).
#include "engine/Dictionary.h"

class SoldierHostController;

// The local soldier, held by the soldier manager; null outside a match.
extern SoldierHostController* hostSoldier;
// Peer id -> SoldierController of every other player; null outside a match.
extern eng::Dictionary* peerSoldiers;
