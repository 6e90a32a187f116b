#pragma once
// Base layer of every mode's stage: builds the match world (layers, physics
// space, tile map, managers, HUD), runs the fixed world step, sends the
// periodic network messages and hands the end of the match to StageLayer.
// Mode stages override the virtual operations; the observers registered in
// setupStage are bound to them, so an override receives the notification.
//
// The services of the stage (camera, map view, sight, touches, message
// lines, remote players, the point test) live in StageServices, which the
// default operations call.
#include <chipmunk/chipmunk.h>

#include <memory>
#include <string>

#include "engine/Geometry.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "soldier/LaserSight.h"
#include "world/match/Match.h"

class HUD;
class WeaponManager;
class PhysicsManager;
class ProjectileManager;
class EffectsManager;
class LaserSight;
class SoldierController;
class StageServices;
namespace eng {
class Renderer;
}

class Stage : public eng::Layer {
  public:
    static Stage* create();
    Stage();
    ~Stage() override;
    bool init() override;
    void draw(eng::Renderer* renderer, const eng::AffineTransform& nodeToWorld, uint8_t opacity) override;

    // Builds the world; false when it cannot (no map), which fails the creation.
    virtual bool setupStage();
    // The periodic sends: location every 0.09 s (remainder kept), ping every 3.57 s.
    virtual void sendNetworkData(float dt);
    // The world step, in its fixed order.
    virtual void updateStep(float dt);
    // Input from the root layer.
    virtual void touchBeganHandler(const eng::Point& point, long touchId);
    virtual void touchMoveHandler(const eng::Point& point, long touchId);
    virtual void touchEndHandler(const eng::Point& point, long touchId);
    virtual void cancelTouches();
    virtual void cancelMovement();
    virtual void setAcceleration(float x, float y, float z);
    // Adds a remote soldier; returns its controller.
    virtual SoldierController* addRemotePlayer(const std::string& peerId);
    // Observers of "ResumeGame" and "PauseGame".
    virtual void onResumeGame(eng::Ref* object);
    virtual void onPauseGame(eng::Ref* object);
    // Observer of "PlayerDead": the death line.
    virtual void onPlayerDead(eng::Ref* object);
    // Observer of "SendMapRequestedData": the server's point test.
    virtual void onMapTest(eng::Ref* object);
    // A remote soldier for every entry of the peer table, at set-up.
    virtual void addRemotePlayersFromPeerList();
    // Observers of "ReceivedInstantMessage", "SendInstantMessage" and "DisplayInstantMessage".
    virtual void receivedIM(eng::Ref* object);
    virtual void sentIM(eng::Ref* object);
    virtual void showAlert(eng::Ref* object);
    // Observer of "PlayerEnteredGame".
    virtual void onPlayerEntered(eng::Ref* object);
    // Observer of "BeforePeerDisconnected".
    virtual void removeRemotePlayer(eng::Ref* object);
    // Crosshair and laser sight.
    virtual void updateSight(float dt);
    // Observer of "WeaponChange": the laser sight.
    virtual void onWeaponChange(eng::Ref* object);
    // Removes the remote soldiers, then posts "CompleteGame" or "EndedGame".
    virtual void returnToLobby(float);
    // The camera.
    virtual void updateView();
    // Places the local soldier at a spawn point, once at set-up.
    virtual void spawnPlayer();
    // The visible map areas.
    virtual void updateMapView();

    // What the match owns (null before set-up).
    const Match& getMatch() const { return match_; }
    HUD* getHud() const { return match_.getHud(); }
    WeaponManager* getWeaponManager() const { return match_.getWeapons(); }
    PhysicsManager* getPhysicsManager() const { return match_.getPhysics(); }
    ProjectileManager* getProjectileManager() const { return match_.getProjectiles(); }
    EffectsManager* getEffectsManager() const { return match_.getEffects(); }
    eng::Node* getBackground() const { return background_.get(); }
    eng::Node* getAimSprite() const { return aimSprite_.get(); }
    LaserSight* getLaserSight() const { return laserSight_.get(); }
    const eng::Size& getSize() const { return size_; }
    float getClock() const { return clock_; }
    bool isGameOver() const { return gameOver_; }
    void setGameOver(bool over) { gameOver_ = over; }
    bool isCompleteGame() const { return completeGame_; }
    void setCompleteGame(bool complete) { completeGame_ = complete; }
    float getPingTimer() const { return pingTimer_; }
    float getKeyUpdateTimer() const { return keyUpdateTimer_; }
    float getPositionTimer() const { return positionTimer_; }

    static constexpr float kPositionInterval = 0.09f;
    static constexpr float kKeyUpdateInterval = 0.25f;
    static constexpr float kPingInterval = 3.57f;

  protected:
    friend class StageServices;

    // Goes after the stage's own sprites (members go in reverse order).
    Match match_;
    eng::RefPtr<eng::Sprite> background_;
    eng::Size size_;
    eng::Point viewCentre_;
    eng::Point viewLead_;
    float clock_ = 0;
    eng::RefPtr<eng::Sprite> aimSprite_;
    eng::RefPtr<LaserSight> laserSight_;
    bool gameOver_ = false;
    bool completeGame_ = true;
    float pingTimer_ = 0;
    float keyUpdateTimer_ = 0;
    float positionTimer_ = 0;
    std::unique_ptr<StageServices> services_;

  private:
    void registerObservers();
};
