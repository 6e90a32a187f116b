/*
 * Holds the global pointers to the soldiers and, during static initialisation, fills the shared
 * SoldierLookup through which the weapons reach them. The callbacks and the power-up target read
 * the globals anew on each call, so a soldier may be set, replaced or cleared at any time without
 * registering again.
 */
#include "soldier/SoldierGlobals.h"

#include "soldier/SoldierHostController.h"
#include "soldier/SoldierView.h"
#include "weapons/SoldierLookup.h"

SoldierHostController* hostSoldier = nullptr;
eng::Dictionary* peerSoldiers = nullptr;

namespace {

// The local soldier as the power-ups see him.
class LocalSoldierTarget : public PowerUpTarget {
  public:
    // Whoever clears hostSoldier needs no further step here: the setters then do nothing and the
    // number getters return 0.
    bool exists() override { return hostSoldier != nullptr; }
    std::string getPeerID() override { return hostSoldier ? hostSoldier->getPeerID() : ""; }
    int getHP() override { return hostSoldier ? hostSoldier->getHP() : 0; }
    void setHP(int hp) override {
        if (hostSoldier) hostSoldier->setHP(hp);
    }
    void setPower(float power) override {
        if (hostSoldier) hostSoldier->setPower(power);
    }
    void setThrust(bool on) override {
        if (hostSoldier) hostSoldier->setThrust(on);
    }
    float getThrustFactor() override { return hostSoldier ? hostSoldier->getThrustFactor() : 0; }
    void setThrustFactor(float factor) override {
        if (hostSoldier) hostSoldier->setThrustFactor(factor);
    }
    void setMove(bool held) override {
        if (hostSoldier) hostSoldier->setMove(held);
    }
    void clearContact() override {
        if (hostSoldier) hostSoldier->setContact(false);
    }
    void clearJumpUsed() override {
        if (hostSoldier) hostSoldier->setJumpUsed(false);
    }
    void setBoostColor(const eng::Color4B& color) override {
        // A soldier without a drawing drops the colour; it is not kept for a view attached later.
        if (hostSoldier && hostSoldier->getSoldierView()) hostSoldier->getSoldierView()->setBoostColor(color);
    }
};

// Lets the weapons find the soldiers these globals point to.
const bool lookupFilled = [] {
    // Static because the lookup keeps its address after this lambda has returned.
    static LocalSoldierTarget target;
    SoldierLookup& lookup = SoldierLookup::shared();
    lookup.localSoldier = []() -> CollisionObject* { return hostSoldier; };
    lookup.peerSoldier = [](const std::string& id) -> CollisionObject* {
        // Gives null while there is no dictionary, so callers must check the result.
        return peerSoldiers ? peerSoldiers->objectAs<SoldierController>(id) : nullptr;
    };
    lookup.powerUpTarget = &target;
    return true;
}();

}  // namespace
