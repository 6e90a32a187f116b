#pragma once
// Scene-node base of every physical actor the collision handlers talk to
// (soldiers, drones). Contact flags are two-phase: the handlers set the new
// flags during the physics step; the actor's own step reads them and then
// calls latchContacts(), so getContact()/getFootContact() report the last
// completed step.
#include <chipmunk/chipmunk.h>

#include <string>

#include "engine/Node.h"

class CollisionObject : public eng::Node {
  public:
    static CollisionObject* create();
    bool init() override;

    virtual void setContact(bool contact) { newContact_ = contact; }
    virtual bool getContact() { return contact_; }
    virtual void setFootContact(bool contact) { newFootContact_ = contact; }
    virtual bool getFootContact() { return footContact_; }
    virtual cpVect getBodyPosition() { return cpvzero; }
    virtual cpVect getBodyVelocity() { return cpvzero; }
    virtual int getDamageAmmoType() { return damageAmmoType_; }
    virtual std::string getDamagePeerId() { return damagePeerId_; }
    virtual void setDamagePeerId(const std::string& peerId) { damagePeerId_ = peerId; }
    virtual std::string getPeerID() { return ""; }
    virtual int getTeamId() { return teamId_; }
    virtual void setTeamId(int teamId) { teamId_ = teamId; }
    // What the weapons ask of a soldier hit by them; an actor that is no
    // soldier takes no damage here and has no head.
    virtual void addDamage(float, const std::string&, int, bool) {}
    virtual bool isDucked() { return false; }
    virtual bool isDead() { return false; }
    virtual cpShape* getHeadShape() const { return nullptr; }

    bool getIsCONTACT() const { return isCONTACT_; }
    // Soldiers say so when they are made, so the collision handlers tell
    // them from other actors without a type look-up on every contact.
    bool isSoldier() const { return soldier_; }
    // The flags the handlers set during this step, before latching.
    bool getNewContact() const { return newContact_; }
    bool getNewFootContact() const { return newFootContact_; }
    // End of the actor's step: new flags become the current ones and clear.
    void latchContacts();

  protected:
    bool soldier_ = false;
    bool isCONTACT_ = false;
    bool newContact_ = false;
    bool newFootContact_ = false;
    bool contact_ = false;
    bool footContact_ = false;
    std::string damagePeerId_ = "0";
    int damageAmmoType_ = 0;
    int teamId_ = 0;
};
