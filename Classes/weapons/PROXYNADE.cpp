/*
 * Decides whether a thrown grenade ends as a mine or as a blast. A hit on a player or a burnt fuse
 * changes ammoType_ to FragNade, while afterFuse lays the mine on contact. Once minePlaced_ is
 * set, detonate stays silent, so the mine's record is not followed by a second one.
 */
#include "weapons/PROXYNADE.h"

#include "engine/Sprite.h"
#include "weapons/WeaponSounds.h"
#include "world/CollisionType.h"
#include "world/ExplosionRecord.h"

namespace {

const GrenadeSpec kSpec{ItemType::ProxyNade, "mine1.png", 1.2, true, 0.6, -250, 0.1f, 0.99f};

}  // namespace

PROXYNADE* PROXYNADE::create() {
    return eng::createObject<PROXYNADE>();
}

const GrenadeSpec& PROXYNADE::spec() const {
    return kSpec;
}

bool PROXYNADE::init() {
    if (!Grenade::init()) return false;
    minePlaced_ = false;
    return true;
}

void PROXYNADE::setMapConfiguration() {
    Grenade::setMapConfiguration();
    weaponSprite_->setScale(1.0f);
}

void PROXYNADE::onFuseBurnt() {
    // Out of time in the air: it explodes as a fragmentation grenade.
    ammoType_ = ItemType::FragNade;
}

void PROXYNADE::afterFuse() {
    // A grenade that can be picked up keeps its gravity and lays nothing.
    if (getIsGrabable()) return;
    // In flight it keeps a straight line.
    gravity_ = cpvzero;
    if (!contact_ || minePlaced_) return;
    firing_ = true;
    minePlaced_ = true;
    const cpVect at = cpv(getPositionX(), getPositionY());
    // The mine is its thrower's, whoever's device laid it.
    eng::Array* record = makeExplosionRecord(at, cpvzero, toInt(ItemType::ProxyNade), 1.0f, ownerID_);
    playWeaponSoundAt(kSoundProxy, at);
    postRecord(record);
}

bool PROXYNADE::setContact(bool touching, const std::string& peerId, int collisionType) {
    // Touching its own thrower clears the contact, so no mine is laid against him.
    if (peerId == ownerID_) {
        contact_ = false;
        return false;
    }
    // Reported as a contact, but contact_ stays as it was, so the shield itself gets no mine.
    if (collisionType == kCollisionShield) return true;
    if (!getIsGrabable() && !peerId.empty()) {
        ammoType_ = ItemType::FragNade;
        firing_ = true;
    }
    if (!contact_) contact_ = touching;
    return contact_;
}

void PROXYNADE::detonate(eng::Ref* record) {
    if (minePlaced_) return;
    playWeaponSoundAt(kSoundProxy, cpv(getPositionX(), getPositionY()));
    postRecord(record);
}
