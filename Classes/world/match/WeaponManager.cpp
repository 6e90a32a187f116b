/*
 * Keeps the items lying in the world, from their creation or arrival over the network to pick-up,
 * expiry or removal. Three tables keyed by UUID share the work: the registry holds what lies in
 * the world, the broadcast table holds local items still reported to peers, and the smoothing
 * table holds items moved by peer updates. updateStep runs flag capture, spawning, upkeep and
 * smoothing, while updateWeaponsStep walks the broadcast table as a separate call. Upkeep also
 * looks for a weapon near the host soldier and keeps at most one as the pick-up candidate, which
 * the pick-up notifications then act on.
 */
#include "world/match/WeaponManager.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Number.h"
#include "engine/String.h"
#include "network/NetworkManager.h"
#include "shell/NotificationNames.h"
#include "shell/Random.h"
#include "soldier/SoldierGlobals.h"
#include "soldier/SoldierHostController.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponFactory.h"
#include "weapons/WeaponGlobals.h"
#include "world/MapManager.h"
#include "world/PhysicsManager.h"
#include "world/WorldGlobals.h"

namespace {

constexpr const char* kTag = "WeaponManager";
// Written into a spawn point's record: the UUID of the weapon it last produced.
constexpr const char* kInstanceKey = "WeaponInstanceUUID";
// Also in the record: the value spawnElapsed_ must reach before the point spawns again. It is a
// point on that clock, not a duration.
constexpr const char* kNextSpawnKey = "NextSpawnElapsed";

eng::NotificationCenter* centre() {
    return eng::NotificationCenter::sharedNotificationCenter();
}

// Body changes wait for the space to be unlocked; the item is held meanwhile.
void whenUnlocked(Item* item, std::function<void(Item*)> work) {
    eng::RefPtr<Item> keep(item);
    // During a physics step the work is put off until the step ends, so code after a whenUnlocked
    // call must not count on the body having been added or removed.
    auto run = [keep, work = std::move(work)] { work(keep.get()); };
    if (space && cpSpaceIsLocked(space))
        PhysicsManager::afterStep(space, run);
    else
        run();
}

// Reads a leading number and gives 0 for whatever is unusable: "12s" gives 12, while an empty
// text, "abc", "-3" and "inf" give 0. setSpawnPeriod takes 0 as "use the default".
float periodOf(eng::Dictionary* point) {
    const std::string text = point->valueForKey("period");
    char* end = nullptr;
    const float period = text.empty() ? 0.0f : std::strtof(text.c_str(), &end);
    return (end && end != text.c_str() && std::isfinite(period) && period > 0) ? period : 0.0f;
}

float numberAt(eng::Dictionary* point, const char* key) {
    auto* value = point->objectAs<eng::Float>(key);
    return value ? value->getValue() : 0.0f;
}

}  // namespace

WeaponManager::WeaponManager() {
    // Publishes the registry through the global, so other code sees the same table.
    weapons = registry_.view();
    auto* c = centre();
    c->addObserver(this, notification::WeaponCreate, [this](eng::Ref* o) { itemCreate(o); });
    c->addObserver(this, notification::WeaponRemove, [this](eng::Ref* o) { itemRemove(o); });
    c->addObserver(this, notification::PeerWeaponCreated, [this](eng::Ref* o) { peerWeaponCreated(o); });
    c->addObserver(this, notification::PeerWeaponRemoved, [this](eng::Ref* o) { peerWeaponRemoved(o); });
    c->addObserver(this, notification::PeerWeaponUpdated, [this](eng::Ref* o) { peerWeaponUpdated(o); });
    c->addObserver(this, notification::WeaponPickUp, [this](eng::Ref* o) { onPickUpWeapon(o); });
    c->addObserver(this, notification::WeaponLockAllowed, [this](eng::Ref* o) { onPickUpWeaponAllowed(o); });
    c->addObserver(this, notification::WeaponLockDenied, [this](eng::Ref* o) { onPickUpWeaponDenied(o); });
    // The observers are already in place, so without a map the manager still handles items but has
    // neither flags nor spawn points.
    if (!mapManager) return;
    flags_.readMap(*mapManager);
    auto copySpawns = [this](const char* prefix) {
        eng::Array* found = mapManager->objectsNamed(prefix);
        if (!found) return;
        for (size_t i = 0; i < found->count(); ++i)
            if (auto* record = found->objectAt<eng::Dictionary>(i)) addSpawnPoint(record);
    };
    copySpawns("wp_");
    if (CTF_MODE) copySpawns("ctf_wp_");
}

void WeaponManager::stopObserving() {
    // The observers capture this, so they must be gone before the object is.
    centre()->removeAllObservers(this);
}

WeaponManager::~WeaponManager() {
    stopObserving();
    // The global is cleared only while it still shows this registry; another manager may have put
    // its own there.
    if (weapons == registry_.view()) weapons = nullptr;
}

// Covers all three tables because removeItemFromWorld can take an item out of each of them.
void WeaponManager::holdRemovals(std::vector<RemovalMarks::Hold>& holds) {
    holds.push_back(registry_.hold());
    holds.push_back(broadcastItems_.hold());
    holds.push_back(smoothedItems_.hold());
}

void WeaponManager::addSpawnPoint(const eng::Dictionary* record) {
    // Stored as a copy, so the keys that spawnStep writes do not end up in the map's own record.
    if (record) spawnPoints_.emplace_back(eng::Dictionary::createWithDictionary(record));
}

eng::Dictionary* WeaponManager::getWeapons() const {
    return registry_.view();
}

Weapon* WeaponManager::registered(const std::string& worldId) const {
    return dynamic_cast<Weapon*>(registry_.find(worldId));
}

void WeaponManager::itemCreate(eng::Ref* object) {
    addItem(dynamic_cast<Item*>(object), false);
}

void WeaponManager::itemRemove(eng::Ref* object) {
    removeItem(dynamic_cast<Item*>(object));
}

// Gives a locally made item its identity and tells the others. The UUID must be set before the
// notification and the table entries, which all rely on it: host "7" with the counter at 12 gives
// "7:12".
void WeaponManager::addItem(Item* item, bool) {
    if (!item) return;
    eng::RefPtr<Item> keep(item);
    itemCounter_ += 1;
    char id[96];
    std::snprintf(id, sizeof id, "%s:%d", item->getHostID().c_str(), itemCounter_);
    item->setUUID(id);
    item->setIsNew(false);
    item->setRight(hostSoldier ? hostSoldier->isRight() : true);
    item->setIsMapSpawn(false);
    centre()->postNotification(notification::WeaponCreated, item);
    // Being in this table is what makes updateWeaponsStep report the item until it comes to rest.
    broadcastItems_.set(item->getUUID(), item);
    addItemToWorld(item, true);
}

void WeaponManager::addItemToWorld(Item* item, bool withBody) {
    if (!item) return;
    if (worldLayer && !item->getParent()) worldLayer->addChild(item, 3);
    // The position is put back after setMapConfiguration, so whatever that call does to it has no
    // effect.
    const eng::Point at = item->getPosition();
    item->setMapConfiguration();
    item->setPosition(at);
    if (!item->getIsManaged()) registry_.set(item->getUUID(), item);
    // Items announced by a peer stop here: they get no body and follow that peer's updates
    // instead.
    if (!withBody) return;
    whenUnlocked(item, [](Item* it) {
        it->addBodyShape();
        it->syncBody();
        if (cpBody* body = it->getBody()) {
            const eng::Point& p = it->getPosition();
            cpBodySetPosition(body, cpv(p.x, p.y));
            // Setting a body's position does not refresh the spatial index, so queries before the
            // next step would still look for the shapes at the old place.
            if (cpSpace* s = cpBodyGetSpace(body)) cpSpaceReindexShapesForBody(s, body);
        }
    });
}

void WeaponManager::removeItem(Item* item) {
    // An item still marked new has not been through addItem or peerWeaponCreated, so there is
    // nothing to take back.
    if (!item || item->isNew()) return;
    eng::RefPtr<Item> keep(item);
    // Peers are told by UUID before the local removal; removeItemFromWorld alone tells them
    // nothing.
    centre()->postNotification(notification::WeaponRemoved, eng::String::create(item->getUUID()));
    removeItemFromWorld(item);
}

void WeaponManager::endOffer() {
    // Posted even when there is no candidate, so receivers must cope with an end that had no
    // beginning.
    centre()->postNotification(notification::WeaponCollisionEnded);
    pickupCandidate_ = nullptr;
}

void WeaponManager::removeItemFromWorld(Item* item) {
    if (!item) return;
    eng::RefPtr<Item> keep(item);
    const std::string id = item->getUUID();
    if (pickupCandidate_ && pickupCandidate_->getUUID() == id) endOffer();
    // Each table is checked for this very item, because another item may be registered under the
    // same UUID and must keep its entry.
    if (broadcastItems_.find(id) == item) broadcastItems_.remove(id);
    if (smoothedItems_.find(id) == item) smoothedItems_.remove(id);
    if (registry_.find(id) == item) registry_.remove(id);
    // The link to the body is cut at once although the body itself may go later; until then the
    // node no longer follows it.
    item->unSyncBody();
    whenUnlocked(item, [](Item* it) { it->removeBodyShape(); });
    item->setRotation(0);
    item->setRight(true);
    // Only a child of the world layer is detached; an item that already has another parent stays
    // there.
    if (worldLayer && item->getParent() == worldLayer) item->removeFromParentAndCleanup(true);
}

void WeaponManager::peerWeaponCreated(eng::Ref* object) {
    auto* item = dynamic_cast<Item*>(object);
    // A creation message that arrives twice is dropped on the second, by UUID.
    if (!item || registry_.find(item->getUUID())) return;
    item->setIsNew(false);
    addItemToWorld(item, false);
}

void WeaponManager::peerWeaponRemoved(eng::Ref* object) {
    auto* id = dynamic_cast<eng::String*>(object);
    if (!id) return;
    if (Weapon* item = registered(id->getCString())) removeItemFromWorld(item);
}

void WeaponManager::peerWeaponUpdated(eng::Ref* object) {
    if (auto* item = dynamic_cast<Item*>(object)) smoothedItems_.set(item->getUUID(), item);
}

void WeaponManager::removeAllWeaponsForPeer(const std::string& peerId) {
    registry_.walk([this, &peerId](const std::string&, Item* entry) {
        auto* item = dynamic_cast<Weapon*>(entry);
        // Removes entries from the registry while walking it, so the walk has to tolerate that.
        // Peers are not notified.
        if (item && item->getHostID() == peerId) removeItemFromWorld(item);
    });
}

// Ages the weapons instead of removing them: upkeepStep adds dt, finds them past their lifetime
// and removes them one per frame, as long as expiryEnabled is set.
void WeaponManager::removeAllWeapons() {
    eng::Dictionary* registry = registry_.view();
    for (size_t i = 0; i < registry->count(); ++i)
        if (auto* weapon = dynamic_cast<Weapon*>(registry->objectAtIndex(i)))
            weapon->setAge(weapon->getLifetime());
}

// Changes the space directly, without whenUnlocked, so it must not be called during a physics
// step. The item nodes are not detached from the world layer here.
void WeaponManager::removeAllWeaponsFromSpace() {
    smoothedItems_.clear();
    broadcastItems_.clear();
    registry_.walk([](const std::string&, Item* item) {
        if (item->isInSpace()) {
            item->unSyncBody();
            item->removeBodyShape();
        }
    });
    registry_.clear();
    pickupCandidate_ = nullptr;
}

void WeaponManager::setAllWeaponsUUIDWithHostPeerID(const std::string& peerId) {
    // Only the first call has an effect, whatever id later calls bring.
    if (uuidsRekeyed_) return;
    uuidsRekeyed_ = true;
    // Every entry goes under a new key: the items are taken out and set again.
    std::vector<eng::RefPtr<Item>> items;
    // The counted references keep the items alive across the clear that follows.
    registry_.walk([&items](const std::string&, Item* item) { items.emplace_back(item); });
    registry_.clear();
    for (const auto& item : items) {
        // atoi gives 0 for "0", the host id spawnStep uses without a host soldier, and also for
        // text that does not start with a number. Items with another host id keep their UUID.
        if (std::atoi(item->getHostID().c_str()) == 0) {
            char id[96];
            std::snprintf(id, sizeof id, "%s:%d", peerId.c_str(), itemCounter_++);
            item->setUUID(id);
            item->setHostID(peerId);
        }
        registry_.set(item->getUUID(), item.get());
    }
}

void WeaponManager::updateWeaponsStep(float dt) {
    broadcastItems_.walk([this, dt](const std::string& key, Item* item) {
        item->setBroadcastElapsed(item->getBroadcastElapsed() + dt);
        cpBody* body = item->getBody();
        const bool still = body && cpvlength(cpBodyGetVelocity(body)) < 0.5 &&
                           std::fabs(cpBodyGetAngularVelocity(body)) < 0.5;
        // Counts still frames in a row; a single frame of movement, or a missing body, starts
        // again from 0.
        item->setRestCount(still ? item->getRestCount() + 1 : 0);
        // Reporting ends when the item has rested long enough, has left the space or has been
        // reported for too long. The body is then dropped and one reliable update carries the
        // final state, whereas the frames before send ordinary updates.
        if (item->getRestCount() > kRestTicks || !item->isInSpace() ||
            item->getBroadcastElapsed() > kBroadcastLimit) {
            item->setRestCount(0);
            item->setBroadcastElapsed(0);
            item->unSyncBody();
            whenUnlocked(item, [](Item* it) { it->removeBodyShape(); });
            broadcastItems_.remove(key);
            centre()->postNotification(notification::ReliableWeaponUpdate, item);
        } else {
            centre()->postNotification(notification::WeaponUpdate, item);
        }
    });
}

Weapon* WeaponManager::getRandomWeapon() {
    // The all-weapons list holds the saw blade, which is a launcher's round
    // and no weapon to lie on the map: it is left out of the draw.
    std::vector<ItemType> kinds;
    for (ItemType type : WeaponFactory::sharedWeaponFactory()->getAllWeapons())
        if (!WeaponFactory::isLauncherMunition(type)) kinds.push_back(type);
    if (kinds.empty()) return nullptr;
    return WeaponFactory::sharedWeaponFactory()->createWeaponFromAmmoType(
        kinds[WeaponFactory::randomIndex(Random::next(), kinds.size())]);
}

// Looks for "weapons" first, then "weapon", and draws from all kinds when neither names anything.
// Null means the chosen name is no usable weapon.
Weapon* WeaponManager::getWeaponForSpawnPoint(eng::Dictionary* point) {
    std::string list = point->valueForKey("weapons");
    if (list.empty()) list = point->valueForKey("weapon");
    if (list.empty()) return getRandomWeapon();
    std::vector<std::string> names;
    size_t start = 0;
    // With <= a trailing comma leads to one last empty pass: "a," has size 2, start becomes 2 and
    // substr(2) is valid and empty. Empty names are skipped, so "a,,b" gives two; spaces are not
    // trimmed.
    while (start <= list.size()) {
        const size_t comma = list.find(',', start);
        const std::string name =
            list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!name.empty()) names.push_back(name);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (names.empty()) return getRandomWeapon();
    const long r = Random::next();
    const auto n = static_cast<int>(names.size());
    // Folds r from 0 to 2^31 - 1 onto 0 to 1. With three names, r = 1610612736 gives 0.5 and index
    // 1, while r = 0 gives exactly 1 and index 3, which the next check pulls back to 2.
    const float x = std::fabs(static_cast<float>(r) / 1073741824.0f - 1.0f);
    int i = static_cast<int>(static_cast<float>(n) * x);
    if (i >= n) i = n - 1;
    const ItemType type =
        WeaponFactory::sharedWeaponFactory()->getAmmoTypeFromString(names[static_cast<size_t>(i)]);
    if (type == ItemType::None || WeaponFactory::isLauncherMunition(type)) {
        eng::logMessage(eng::LogLevel::Warn, kTag, "spawn point names no weapon: %s",
                        names[static_cast<size_t>(i)].c_str());
        return nullptr;
    }
    return WeaponFactory::sharedWeaponFactory()->createWeaponFromAmmoType(type);
}

void WeaponManager::setSpawnPeriod(eng::Dictionary* point, float defaultPeriod) {
    const float period = periodOf(point);
    // At 40 on the clock a period of "30" stores 70; a missing or unusable period uses the default
    // instead.
    point->setObject(eng::Float::create(spawnElapsed_ + (period > 0 ? period : defaultPeriod)),
                     kNextSpawnKey);
}

void WeaponManager::spawnStep(float dt) {
    if (!spawningEnabled || spawnPoints_.empty()) return;
    // Only the leader spawns, so the peers do not each create the same weapon. The spawn clock
    // below stands still for everyone else.
    if (!NetworkManager::sharedNetworkManager()->isLocalLeader()) return;
    if (CTF_MODE) flags_.respawnStep(dt, [this](Item* flag) { addItem(flag); });
    // One spawn point is looked at per call: with four points, each has its turn every fourth
    // call.
    spawnIndex_ += 1;
    if (spawnIndex_ >= static_cast<int>(spawnPoints_.size())) spawnIndex_ = 0;
    spawnElapsed_ += dt;
    eng::Dictionary* point = spawnPoints_[static_cast<size_t>(spawnIndex_)].get();
    auto* instance = point->objectAs<eng::String>(kInstanceKey);
    // A point that has never produced a weapon is held back only by kFirstSpawnTime.
    if (!instance) point->setObject(eng::Float::create(0), kNextSpawnKey);
    if (instance && registered(instance->getCString())) {
        // While the last weapon is still registered the due time keeps moving ahead, so the period
        // effectively starts when that weapon is gone.
        setSpawnPeriod(point, kDefaultSpawnPeriod);
        return;
    }
    if (spawnElapsed_ <= kFirstSpawnTime || spawnElapsed_ < numberAt(point, kNextSpawnKey)) return;
    Weapon* weapon = getWeaponForSpawnPoint(point);
    // The due time is left as it was, so the point tries again on its next turn.
    if (!weapon) return;
    weapon->setHostID(hostSoldier ? hostSoldier->getPeerID() : "0");
    const cpVect at = MapManager::objectLocation(point);
    weapon->setPosition(eng::Point(static_cast<float>(at.x), static_cast<float>(at.y)));
    addItem(weapon);
    // Must follow addItem, which assigns the UUID stored here.
    point->setObject(eng::String::create(weapon->getUUID()), kInstanceKey);
    setSpawnPeriod(point, kDefaultSpawnPeriod);
}

void WeaponManager::upkeepStep(float dt) {
    // One entry a frame, by its place in the table as others see it.
    eng::Dictionary* registry = registry_.view();
    if (registry->count() == 0) return;
    upkeepIndex_ += 1;
    if (upkeepIndex_ >= static_cast<int>(registry->count())) upkeepIndex_ = 0;
    auto* item = dynamic_cast<Weapon*>(registry->objectAtIndex(static_cast<size_t>(upkeepIndex_)));
    if (!item) return;
    eng::RefPtr<Weapon> keep(item);
    // A flag lying in the world holds its kind's return.
    flags_.holdTimer(item->getAmmoType());
    // An item ages only on its turn: among ten entries it gains one frame's dt every ten frames,
    // so it lasts about ten times its lifetime in real time. The lock timer below runs the same
    // way.
    item->setAge(item->getAge() + dt);
    // Above the crowd limit the entries in places 0 to 3 age faster, which makes room at the front
    // of the table.
    if (static_cast<int>(registry->count()) > kCrowdLimit && upkeepIndex_ <= 3)
        item->setAge(item->getAge() + kCrowdAgeing);
    if (expiryEnabled && item->getAge() > item->getLifetime()) {
        item->setAge(0);
        removeItem(item);
        return;
    }
    if (item->isInSpace() && item->getBody() && cpBodyGetPosition(item->getBody()).y < kFallOutY) {
        removeItem(item);
        return;
    }
    if (item->isLocked()) {
        item->setLockElapsed(item->getLockElapsed() + dt);
        if (item->getLockElapsed() > kLockTime) {
            item->setLock(false);
            item->setLockElapsed(0);
        }
    }
    if (item->getIsGrabable()) weaponProximity(item);
}

void WeaponManager::smoothingStep(float dt) {
    smoothedItems_.walk([this, dt](const std::string& key, Item* entry) {
        auto* item = dynamic_cast<Weapon*>(entry);
        if (!item) return;
        item->updateRemoteWeaponStep(dt);
        // Only the smoothing stops; the item stays registered, and the next peer update puts it
        // back in this table.
        if (item->getUpdateElapsed() > kSmoothingTimeout) smoothedItems_.remove(key);
    });
}

void WeaponManager::updateStep(float dt) {
    if (CTF_MODE) flags_.captureStep();
    spawnStep(dt);
    upkeepStep(dt);
    smoothingStep(dt);
}

// Fills the held weapon from the loose one: with 22 of 30 rounds it asks for 8 and adds what
// subAmmo returns. True means that the loose weapon was handed over for removal and the caller is
// done with it.
bool WeaponManager::transferAmmo(Weapon* loose, Weapon* held) {
    const int k = loose->subAmmo(held->getAmmoCapacity() - held->getAmmo());
    held->addAmmo(k);
    if (loose->isDualWield() && hostSoldier && !hostSoldier->getDualWeapon()) {
        // Stays to be offered for the second hand.
        if (loose->getAge() > 5) loose->setAge(5);
        pickupCandidate_ = loose;
        return false;
    }
    // Nothing moved: the loose gun keeps its clip and stays in the world.
    if (k == 0) return false;
    // itemRemove receives this notification and takes the weapon out of the world, telling the
    // peers as well.
    centre()->postNotification(notification::WeaponRemove, loose);
    pickupCandidate_ = nullptr;
    return true;
}

// Judges one loose weapon against the host soldier. The steps depend on their order: end stale
// offers, compare distances, check the flag's team, share ammunition with a weapon of the same
// kind, and only then take or offer the item.
void WeaponManager::weaponProximity(Weapon* loose) {
    SoldierHostController* soldier = hostSoldier;
    if (!soldier || !loose) return;
    if (cpvlength(soldier->getBodyVelocity()) > kPickupSpeedLimit || soldier->isDead()) {
        endOffer();
        return;
    }
    const cpVect p = soldier->getBodyPosition();
    auto distanceTo = [p](const Item* item) {
        const eng::Point& at = item->getPosition();
        return static_cast<float>(cpvdist(cpv(at.x, at.y), p));
    };
    float c = 0;
    if (pickupCandidate_) {
        c = distanceTo(pickupCandidate_);
        // endOffer clears the candidate, so the comparison with c below is then skipped.
        if (c > kPickupDistance) endOffer();
    }
    const float d = distanceTo(loose);
    if (!(d < kPickupDistance)) return;
    // Only a strictly nearer weapon replaces the candidate. The candidate itself has d equal to c,
    // so it is not offered anew on each turn.
    if (pickupCandidate_ && !(d < c)) return;
    // A flag is offered only to the team that scores with it.
    if (CTF_MODE && !FlagCapture::mayTake(loose, soldier->getTeamId())) return;
    auto sameKindAs = [loose](Weapon* held) { return held && held->getType() == loose->getType(); };
    if (Weapon* primary = soldier->getPrimaryWeapon(); sameKindAs(primary)) {
        if (primary->getAmmo() < primary->getAmmoCapacity() && transferAmmo(loose, primary)) return;
        // A weapon of a kind already in hand is not offered, unless it can be carried in both
        // hands.
        if (!loose->isDualWield()) return;
    }
    if (Weapon* secondary = soldier->getSecondaryWeapon(); sameKindAs(secondary)) {
        if (secondary->getAmmo() < secondary->getAmmoCapacity() && transferAmmo(loose, secondary)) return;
        if (!loose->isDualWield()) return;
    }
    if (Weapon* dual = soldier->getDualWeapon(); sameKindAs(dual)) {
        if (dual->getAmmo() < dual->getAmmoCapacity() && transferAmmo(loose, dual)) return;
    }
    switch (loose->getType()) {
        case ItemType::FragNade:
        case ItemType::GasNade:
        case ItemType::ProxyNade:
        case ItemType::EmpNade:
            // Grenades go straight to the soldier without an offer, as do modifiers below if he
            // can take them.
            soldier->addSideWeapon(loose);
            return;
        default:
            break;
    }
    if (!loose->isModItem()) {
        pickupCandidate_ = loose;
        centre()->postNotification(notification::WeaponCollisionBegan, loose);
    } else if (loose->canPlayerBeModed()) {
        soldier->addModifier(loose);
    }
}

void WeaponManager::onPickUpWeapon(eng::Ref* object) {
    if (!pickupCandidate_ || pickupCandidate_->isLocked() || !hostSoldier) return;
    auto* text = dynamic_cast<eng::String*>(object);
    // Held locally because endOffer clears the candidate before the weapon is handed over.
    eng::RefPtr<Weapon> weapon(pickupCandidate_);
    // A plain pick-up goes to the hand again, whichever hand took it before.
    weapon->setPickupAsDual(text && text->getCString()[0] != '\0');
    endOffer();
    hostSoldier->addWeapon(weapon.get());
}

void WeaponManager::onPickUpWeaponAllowed(eng::Ref* object) {
    auto* id = dynamic_cast<eng::String*>(object);
    // The answer counts only while its UUID still matches the candidate; a late one for a weapon
    // no longer on offer is ignored.
    if (!id || !pickupCandidate_ || pickupCandidate_->getUUID() != id->getCString() || !hostSoldier) return;
    eng::RefPtr<Weapon> weapon(pickupCandidate_);
    hostSoldier->addWeapon(weapon.get());
    endOffer();
}

void WeaponManager::onPickUpWeaponDenied(eng::Ref* object) {
    auto* id = dynamic_cast<eng::String*>(object);
    if (id && pickupCandidate_ && pickupCandidate_->getUUID() == id->getCString()) endOffer();
}
