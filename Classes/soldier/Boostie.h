#pragma once
// One jet-pack flame of a soldier: a flickering flame under the boot, a trail
// of motion streaks and a smoke cloud left behind in the world layer while
// the jet pack burns. Each soldier view has two and feeds them every frame.
#include <chipmunk/chipmunk.h>

#include "engine/MotionStreak.h"
#include "engine/Node.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"

class Boostie : public eng::Node {
  public:
    static Boostie* create();
    ~Boostie() override;
    bool init() override;

    // thrust: the soldier's thrust factor 0..1; the velocity is not used.
    void updateStep(float dt, float thrust, cpVect velocity);
    // Makes the current trail vanish at once (after a spawn or a jump of the soldier).
    void reset();
    // Hiding also clears the smoke.
    void setVisible(bool visible) override;
    void setStreakColor(const eng::Color3B& color);

    eng::Sprite* getFlame() const { return flame_.get(); }
    eng::MotionStreak* getStreak() const { return streak_.get(); }
    eng::MotionStreak* getOldStreak() const { return oldStreak_.get(); }
    eng::ParticleSystem* getSmoke() const { return smoke_.get(); }
    float getSmokeLevel() const { return smokeLevel_; }
    float getFlameLevel() const { return flameLevel_; }
    bool getDetachStreak() const { return detachStreak_; }

  private:
    void dropStreak(eng::RefPtr<eng::MotionStreak>& streak);
    // Below the boot, in the world layer's space (the world's when there is no world layer).
    eng::Point emissionPoint() const;

    eng::RefPtr<eng::Sprite> flame_;
    eng::RefPtr<eng::MotionStreak> streak_;
    eng::RefPtr<eng::MotionStreak> oldStreak_;
    eng::RefPtr<eng::ParticleSystem> smoke_;
    float smokeLevel_ = 0;
    float phase_ = 0;
    bool flickerToggle_ = false;
    float flameLevel_ = 0;
    float streakTimer_ = 0;
    bool detachStreak_ = false;
    eng::Color3B streakColor_{255, 255, 255};
};
