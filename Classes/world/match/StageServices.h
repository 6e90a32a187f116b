#pragma once
// The services every mode stage shares: the camera, the visible map areas,
// the crosshair and laser sight, touches and tilt to the controls, the
// message lines of the match (deaths, chat, joins, leaves, system messages),
// players arriving and leaving, and the answer to a server's point test.
// Stage's default virtual operations call these; a mode stage that overrides
// an operation replaces the service. Whatever they read lives in the stage
// (its fields) and in the world globals.
#include <chipmunk/chipmunk.h>

#include <string>

#include "engine/Geometry.h"
#include "engine/Ref.h"

class Stage;
class SoldierController;

class StageServices {
  public:
    // Reach of the camera's aim lead without a weapon that gives more.
    static constexpr float kLeadReach = 40.0f;
    // Share of the remaining lead distance the camera covers each frame.
    static constexpr float kLeadRate = 0.025f;

    explicit StageServices(Stage& stage) : stage_(stage) {}

    void updateView();
    void updateMapView();
    void updateSight(float dt);
    void onWeaponChange(eng::Ref* object);

    void touchBeganHandler(const eng::Point& point, long touchId);
    void touchMoveHandler(const eng::Point& point, long touchId);
    void touchEndHandler(const eng::Point& point, long touchId);
    void cancelTouches();
    void cancelMovement() {}
    void setAcceleration(float x, float y, float z);

    void spawnPlayer();
    void onPlayerDead(eng::Ref* object);
    void receivedIM(eng::Ref* object);
    void sentIM(eng::Ref* object);
    void showAlert(eng::Ref* object);

    // Calls the stage's (virtual) addRemotePlayer for every peer entry.
    void addRemotePlayersFromPeerList();
    SoldierController* addRemotePlayer(const std::string& peerId);
    void removeRemotePlayer(eng::Ref* object);
    void onPlayerEntered(eng::Ref* object);
    void onMapTest(eng::Ref* object);

  private:
    Stage& stage_;
};
