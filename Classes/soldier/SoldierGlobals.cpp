#include "soldier/SoldierGlobals.h"

SoldierHostController* hostSoldier = nullptr;
eng::Dictionary* peerSoldiers = nullptr;
