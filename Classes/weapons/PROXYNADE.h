#pragma once
// The proximity grenade: it flies straight, lays a mine where it meets a map
// tile, blows up as a fragmentation grenade when it hits a soldier or a drone
// or when its 1.2 s fuse burns out in the air, and bounces off riot shields.
#include "weapons/Grenade.h"

class PROXYNADE : public Grenade {
  public:
    static PROXYNADE* create();
    bool init() override;

    bool setContact(bool contact, const std::string& peerId, int collisionType) override;
    void setMapConfiguration() override;
    void detonate(eng::Ref* record) override;

    bool isMinePlaced() const { return minePlaced_; }

  protected:
    const GrenadeSpec& spec() const override;
    float heldScale() const override { return 1.2f; }
    float mapScaleExtra() const override { return 0.2f; }
    void onFuseBurnt() override;
    void afterFuse() override;

  private:
    bool minePlaced_ = false;
};
