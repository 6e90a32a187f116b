#pragma once
// The local soldier as a power-up acts on him. The soldier lives in the layer
// above, which fills SoldierLookup's target with its own.
#include <string>

#include "engine/Geometry.h"

class PowerUpTarget {
  public:
    virtual ~PowerUpTarget() = default;
    // False outside a match (no local soldier).
    virtual bool exists() = 0;
    virtual std::string getPeerID() = 0;
    virtual int getHP() = 0;
    virtual void setHP(int hp) = 0;
    virtual void setPower(float power) = 0;
    virtual void setThrust(bool on) = 0;
    virtual float getThrustFactor() = 0;
    virtual void setThrustFactor(float factor) = 0;
    virtual void setMove(bool held) = 0;
    virtual void clearContact() = 0;
    virtual void clearJumpUsed() = 0;
    virtual void setBoostColor(const eng::Color4B& color) = 0;
};
