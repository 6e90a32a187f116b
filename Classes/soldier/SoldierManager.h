#pragma once
// Owns the soldiers of one match: creates the local soldier and its view,
// keeps the dictionary of the other players' soldiers, places the local
// soldier at a spawn point of the map and runs the respawn countdown. This
// base spawns at the map's spawn points; the loadout, the spawn scoring
// against other players and hazards, the server's refusal and the idle
// detection of peers come with the full manager.
#include <chipmunk/chipmunk.h>

#include <string>

#include "engine/Dictionary.h"
#include "engine/Ref.h"

class SoldierHostController;
class SoldierRemoteController;
class SoldierView;

class SoldierManager {
  public:
    static constexpr float kRespawnTime = 9.0f;
    static constexpr float kSpawnChoiceTime = 4.0f;

    // Makes the local soldier and its view (into worldLayer at z 3); the
    // match points `hostSoldier` and `peerSoldiers` here.
    SoldierManager();
    ~SoldierManager();
    SoldierManager(const SoldierManager&) = delete;
    SoldierManager& operator=(const SoldierManager&) = delete;

    SoldierHostController* getHostSoldier() const { return hostSoldier_.get(); }
    // Peer id -> SoldierController of every other player.
    eng::Dictionary* getPeerSoldiers() const { return peerSoldiers_.get(); }

    void updateStep(float dt);
    void spawnPlayer();
    void respawnPlayer(eng::Ref* object);
    void onSpawnData(eng::Ref* object);
    void calculateSpawnPosition();
    // The peer's soldier with its view in the world layer; the one already
    // there when the peer has one.
    SoldierRemoteController* addRemotePlayer(const std::string& peerId);
    // Drops the peer's soldier (and its weapons); an unknown id does nothing.
    void removeRemotePlayer(const std::string& peerId);
    // Every peer soldier, as removeRemotePlayer does; the end of a match.
    void removeRemotePlayers();

    bool isRespawning() const { return respawning_; }
    float getRespawnTime() const { return respawnTime_; }
    cpVect getSpawnPosition() const { return spawnPosition_; }
    SoldierView* getHostView() const { return hostView_.get(); }
    int lives = -1;
    bool giveStarterWeapons = true;
    bool unlimitedLives = true;

  private:
    bool respawning_ = false;
    bool spawnPointPending_ = true;
    bool firstSpawnDone_ = false;
    bool spawnRequested_ = false;
    float respawnTime_ = 0;
    cpVect spawnPosition_ = cpvzero;
    int skinIndex_ = 0;
    std::string playerName_ = "NOOBIE";
    eng::RefPtr<eng::Dictionary> peerSoldiers_;
    // Peer id -> the view of that peer's soldier (the soldier does not own it).
    eng::RefPtr<eng::Dictionary> peerViews_;
    eng::RefPtr<SoldierHostController> hostSoldier_;
    eng::RefPtr<SoldierView> hostView_;
};
