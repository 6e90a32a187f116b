#pragma once
// Blood, sparks, explosions, hazards and the screen shake of a match. This
// base keeps the world step's calls; the effects come with their own classes.
#include <chipmunk/chipmunk.h>

#include "engine/Node.h"

class EffectsManager : public eng::Node {
  public:
    static EffectsManager* create();
    bool init() override;

    virtual void updateStep(float) {}
    void setBlood(bool on) { blood_ = on; }
    bool getBlood() const { return blood_; }
    // The camera's shake offset this frame.
    virtual cpVect getShakeOffset() { return cpvzero; }

  protected:
    bool blood_ = true;
};
