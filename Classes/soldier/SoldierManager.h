#pragma once
// Owns the soldiers of one match: creates the local soldier and its view,
// keeps the dictionary of the other players' soldiers, places the local
// soldier at a spawn point of the map and runs the respawn countdown. This
// base spawns at the map's spawn points; the loadout, the spawn scoring
// against other players and hazards, the server's refusal and the idle
// detection of peers come with the full manager.
#include <chipmunk/chipmunk.h>

#include <string>

#include "engine/Ref.h"

class SoldierView;

class SoldierManager : public eng::Ref {
  public:
    static constexpr float kRespawnTime = 9.0f;
    static constexpr float kSpawnChoiceTime = 4.0f;

    // Sets `hostSoldier` and `peerSoldiers`; the view goes into worldLayer at z 3.
    SoldierManager();
    // Clears both globals.
    ~SoldierManager() override;

    void updateStep(float dt);
    void spawnPlayer();
    void respawnPlayer(eng::Ref* object);
    void onSpawnData(eng::Ref* object);
    void calculateSpawnPosition();
    // Drops the peer's soldier (and its weapons); an unknown id does nothing.
    void removeRemotePlayer(const std::string& peerId);
    // Every peer soldier, as removeRemotePlayer does; the end of a match.
    void removeRemotePlayers();

    bool isRespawning() const { return respawning_; }
    float getRespawnTime() const { return respawnTime_; }
    cpVect getSpawnPosition() const { return spawnPosition_; }
    SoldierView* getHostView() const { return hostView_; }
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
    SoldierView* hostView_ = nullptr;
};
