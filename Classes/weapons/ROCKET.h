#pragma once
// The rocket: it accelerates along its nose up to its speed limit, turns into
// its flight, bounces off walls with a clank in its first half second, then
// stops at the first contact (or when its centre enters a tile or a shield,
// or after 5 s) and is armed 0.1 s later. A player it strikes is reported
// once with a direct hit of 100.
#include "engine/ParticleSystem.h"
#include "weapons/Munition.h"

class ROCKET : public Munition {
  public:
    static constexpr double kSpeedLimit = 500;

    static ROCKET* create();
    ~ROCKET() override;
    bool init() override;

    void initBody() override;
    void updateItemStep(float dt) override;
    bool setContact(bool contact, const std::string& peerId, int collisionType) override;
    void updateEffects(float dt) override;
    cpFloat getBodyVelocityLimit() const override { return kSpeedLimit; }

    bool hasImpact() const { return impact_; }
    bool hasReportedHit() const { return hitReported_; }

  private:
    eng::RefPtr<eng::ParticleSystem> smoke_;
    bool impact_ = false;
    float impactTime_ = 0;
    float soundTime_ = 0;
    bool hitReported_ = false;
};
