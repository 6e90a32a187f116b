#pragma once
// The stage of deathmatch and capture-the-flag matches between devices: the
// base stage plus the end of the match when the HUD's clock runs out, a feed
// line for every reported kill, and, online, the end when no opponent is
// left after a departure.
#include "world/match/Stage.h"

class MultiplayerStage : public Stage {
  public:
    // Seconds between the end of the match and the return to the lobby.
    static constexpr float kReturnDelay = 8;

    static MultiplayerStage* create();
    // The stage for local-network matches with a team and online matches;
    // null for the other modes.
    static Stage* createForMode(int gameType);
    bool init() override;

    bool setupStage() override;
    void updateStep(float dt) override;

    void playerScored(eng::Ref* payload);
    void onPlayerDisconnected(eng::Ref* peerId);
    bool opponentExists() const;
    bool hasEnded() const { return ended_; }

  protected:
    // The end rule, shared with the spectator stage.
    void checkEnd();

    bool ended_ = false;
};
