#pragma once
// The in-match heads-up layer: the joypad, the ammo and heart meters, the
// match clock and the lives count, the message feed fed from its queue, and
// the scoreboard panel with the players registered with the score keeper,
// the radar with an arrow per player, and the viewed-player row a spectator
// sees, and the pause, round and end panel. The buttons and chat box are not
// part of it yet.
#include <cstdint>
#include <deque>
#include <string>

#include "engine/Geometry.h"
#include "engine/Layer.h"
#include "engine/Ref.h"
#include "modes/screens/AmmoMeter.h"
#include "modes/screens/HeartMeter.h"
#include "modes/screens/MenuScreen.h"
#include "modes/screens/Radar.h"
#include "modes/screens/ScoreRow.h"
#include "modes/screens/ScoreScreen.h"
#include "modes/screens/TextEventLayer.h"

namespace eng {
class LabelAtlas;
}
class Joypad;

class HUD : public eng::Layer {
  public:
    struct Message {
        std::string text;
        eng::Color3B colour;
        short seconds = 0;
    };

    // How many queued lines wait at most; a flood drops the oldest.
    static constexpr size_t kMessageLimit = 32;

    static HUD* create();
    ~HUD() override;
    bool init() override;

    // Per-frame HUD work. Runs also while paused.
    virtual void updateStep(float dt);
    // Displayed health and jet-pack power in percent.
    virtual void setMeters(float health, float power);
    // Register players with the score keeper, the scoreboard and the radar.
    virtual void addHostPlayer();
    virtual void addPlayer(const std::string& peerId);
    virtual void removePlayer(const std::string& peerId);
    // Queues a line; the feed takes one a frame while it shows at most two.
    virtual void addMessage(const std::string& text, const eng::Color3B& colour, short seconds);
    // Hands a line to the feed at once.
    void addMessageAlt(const std::string& text, const eng::Color3B& colour, short seconds);
    virtual void hideControls();
    void updateLifeCount(int lives);
    // The next clock update counts down to 0.
    void setGameClockToZero();
    // Called by the stage before it releases the HUD.
    virtual void removeAllDependencies() {}

    Joypad* getJoypad() const { return joypad_; }
    AmmoMeter* getAmmoMeter() const { return ammoMeter_.get(); }
    HeartMeter* getHeartMeter() const { return heartMeter_.get(); }
    TextEventLayer* getFeed() const { return feed_.get(); }
    ScoreScreen* getScoreScreen() const { return scoreScreen_.get(); }
    // The pause, round and end panel of training, survival and co-op.
    MenuScreen* getMenuScreen() const { return menuScreen_.get(); }
    Radar* getRadar() const { return radar_.get(); }
    // The followed player's line in the spectator layout; hidden otherwise.
    ScoreRow* getViewedPlayerRow() const { return viewedPlayerRow_.get(); }
    eng::LabelAtlas* getClockLabel() const { return clockLabel_; }
    eng::LabelAtlas* getLivesLabel() const { return livesLabel_; }
    float getHealthMeter() const { return health_; }
    float getPowerMeter() const { return power_; }
    // The lines still waiting for the feed, oldest first.
    const std::deque<Message>& getMessages() const { return messages_; }
    bool areControlsShown() const { return controlsShown_; }

    // Read and written by the stages.
    int gameTime = 0;
    int secondsRemaining = 0;
    bool timedMatch = false;
    bool gameOver = false;
    bool chatOpen = false;

  protected:
    void updateClock();
    void onScoreChanged(eng::Ref*);
    void onActivateScoreRow(eng::Ref* peerId);
    void onDeactivateScoreRow(eng::Ref* peerId);
    // Whole seconds of the director's steady clock.
    static int64_t clockSeconds();

    Joypad* joypad_ = nullptr;
    eng::RefPtr<AmmoMeter> ammoMeter_;
    eng::RefPtr<HeartMeter> heartMeter_;
    eng::RefPtr<TextEventLayer> feed_;
    eng::RefPtr<ScoreScreen> scoreScreen_;
    eng::RefPtr<MenuScreen> menuScreen_;
    eng::RefPtr<Radar> radar_;
    eng::RefPtr<ScoreRow> viewedPlayerRow_;
    eng::LabelAtlas* clockLabel_ = nullptr;
    eng::LabelAtlas* livesLabel_ = nullptr;
    float health_ = 0;
    float power_ = 0;
    float clockTick_ = 0;
    int64_t lastClockTime_ = 0;
    int64_t elapsedSeconds_ = 0;
    bool controlsShown_ = true;
    std::deque<Message> messages_;
};
