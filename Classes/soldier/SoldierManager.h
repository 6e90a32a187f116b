#pragma once
// Owns the soldiers of one match: creates the local soldier and its view,
// keeps the dictionary of the other players' soldiers, places the local
// soldier at a spawn point chosen to be far from other players and hazards,
// hands out the spawn loadout, counts lives, runs the 9-second respawn
// countdown, steps the other soldiers and notices when another player has
// gone idle or come back.
//
// What it needs of the network (a peer's silence, the time-out, the peer
// table, the spawn-point request) comes through NetworkServices, which the
// match fills; without them no peer is ever idle and nobody refuses a point.
#include <chipmunk/chipmunk.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Ref.h"
#include "world/SweptList.h"

class SoldierController;
class SoldierHostController;
class SoldierRemoteController;
class SoldierView;

class SoldierManager {
  public:
    static constexpr float kRespawnTime = 9.0f;
    static constexpr float kSpawnChoiceTime = 4.0f;
    static constexpr double kCTFJitter = 30;

    struct NetworkServices {
        // Milliseconds since the peer was last heard.
        std::function<double(const std::string&)> messageElapsed;
        // Seconds after which a silent peer counts as gone.
        std::function<int()> playerTimeout;
        // The peer table's entry of a peer (element 1 its name), or null.
        std::function<eng::Array*(const std::string&)> peerEntry;
        std::function<void(int, int)> requestSpawn;
    };
    // One spawn candidate and its score (higher is safer).
    struct SpawnRow {
        int score = 0;
        cpVect position = cpvzero;
    };

    // Makes the local soldier and its view (into worldLayer at z 3); the
    // match points `hostSoldier` and `peerSoldiers` here.
    SoldierManager();
    ~SoldierManager();
    SoldierManager(const SoldierManager&) = delete;
    SoldierManager& operator=(const SoldierManager&) = delete;

    SoldierHostController* getHostSoldier() const { return hostSoldier_.get(); }
    SoldierHostController* getHostController() const { return hostSoldier_.get(); }
    // Peer id -> SoldierController of every other player. A soldier removed
    // during the world step leaves this table at once and is let go after the step.
    eng::Dictionary* getPeerSoldiers() const { return peerSoldiers_.view(); }
    RemovalMarks::Hold holdRemovals() { return peerSoldiers_.hold(); }
    void setNetworkServices(NetworkServices services) { network_ = std::move(services); }

    void updateStep(float dt);
    void spawnPlayer();
    void respawnPlayer(eng::Ref* object);
    void onSpawnData(eng::Ref* object);
    void calculateSpawnPosition();
    int scoreSpawnPoint(cpVect point);
    cpVect getRandomSafeSpawnPoint();
    static bool compSpawnPoints(const SpawnRow& a, const SpawnRow& b) { return b.score < a.score; }
    // A soldier with its view for the peer; one already there under that id
    // is removed first, so a player who joins again has one soldier.
    SoldierRemoteController* addRemotePlayer(const std::string& peerId);
    // Drops the peer's soldier (and its weapons); an unknown id does nothing.
    void removeRemotePlayer(const std::string& peerId);
    // Every peer soldier, as removeRemotePlayer does; the end of a match.
    void removeRemotePlayers();

    bool isRespawning() const { return respawning_; }
    // The respawn under way, if any, does not happen.
    void stopRespawning() { respawning_ = false; }
    float getRespawnTime() const { return respawnTime_; }
    cpVect getSpawnPosition() const { return spawnPosition_; }
    SoldierView* getHostView() const { return hostView_.get(); }
    const std::vector<SpawnRow>& getSpawnRows() const { return spawnRows_; }
    void setSpawnRows(std::vector<SpawnRow> rows) { spawnRows_ = std::move(rows); }
    bool isFirstSpawnDone() const { return firstSpawnDone_; }
    int lives = -1;
    bool giveStarterWeapons = true;
    bool unlimitedLives = true;

  private:
    void handOutLoadout();
    void idleCheck(SoldierController* soldier);

    bool respawning_ = false;
    bool spawnPointPending_ = true;
    bool firstSpawnDone_ = false;
    bool spawnRequested_ = false;
    float respawnTime_ = 0;
    cpVect spawnPosition_ = cpvzero;
    int skinIndex_ = 0;
    std::string playerName_ = "NOOBIE";
    std::vector<SpawnRow> spawnRows_;
    NetworkServices network_;
    SweptTable<SoldierController> peerSoldiers_;
    // Peer id -> the view of that peer's soldier (the soldier does not own it).
    eng::RefPtr<eng::Dictionary> peerViews_;
    eng::RefPtr<SoldierHostController> hostSoldier_;
    eng::RefPtr<SoldierView> hostView_;
};
