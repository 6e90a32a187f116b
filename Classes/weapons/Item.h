#pragma once
// Base of every object that can lie in, fly through or be carried through the
// world. This base carries the identities, the per-frame hook that the
// soldiers use and the contact state the collision handlers report; bodies,
// flags, locks and player modifiers come with the world weapon manager.
#include <chipmunk/chipmunk.h>

#include <string>

#include "engine/Node.h"

class Item : public eng::Node {
  public:
    static Item* create();
    bool init() override;

    // Peer id of the soldier holding the item; empty while it lies loose.
    virtual void setPlayerID(const std::string& id) { playerID_ = id; }
    virtual std::string getPlayerID() const { return playerID_; }
    // Peer id of the device that registered the item and simulates its body.
    virtual void setHostID(const std::string& id) { hostID_ = id; }
    virtual std::string getHostID() const { return hostID_; }
    virtual void setUUID(const std::string& id) { uuid_ = id; }
    virtual std::string getUUID() const { return uuid_; }

    // Called once per frame by whoever holds the item.
    virtual void updateItemStep(float dt);

    // From the collision handlers: peerId is the soldier or drone touched
    // (empty for tiles and shields), collisionType the other shape's type.
    // The result decides whether the contact takes place; this base keeps
    // the contact state and returns it.
    virtual bool setContact(bool contact, const std::string& peerId, int collisionType);
    virtual bool getContact() const { return contact_; }

    // Holding configurations: where the picture sits for each way of being held.
    virtual void setPrimaryConfiguration() {}
    virtual void setSecondaryConfiguration() {}
    virtual void setHostDualConfiguration() {}

    // The item's body; null until a class creates one.
    virtual cpBody* getBody() const { return nullptr; }

    // Player modifiers (power-ups acting on the soldier that took them):
    // doPlayerMod returns false once the effect has ended.
    virtual void startPlayerMod() {}
    virtual bool doPlayerMod(float) { return false; }
    virtual void stopPlayerMod() {}

  protected:
    bool contact_ = false;
    std::string playerID_;
    std::string hostID_ = "0";
    std::string uuid_;
};
