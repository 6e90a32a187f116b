#pragma once
// The SDK's game-services client, as the sign-in service supplies it.
#include "platform/gpg/RealTimeMultiplayerManager.h"

namespace gpg {

class GameServices {
  public:
    virtual ~GameServices() = default;
    virtual RealTimeMultiplayerManager& RealTimeMultiplayer() = 0;
};

}  // namespace gpg
