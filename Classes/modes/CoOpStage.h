#pragma once
// The stage of co-op survival between devices, online and on the local
// network: the players share four lives against the survival drone waves,
// without the sergeant or an introduction. Only the local leader (the peer
// with the smallest id) simulates, spawns and destroys the drones and drops
// the grenades; it sends every drone's state every 0.09 s, and the other
// devices move their copies of the same drones from those messages. Every
// device lowers its own count of the shared lives for every player's death,
// so the counts agree, and each ends its game when they run out.
#include <chipmunk/chipmunk.h>

#include <memory>

#include "modes/DroneWaves.h"
#include "world/match/Stage.h"

class EnemyManager;

class CoOpStage : public Stage {
  public:
    static constexpr int kLives = 4;
    static constexpr float kPositionSendInterval = 0.09f;

    static CoOpStage* create();
    // The stage of online and local-network co-op; null for the other modes.
    static Stage* createForMode(int gameType);
    ~CoOpStage() override;

    bool setupStage() override;
    void sendNetworkData(float dt) override;
    void updateStep(float dt) override;
    void onPlayerDead(eng::Ref* payload) override;

    // One "SendEnemyPosition" per drone in play: hawks, worms, then humanoids.
    void sendEnemyPositionData(float dt);
    void playerScored(eng::Ref* payload);
    void onEnemyAdded(eng::Ref* payload);
    // The body position of the soldier nearest to the point, the local one first on a tie.
    cpVect getClosestPlayerLocation(cpVect point) const;

    EnemyManager* getEnemyManager() const { return enemies_.get(); }
    const DroneWaves& getWaves() const { return waves_; }
    float getPositionSendTimer() const { return positionSendTimer_; }
    bool hasEnded() const { return ended_; }

  protected:
    void playRound(float dt);
    void dropGrenade();

    std::unique_ptr<EnemyManager> enemies_;
    DroneWaves waves_;
    float positionSendTimer_ = 0;
    bool ended_ = false;
};
