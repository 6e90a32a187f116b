#pragma once
// The stage of a local-network match watched by a player without a team.
// The spectator's own soldier exists but is never placed, is parked outside
// the map every frame, cannot die and sends no locations; the camera follows
// the selected player (else the best one) with smoothing, the view zooms in
// steps, and the HUD's viewed-player row shows the followed player's line.
// The kill feed, the opponent check and the end rule are the multiplayer
// stage's.
#include <chipmunk/chipmunk.h>

#include <string>

#include "modes/MultiplayerStage.h"

class SoldierController;

class MultiplayerSpectatorStage : public MultiplayerStage {
  public:
    static constexpr float kStartZoom = 0.6f;
    static constexpr float kZoomStep = 0.1f;
    static constexpr float kSmallestZoom = 0.3f;
    static constexpr float kWrappedZoom = 0.9f;
    // Where the spectator's soldier waits, out of the map.
    static constexpr cpVect kParking{-1900, 4900};

    static MultiplayerSpectatorStage* create();
    // The stage for local-network matches without a team; null otherwise.
    static Stage* createForMode(int gameType);
    bool init() override;

    bool setupStage() override;
    void sendNetworkData(float dt) override;
    void updateStep(float dt) override;
    void updateSight(float dt) override;
    void updateMapView() override;
    void updateView() override;
    void spawnPlayer() override;

    void onChangeZoom(eng::Ref*);
    void onSwitchView(eng::Ref*);

    float getZoom() const { return zoom_; }
    cpVect getCameraPoint() const { return cameraPoint_; }
    // The soldier the camera follows this frame, or null.
    SoldierController* findFollowed(std::string& peerId) const;

  private:
    void parkLocalSoldier();

    cpVect cameraPoint_ = cpvzero;
    float zoom_ = kStartZoom;
};
