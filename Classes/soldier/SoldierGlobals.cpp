#include "SoldierGlobals.h"

SoldierHostController* hostSoldier = nullptr;
eng::Dictionary* peerSoldiers = nullptr;
