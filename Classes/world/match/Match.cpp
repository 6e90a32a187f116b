/*
 * Builds the parts of a match, takes them down in a fixed order and keeps the shared globals in
 * step with them. The create methods for physics, map and soldiers remove the old part before
 * making its successor, then publish. Before a part goes, takeDown asks isPublished whether the
 * globals still show this match, and republishes only if they do. That check is what lets an old
 * match be destroyed while a newer one is running.
 */
#include "world/match/Match.h"

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "network/NetworkManager.h"
#include "soldier/SoldierGlobals.h"
#include "world/WorldGlobals.h"
#include "world/match/CollisionHandlers.h"

Match::~Match() {
    // Read before anything goes, because gravityFactor is not among the globals isPublished
    // compares and is put back only at the end.
    const bool published = isPublished();
    // Nothing of the match stays in its layers, whoever still holds them.
    if (worldLayer_) worldLayer_->removeAllChildren();
    if (scaleLayer_) scaleLayer_->removeAllChildren();
    // What the soldiers drop as they go finds no world to enter.
    if (weapons_) weapons_->stopObserving();
    takeDown(map_);
    // The HUD lets go of its dependencies while the soldiers and weapons still exist.
    if (hud_) hud_->removeAllDependencies();
    takeDown(hud_);
    takeDown(soldiers_);
    // Items leave the space while it is still there; physics_ goes last.
    if (weapons_) weapons_->removeAllWeaponsFromSpace();
    takeDown(weapons_);
    takeDown(effects_);
    takeDown(projectiles_);
    takeDown(worldLayer_);
    takeDown(scaleLayer_);
    takeDown(physics_);
    if (published) gravityFactor = 1.0f;
}

// One differing global is enough for false: once a newer match has published its own layers, this
// one no longer writes. A missing part counts as null, so a match with no parts matches cleared
// globals.
bool Match::isPublished() const {
    return space == (physics_ ? physics_->getSpace() : nullptr) &&
           staticBody == (physics_ ? physics_->getStaticBody() : nullptr) &&
           worldLayer == worldLayer_.get() && scaleLayer == scaleLayer_.get() && mapManager == map_.get() &&
           soldierManager == soldiers_.get() &&
           hostSoldier == (soldiers_ ? soldiers_->getHostSoldier() : nullptr) &&
           peerSoldiers == (soldiers_ ? soldiers_->getPeerSoldiers() : nullptr);
}

// Writes all eight globals each time, with null for parts not yet made. A new match's first
// publish therefore also clears the previous match's space, map and soldiers.
void Match::publishGlobals() const {
    space = physics_ ? physics_->getSpace() : nullptr;
    staticBody = physics_ ? physics_->getStaticBody() : nullptr;
    worldLayer = worldLayer_.get();
    scaleLayer = scaleLayer_.get();
    mapManager = map_.get();
    soldierManager = soldiers_.get();
    hostSoldier = soldiers_ ? soldiers_->getHostSoldier() : nullptr;
    peerSoldiers = soldiers_ ? soldiers_->getPeerSoldiers() : nullptr;
}

void Match::createLayers() {
    scaleLayer_ = eng::Layer::create();
    worldLayer_ = eng::Layer::create();
    publishGlobals();
}

PhysicsManager& Match::createPhysics() {
    takeDown(physics_);
    physics_ = std::make_unique<PhysicsManager>(&CollisionHandlers::registerAll);
    publishGlobals();
    return *physics_;
}

MapManager& Match::createMap() {
    takeDown(map_);
    return adoptMap(std::make_unique<MapManager>());
}

MapManager& Match::createMap(const std::string& tmxFile) {
    // The old map is gone before the new one's constructor runs, so the two never exist together.
    takeDown(map_);
    return adoptMap(std::make_unique<MapManager>(tmxFile));
}

MapManager& Match::adoptMap(std::unique_ptr<MapManager> map) {
    map_ = std::move(map);
    gravityFactor = map_->getGravityFactor();
    publishGlobals();
    return *map_;
}

std::vector<RemovalMarks::Hold> Match::holdRemovals() {
    // Parts not yet made are skipped. Effects and weapons append to the list themselves, so its
    // length need not equal the number of parts.
    std::vector<RemovalMarks::Hold> holds;
    if (projectiles_) holds.push_back(projectiles_->holdRemovals());
    if (effects_) effects_->holdRemovals(holds);
    if (weapons_) weapons_->holdRemovals(holds);
    if (soldiers_) holds.push_back(soldiers_->holdRemovals());
    return holds;
}

SoldierManager& Match::createSoldiers() {
    takeDown(soldiers_);
    soldiers_ = std::make_unique<SoldierManager>();
    // The manager sits below the network layer; the match hands it the services.
    SoldierManager::NetworkServices services;
    // Each service looks up the network manager when called, so no pointer to it is stored here.
    services.messageElapsed = [](const std::string& peerId) {
        return NetworkManager::sharedNetworkManager()->getMessageElapsedFor(peerId);
    };
    services.playerTimeout = [] { return NetworkManager::sharedNetworkManager()->getPlayerTimeout(); };
    services.peerEntry = [](const std::string& peerId) {
        return NetworkManager::sharedNetworkManager()->getPeerPlayers()->objectAs<eng::Array>(peerId);
    };
    services.requestSpawn = [](int x, int y) {
        NetworkManager::sharedNetworkManager()->requestPlayerSpawnData(x, y);
    };
    soldiers_->setNetworkServices(std::move(services));
    // Copies the host soldier and peer list from the manager. isPublished compares these same
    // getters later, so they and the globals must stay equal for this match to count as published.
    publishGlobals();
    return *soldiers_;
}
