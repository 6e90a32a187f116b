/*
 * Runs the threat arrows in two ways that share the map of arrows by id. A notification handled by
 * onRadarAlert lights one arrow at once, at full strength and enlarged. Each updateStep then
 * shrinks and fades all arrows and brightens again those whose target moves fast or carries a
 * flag. Targets are looked up afresh by id on each use, so an arrow can outlive its target and
 * simply fades out. An id needs addAlert before its alerts show.
 */
#include "modes/screens/Radar.h"

#include <algorithm>
#include <cmath>

#include "engine/Dictionary.h"
#include "engine/Director.h"
#include "engine/NotificationCenter.h"
#include "engine/String.h"
#include "shell/Helpers.h"
#include "shell/NotificationNames.h"
#include "shell/SharedGlobals.h"
#include "soldier/SoldierController.h"
#include "soldier/SoldierGlobals.h"
#include "soldier/SoldierHostController.h"
#include "weapons/ItemPurchase.h"
#include "weapons/ItemType.h"
#include "weapons/Weapon.h"
#include "world/CollisionObject.h"
#include "world/DroneGlobals.h"
#include "world/WorldGlobals.h"

namespace {

constexpr eng::Color3B kMateColour{0, 255, 0};
constexpr eng::Color3B kFoeColour{255, 0, 0};
// Per step an arrow loses 5 and a lit one gains 10, so lighting nets 5: opacity runs 0, 10, 15, 20
// up to 200. Left alone, 200 takes 40 steps to reach 0.
constexpr uint8_t kFadeStep = 5;
constexpr int kLightStep = 10;
constexpr float kShrinkStep = 0.05f;
// The "rangefinder" upgrade shortens arrows over this distance, down to kShortest.
constexpr float kRangefinderReach = 1000;
constexpr float kShortest = 0.3f;

// Without a local soldier nobody counts as a team mate, so such arrows turn red.
bool isTeamMate(CollisionObject* object) {
    return hostSoldier && hostSoldier->isSameTeam(object->getTeamId());
}

bool carries(SoldierController* soldier, ItemType flag) {
    const Weapon* primary = soldier->getPrimaryWeapon();
    const Weapon* secondary = soldier->getSecondaryWeapon();
    return (primary && primary->getType() == flag) || (secondary && secondary->getType() == flag);
}

}  // namespace

Radar* Radar::create() {
    return eng::createObject<Radar>();
}

Radar::~Radar() {
    eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
    for (auto& [id, arrow] : alerts_) removeChild(arrow.get(), true);
}

// Screen size is read once here; the circle keeps this centre afterwards.
bool Radar::init() {
    if (!eng::Node::init()) return false;
    range_ = kRange;
    alerts_.clear();
    eng::NotificationCenter::sharedNotificationCenter()->addObserver(this, &Radar::onRadarAlert,
                                                                     notification::RadarAlert);
    centre_ = eng::Point(screenSize.width / 2, screenSize.height / 2);
    return true;
}

void Radar::addAlert(const std::string& peerId) {
    ArrowAlert* arrow = ArrowAlert::create();
    if (!arrow) return;
    arrow->setAnchorPoint(eng::Point(0.5f, 0.5f));
    arrow->setPosition(centre_);
    addChild(arrow);
    // Callers add each id once; a second call replaces the entry.
    if (auto old = alerts_.find(peerId); old != alerts_.end()) removeChild(old->second.get(), false);
    alerts_[peerId] = arrow;
    // A new arrow starts hidden and fully transparent, so it stays unseen until an alert or a step
    // lights it.
    arrow->setVisible(false);
    arrow->getSprite()->setOpacity(0);
}

void Radar::removeAlert(const std::string& peerId) {
    auto found = alerts_.find(peerId);
    if (found == alerts_.end()) return;
    removeChild(found->second.get(), false);
    alerts_.erase(found);
}

ArrowAlert* Radar::getAlert(const std::string& peerId) const {
    auto found = alerts_.find(peerId);
    return found == alerts_.end() ? nullptr : found->second.get();
}

// A missing key and an entry of another type both end up as null from the cast, so the search
// moves on to the drones.
CollisionObject* Radar::findCollisionObjectById(const std::string& peerId) {
    if (peerSoldiers)
        if (auto* soldier = dynamic_cast<CollisionObject*>(peerSoldiers->objectForKey(peerId)))
            return soldier;
    if (allEnemies) return dynamic_cast<CollisionObject*>(allEnemies->objectForKey(peerId));
    return nullptr;
}

int Radar::playerHasFlag(const std::string& peerId) {
    auto* soldier =
        peerSoldiers ? dynamic_cast<SoldierController*>(peerSoldiers->objectForKey(peerId)) : nullptr;
    if (!soldier) return 0;
    // Orange is tested first, so a soldier holding both flags reports 3. The result also serves as
    // the index into teamColors in stepArrow.
    if (carries(soldier, ItemType::FlagOrange)) return 3;
    if (carries(soldier, ItemType::FlagBlue)) return 1;
    return 0;
}

void Radar::onRadarAlert(eng::Ref* payload) {
    auto* id = dynamic_cast<eng::String*>(payload);
    if (!id) return;
    CollisionObject* object = findCollisionObjectById(id->getString());
    if (!object) return;
    const cpVect at = object->getBodyPosition();
    if (isOnScreen(at, kAlertMargin, kAlertMargin)) return;
    // Distance is measured from the view's centre in the world, not from the local soldier.
    if (!(cpvdist(at, cpv(centerPoint.x, centerPoint.y)) < range_)) return;
    ArrowAlert* arrow = getAlert(id->getString());
    if (!arrow) return;
    arrow->setVisible(true);
    arrow->getSprite()->setOpacity(kLitOpacity);
    arrow->getSprite()->setColor(isTeamMate(object) ? kMateColour : kFoeColour);
    arrow->setArrowViewScale(ArrowAlert::kPopScale);
}

void Radar::updateStep(float) {
    // The loop walks the map itself, so a step must not add or remove alerts.
    for (auto& [id, arrow] : alerts_) stepArrow(id, *arrow);
}

void Radar::stepArrow(const std::string& peerId, ArrowAlert& arrow) {
    CollisionObject* object = findCollisionObjectById(peerId);
    eng::Sprite* sprite = arrow.getSprite();

    // Each arrow rides the circle at the angle it points to.
    const float windowHeight = eng::Director::sharedDirector()->getWinSize().height;
    // Rotation is in degrees and turns the opposite way to the angle used by cos and sin, hence
    // the minus. With a window 320 high the radius is 120, so rotation 90 puts the arrow 120 below
    // the centre.
    const float a = -arrow.getRotation() * static_cast<float>(M_PI) / 180.0f;
    arrow.setPosition(centre_ + eng::Point(std::cos(a), std::sin(a)) * (windowHeight * 3 / 8));

    const float viewScale = hostSoldier ? hostSoldier->getViewScale() : 1.0f;
    arrow.setScale(viewScale * arrow.getArrowViewScale());
    // The enlargement set by an alert wears off by 0.05 per step and stops at the rest scale.
    const float shrunk = arrow.getArrowViewScale() - kShrinkStep;
    arrow.setArrowViewScale(shrunk > ArrowAlert::kRestScale ? shrunk : ArrowAlert::kRestScale);

    const uint8_t opacity = sprite->getOpacity();
    // The comparison comes before the subtraction because opacity is unsigned: 3 becomes 0 and
    // does not wrap round.
    sprite->setOpacity(opacity > kFadeStep ? opacity - kFadeStep : 0);
    if (sprite->getOpacity() == 0) arrow.setVisible(false);

    int flagTeam = 0;
    if (CTF_MODE) {
        flagTeam = playerHasFlag(peerId);
        if (flagTeam >= 1 && object && !isOnScreen(object->getBodyPosition(), kLitMargin, kLitMargin))
            sprite->setOpacity(kLitOpacity);
    }
    // With its target gone the arrow has still faded above, and it keeps its last heading.
    if (!object) return;

    const cpVect at = object->getBodyPosition();
    const cpVect d = cpvsub(at, cpv(centerPoint.x, centerPoint.y));
    arrow.setRotation(vectorToHeading(d));
    const double dist = cpvlength(d);

    sprite->setScale(1.0f);
    // The upgrade shows distance as length: 400 away gives 0.6, and from 700 on the arrow stays at
    // 0.3.
    if (ItemPurchase::isItemPurchased("rangefinder"))
        sprite->setScaleY(std::clamp(1.0f - static_cast<float>(dist) / kRangefinderReach, kShortest, 1.0f));

    const bool fast = cpvlength(object->getBodyVelocity()) > kFastSpeed && range_ > dist;
    if ((fast || flagTeam != 0) && !isOnScreen(at, kLitMargin, kLitMargin)) {
        arrow.setVisible(true);
        // Summed as int and then capped at 200, so the narrow opacity type cannot overflow.
        const int lit = sprite->getOpacity() + kLightStep;
        sprite->setOpacity(lit <= kLitOpacity - 1 ? static_cast<uint8_t>(lit) : kLitOpacity);
        if (flagTeam >= 1)
            sprite->setColor(teamColors[static_cast<size_t>(flagTeam)]);
        else
            sprite->setColor(isTeamMate(object) ? kMateColour : kFoeColour);
    }
}
