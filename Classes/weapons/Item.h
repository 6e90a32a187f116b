#pragma once
// Scene-node base of every object that lies in, flies through or is carried
// through the world: weapons, grenades, launched rounds, flags and power-ups.
// It owns one physics body and one shape (made by the class's initBody), the
// identities that tie it to the network (world id, holder's and simulating
// device's peer ids), the flags the world weapon manager reads, a pick-up
// lock, the holding configurations and the player-modifier interface.
//
// While synced, the body's and the shape's user data point to the item (as an
// eng::Node*), so the shared velocity function uses the item's own gravity
// and damping and the collision handlers find it.
#include <chipmunk/chipmunk.h>

#include <string>

#include "engine/Node.h"
#include "shell/BodyVelocityOwner.h"

class Item : public eng::Node, public BodyVelocityOwner {
  public:
    static Item* create();
    ~Item() override;
    bool init() override;

    virtual bool getIsGrabable() const { return isGrabable_; }
    virtual bool getIsManaged() const { return isManaged_; }
    virtual bool getIsMapSpawn() const { return isMapSpawn_; }
    virtual void setIsGrabable(bool on) { isGrabable_ = on; }
    virtual void setIsManaged(bool on) { isManaged_ = on; }
    virtual void setIsMapSpawn(bool on) { isMapSpawn_ = on; }
    // Creates the body and shape; the base has none.
    virtual void initBody() {}
    // Per frame while a remote or code-driven soldier holds the item.
    virtual void updateRemoteItemStep(float) {}
    // Per frame while the local soldier holds it or it flies launched.
    virtual void updateItemStep(float) {}
    virtual void addBodyShape();
    virtual void removeBodyShape();
    virtual void syncBody();
    virtual void unSyncBody();
    // From the collision handlers: peerId is the soldier or drone touched
    // (empty for tiles), collisionType the other shape's type. The result
    // decides whether the physics keeps the contact.
    virtual bool setContact(bool contact, const std::string& peerId, int collisionType);
    virtual bool getContact() const { return contact_; }
    // The local player's second hand; the base forwards to the dual placement.
    virtual void setHostDualConfiguration() { setDualConfiguration(); }
    virtual void setPrimaryConfiguration() {}
    virtual void setSecondaryConfiguration() {}
    virtual void setDualConfiguration() {}
    virtual void setMapConfiguration() {}
    virtual void setFiring(bool on) { firing_ = on; }
    virtual bool isFiring() const { return firing_; }
    virtual bool isInSpace() const { return inSpace_; }
    virtual void setPlayerID(const std::string& id) { playerID_ = id; }
    virtual std::string getPlayerID() const { return playerID_; }
    virtual void setUUID(const std::string& id) { uuid_ = id; }
    virtual std::string getUUID() const { return uuid_; }
    virtual void setHostID(const std::string& id) { hostID_ = id; }
    virtual std::string getHostID() const { return hostID_; }
    virtual bool isRight() const { return true; }
    virtual void setRight(bool) {}
    virtual float getUpdateElapsed() const { return updateElapsed_; }
    virtual void setUpdateElapsed(float seconds) { updateElapsed_ = seconds; }
    virtual void setNormal(cpVect normal) { normal_ = normal; }
    virtual cpVect getNormal() const { return normal_; }
    virtual bool isNew() const { return isNew_; }
    virtual void setIsNew(bool on) { isNew_ = on; }
    // Power-ups: offered to the soldier as modifiers; doPlayerMod returns
    // false once the effect has ended.
    virtual bool canPlayerBeModed() const { return false; }
    virtual bool isModItem() const { return false; }
    virtual void startPlayerMod() {}
    virtual void stopPlayerMod() {}
    virtual bool doPlayerMod(float) { return false; }

    cpBody* getBody() const { return body_; }
    cpShape* getShape() const { return shape_; }
    float getRestCount() const { return restCount_; }
    void setRestCount(float count) { restCount_ = count; }
    float getBroadcastElapsed() const { return broadcastElapsed_; }
    void setBroadcastElapsed(float seconds) { broadcastElapsed_ = seconds; }
    float getLockElapsed() const { return lockElapsed_; }
    void setLockElapsed(float seconds) { lockElapsed_ = seconds; }
    float getTimeSinceShot() const { return timeSinceShot_; }

    cpVect getBodyGravity() const override { return gravity_; }
    cpFloat getBodyDamping() const override { return damping_; }

  protected:
    bool contact_ = false;
    bool firing_ = false;
    bool inSpace_ = false;
    cpBody* body_ = nullptr;
    cpShape* shape_ = nullptr;
    double damping_ = 0;
    cpVect gravity_ = cpvzero;
    std::string playerID_;
    std::string hostID_ = "0";
    float timeSinceShot_ = 0;
    float updateElapsed_ = 0;
    float restCount_ = 0;
    float broadcastElapsed_ = 0;
    cpVect normal_ = cpvzero;
    bool isNew_ = true;
    bool locked_ = false;
    float lockElapsed_ = 0;
    bool isGrabable_ = true;
    bool isManaged_ = false;
    bool isMapSpawn_ = false;
    std::string uuid_;
};
