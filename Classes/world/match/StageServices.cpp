/*
 * Runs the stage's shared per-frame work and its reactions to match events, reading the world
 * globals and the stage's fields and keeping no state of its own. The camera step writes the world
 * layer's position and the map step reads it, so the visible tiles match the picture only when the
 * map step comes second. Touches travel through the HUD to its joypad, while match events become
 * message lines whose names come from the network manager's peer table. Arriving players go
 * through the stage's virtual addRemotePlayer, which may lead back to the function of the same
 * name here.
 */
#include "world/match/StageServices.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Number.h"
#include "engine/String.h"
#include "modes/screens/HUD.h"
#include "modes/screens/ScoreKeeper.h"
#include "network/NetworkManager.h"
#include "shell/NotificationNames.h"
#include "shell/SharedGlobals.h"
#include "shell/Sound.h"
#include "soldier/AvatarRenderer.h"
#include "soldier/Joypad.h"
#include "soldier/LaserSight.h"
#include "soldier/SoldierGlobals.h"
#include "soldier/SoldierHostController.h"
#include "soldier/SoldierManager.h"
#include "soldier/SoldierRemoteController.h"
#include "soldier/SoldierView.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponFactory.h"
#include "world/CollisionType.h"
#include "world/MapManager.h"
#include "world/WorldGlobals.h"
#include "world/match/EffectsManager.h"
#include "world/match/Stage.h"
#include "world/match/WeaponManager.h"

namespace {

constexpr short kLineSeconds = 5;
const eng::Color3B kDeathColour{255, 0, 0};
const eng::Color3B kChatColour{255, 255, 255};
const eng::Color3B kSystemColour{250, 250, 0};
const eng::Color3B kJoinColour{25, 25, 225};
const eng::Color3B kLeaveColour{250, 250, 0};

NetworkManager* network() {
    return NetworkManager::sharedNetworkManager();
}

// The peer table of the network manager: peer id -> [.., name (1), skin (2), .., team (4), .., avatar (7)].
eng::Array* peerEntry(const std::string& peerId) {
    // Callers take a null result to mean that the peer is not in the table.
    return network()->getPeerPlayers()->objectAs<eng::Array>(peerId);
}

// A null entry, or a slot that yields no Integer, reads as 0, so such a peer ends up with skin 0
// and team 0.
int entryInteger(eng::Array* entry, size_t index) {
    auto* value = entry ? entry->objectAt<eng::Integer>(index) : nullptr;
    return value ? value->getValue() : 0;
}

std::string entryName(eng::Array* entry) {
    auto* name = entry ? entry->objectAt<eng::String>(1) : nullptr;
    return name ? name->getString() : std::string();
}

// dynamic_cast accepts null, so a null object and one that is not a String both give an empty
// text.
std::string textOf(eng::Ref* object) {
    auto* text = dynamic_cast<eng::String*>(object);
    return text ? text->getString() : std::string();
}

eng::Point toPoint(cpVect v) {
    return eng::Point(static_cast<float>(v.x), static_cast<float>(v.y));
}

}  // namespace

// The old layer position cancels out: L - (body - (centre - L)) is centre - body, so shake and
// lead never pile up from frame to frame. With the centre at (240, 145), the layer at (-100, -50)
// and the body at (350, 195), centerPoint is (340, 195) and the layer goes to (-110, -50), which
// puts the body back on the centre before shake and lead are added.
void StageServices::updateView() {
    if (!hostSoldier || !worldLayer) return;
    const eng::Size win = eng::Director::sharedDirector()->getWinSize();
    stage_.viewCentre_ = eng::Point(win.width / 2, win.height / 2 - 15);
    SoldierView* view = hostSoldier->getSoldierView();
    const float angle = (view ? view->getAimAngle() : 0.0f) * static_cast<float>(M_PI) / 180.0f;
    // The weapon's view offset counts only where it exceeds kLeadReach, so the lead never aims for
    // less than 40.
    const float reach = std::max(kLeadReach, static_cast<float>(hostSoldier->getViewOffset()));
    // The layer moves against the aim in x: at reach 40, angle 0 gives (-40, 0) and 90 degrees
    // gives (0, 40). The lead then closes 0.025 of the gap per frame, so from 0 towards -40 it
    // goes to -1, then -1.975.
    const eng::Point target(-reach * std::cos(angle), reach * std::sin(angle));
    // Once per frame, whatever the frame time.
    stage_.viewLead_ += (target - stage_.viewLead_) * kLeadRate;
    centerPoint = stage_.viewCentre_ - worldLayer->getPosition();
    eng::Point position = worldLayer->getPosition() - (toPoint(hostSoldier->getBodyPosition()) - centerPoint);
    if (stage_.getEffectsManager()) position += toPoint(stage_.getEffectsManager()->getShakeOffset());
    position += stage_.viewLead_;
    worldLayer->setPosition(position);
    if (scaleLayer) scaleLayer->setScale(hostSoldier->getViewScale());
}

void StageServices::updateMapView() {
    if (!mapManager || !worldLayer || !hostSoldier) return;
    const eng::Point p = worldLayer->getPosition();
    // The negated layer position is the world point at the origin of the layer's parent: a layer
    // at (-110, -50) asks for tiles from (110, 50).
    mapManager->updateVisibleTiles(cpv(-p.x, -p.y), hostSoldier->getViewScale());
}

// Borrows the front arm for a measurement: its rotation is saved, the arm takes its normal pose
// while the firing point is read, and the saved rotation is put back before the function ends.
// Leaving between those steps would show the soldier in the wrong pose.
void StageServices::updateSight(float dt) {
    if (!hostSoldier) return;
    SoldierView* view = hostSoldier->getSoldierView();
    eng::Node* arm = view ? view->getHolder(SoldierView::kFrontArmHolder) : nullptr;
    const float armRotation = arm ? arm->getRotation() : 0.0f;
    if (view) view->setNormalArmRotation();
    Weapon* weapon = hostSoldier->getPrimaryWeapon();
    Joypad* joypad = stage_.getHud() ? stage_.getHud()->getJoypad() : nullptr;
    // The joypad's angle wins when there is one; otherwise the soldier's own fire angle is used.
    const float fireAngle = joypad ? joypad->getFireAngle() : hostSoldier->getFireAngle();
    if (weapon) {
        const eng::Point muzzle = toPoint(weapon->getDesignFiringPoint());
        if (stage_.aimSprite_) {
            const float scale = hostSoldier->getViewScale();
            stage_.aimSprite_->setRotation(fireAngle);
            stage_.aimSprite_->setPosition(muzzle);
            // A negative anchor puts the pivot outside the sprite, so the crosshair circles the
            // muzzle at a distance. At view scale 1 the gap is 1 x 1.5 = 1.5 sprite widths; at 0.5
            // it is 2 x 3 = 6. A view scale of 0 would divide by zero here.
            stage_.aimSprite_->setAnchorPoint(eng::Point(-1 / scale, 0.5f));
            stage_.aimSprite_->setScaleX(1.5f / scale);
            stage_.aimSprite_->setScaleY(0.5f / scale);
        }
        if (stage_.laserSight_) {
            stage_.laserSight_->setPosition(muzzle);
            stage_.laserSight_->updateStep(dt, fireAngle);
        }
    }
    if (arm) arm->setRotation(armRotation);
    const bool armed = weapon && !hostSoldier->isDead();
    if (stage_.aimSprite_) stage_.aimSprite_->setVisible(armed);
    // This line only hides the laser; onWeaponChange is where it is made visible for ammo that has
    // one.
    if (!armed && stage_.laserSight_) stage_.laserSight_->setVisible(false);
}

// The argument is ignored and the primary weapon is read now, so the soldier must already hold the
// new weapon when this is called.
void StageServices::onWeaponChange(eng::Ref*) {
    if (!stage_.laserSight_) return;
    Weapon* weapon = hostSoldier ? hostSoldier->getPrimaryWeapon() : nullptr;
    stage_.laserSight_->setVisible(weapon && WeaponFactory::isLaserSight(weapon->getAmmoType()));
}

// Without a HUD or a joypad the touch is dropped; the same holds for the other touch handlers.
void StageServices::touchBeganHandler(const eng::Point& point, long touchId) {
    if (Joypad* joypad = stage_.getHud() ? stage_.getHud()->getJoypad() : nullptr)
        joypad->touchBeganHandler(point, touchId);
}

void StageServices::touchMoveHandler(const eng::Point& point, long touchId) {
    if (Joypad* joypad = stage_.getHud() ? stage_.getHud()->getJoypad() : nullptr)
        joypad->touchMoveHandler(point, touchId);
}

void StageServices::touchEndHandler(const eng::Point& point, long touchId) {
    if (Joypad* joypad = stage_.getHud() ? stage_.getHud()->getJoypad() : nullptr)
        joypad->touchEndHandler(point, touchId);
}

void StageServices::cancelTouches() {
    if (Joypad* joypad = stage_.getHud() ? stage_.getHud()->getJoypad() : nullptr) joypad->cancelTouches();
}

// The x component feeds the soldier's accelerometer Y value; the other two axes play no part.
void StageServices::setAcceleration(float x, float, float) {
    if (hostSoldier) hostSoldier->setAccelerometerY(x);
}

void StageServices::spawnPlayer() {
    if (soldierManager) soldierManager->spawnPlayer();
}

void StageServices::onPlayerDead(eng::Ref*) {
    if (!hostSoldier || !stage_.getHud()) return;
    const std::string killer = hostSoldier->getDamagePeerId();
    std::string line;
    // Damage that carries the host's own peer id makes the death a suicide, the one case that is
    // scored here.
    if (killer != hostSoldier->getPeerID()) {
        eng::Array* entry = peerEntry(killer);
        // A killer who has already left the peer table still gets a line, only without a name.
        line = entry ? "YOU WERE KILLED BY " + entryName(entry) : "YOU WERE KILLED";
    } else {
        line = "YOU COMMITTED SUICIDE";
        ScoreKeeper::sharedScoreKeeper()->addSuicide();
    }
    stage_.getHud()->addMessage(line, kDeathColour, kLineSeconds);
    // The soldier manager has taken this death's life: the counter shows it now,
    // not only at the respawn, which never comes for the last one.
    if (soldierManager && !soldierManager->unlimitedLives)
        stage_.getHud()->updateLifeCount(soldierManager->lives);
}

// The payload is [sender id, text]. An empty or "Server" sender speaks as the server, and a sender
// missing from the peer table is dropped without a line.
void StageServices::receivedIM(eng::Ref* object) {
    auto* payload = dynamic_cast<eng::Array*>(object);
    if (!payload || payload->count() < 2 || !payload->objectAt<eng::String>(1) || !stage_.getHud()) return;
    const std::string sender = textOf(payload->objectAtIndex(0));
    const std::string text = textOf(payload->objectAtIndex(1));
    std::string name;
    if (sender.empty() || sender == "Server") {
        name = "Server";
    } else {
        eng::Array* entry = peerEntry(sender);
        if (!entry) return;
        name = entryName(entry);
    }
    auto* soldier = peerSoldiers ? peerSoldiers->objectAs<SoldierController>(sender) : nullptr;
    // A text that plays as a taunt at the sender's position also raises a radar alert for him; the
    // chat line follows either way.
    if (soldier && sndEng && sndEng->playTaunt(text, toPoint(soldier->getBodyPosition())))
        eng::NotificationCenter::sharedNotificationCenter()->postNotification(notification::RadarAlert,
                                                                              eng::String::create(sender));
    stage_.getHud()->addMessage(name + ": " + text, kChatColour, kLineSeconds);
}

void StageServices::sentIM(eng::Ref* object) {
    const std::string text = textOf(object);
    // The taunt comes before the early return below, so it is heard even without a HUD.
    if (hostSoldier && sndEng) sndEng->playTaunt(text, toPoint(hostSoldier->getBodyPosition()));
    // The score screen's recording marker travels as chat but is no line.
    if (text == "KV2ID" || !stage_.getHud()) return;
    SoldierView* view = hostSoldier ? hostSoldier->getSoldierView() : nullptr;
    stage_.getHud()->addMessage((view ? view->getPlayerName() : std::string()) + ": " + text, kChatColour,
                                kLineSeconds);
}

void StageServices::showAlert(eng::Ref* object) {
    if (stage_.getHud()) stage_.getHud()->addMessage(textOf(object), kSystemColour, kLineSeconds);
}

void StageServices::addRemotePlayersFromPeerList() {
    eng::Dictionary* peers = network()->getPeerPlayers();
    // Peer ids are text keys, so a table of another key kind holds no one to add.
    if (peers->keyKind() != eng::Dictionary::KeyKind::Text) return;
    // Ids first: the stage's addRemotePlayer may be a mode's own.
    std::vector<std::string> peerIds;
    for (size_t i = 0; i < peers->count(); ++i) peerIds.push_back(peers->textKeyAt(i));
    for (const std::string& peerId : peerIds) {
        // The entry is looked up anew for each id because the addRemotePlayer calls in between may
        // have changed the table; an id that has gone is skipped.
        eng::Array* entry = peerEntry(peerId);
        if (!entry) continue;
        const std::string name = entryName(entry);
        SoldierController* soldier = stage_.addRemotePlayer(peerId);
        if (SoldierView* view = soldier ? soldier->getSoldierView() : nullptr) {
            view->setPlayerName(name);
            const int skin = entryInteger(entry, 2);
            const eng::Array* parts = entry->objectAt<eng::Array>(7);
            AvatarRenderer* renderer = AvatarRenderer::sharedAvatarRenderer();
            view->setPlayerSkin(renderer->getBodyType(parts, skin), renderer->getHeadTexture(parts, skin),
                                renderer->getBodyTexture(parts, skin), renderer->getArmTexture(parts, skin),
                                renderer->getLegTexture(parts, skin));
        }
        if (soldier) soldier->setTeamId(entryInteger(entry, 4));
        // The HUD lists and announces the peer even when no soldier could be made for him.
        if (stage_.getHud()) {
            stage_.getHud()->addPlayer(peerId);
            stage_.getHud()->addMessage(name + " JOINED THE GAME", kJoinColour, kLineSeconds);
        }
    }
}

SoldierController* StageServices::addRemotePlayer(const std::string& peerId) {
    // The host soldier may still carry an id other than the network's. It is corrected before the
    // newcomer is added, and the HUD is told so that it follows the new id.
    if (hostSoldier && hostSoldier->getPeerID() != network()->getLocalPeerID()) {
        hostSoldier->setPeerID(network()->getLocalPeerID());
        if (stage_.getHud()) stage_.getHud()->followHostPeerId();
    }
    SoldierController* soldier = soldierManager ? soldierManager->addRemotePlayer(peerId) : nullptr;
    // Sent whether or not a soldier was made, so the other side learns the weapon held here.
    network()->sendWeaponChange();
    return soldier;
}

void StageServices::removeRemotePlayer(eng::Ref* object) {
    const std::string peerId = textOf(object);
    if (soldierManager) soldierManager->removeRemotePlayer(peerId);
    if (stage_.getWeaponManager()) stage_.getWeaponManager()->removeAllWeaponsForPeer(peerId);
    // The peer table must still hold the leaving player at this point: without his entry there is
    // neither a message nor a removal from the HUD.
    if (eng::Array* entry = peerEntry(peerId); entry && stage_.getHud()) {
        stage_.getHud()->addMessage(entryName(entry) + " LEFT THE GAME", kLeaveColour, kLineSeconds);
        stage_.getHud()->removePlayer(peerId);
    }
}

void StageServices::onPlayerEntered(eng::Ref* object) {
    // A player who came after this match began gets a soldier now. His weapons
    // may have come before this side knew him and been dropped: announcing this
    // entry again makes him send them again.
    const std::string peerId = textOf(object);
    // addRemotePlayer stands last in the chain, so a repeated announcement for a known peer
    // creates no second soldier.
    if (!peerId.empty() && soldierManager && !soldierManager->getPeerSoldiers()->objectForKey(peerId) &&
        stage_.addRemotePlayer(peerId)) {
        // Late entrants count in the scores and on the radar like those known at the start.
        if (stage_.getHud()) stage_.getHud()->addPlayer(peerId);
        // The exchange ends by itself: the peer who gets this answer and already has a soldier for
        // us falls through to sendWeaponChange and announces nothing more.
        network()->sendPlayerEnteredGame();
        return;
    }
    network()->sendWeaponChange();
}

void StageServices::onMapTest(eng::Ref* object) {
    auto* payload = dynamic_cast<eng::Array*>(object);
    auto* x = payload ? payload->objectAt<eng::Integer>(0) : nullptr;
    auto* y = payload ? payload->objectAt<eng::Integer>(1) : nullptr;
    if (!x || !y || !space) return;
    // With a maximum distance of 0 the query finds a shape only when the point lies inside it. A
    // malformed payload or a missing space has returned above without any answer.
    const bool solid = cpSpacePointQueryNearest(space, cpv(x->getValue(), y->getValue()), 0.0,
                                                queryFilter(kMaskTiles), nullptr) != nullptr;
    network()->sendMapTest(solid);
}
