#pragma once
// The in-match heads-up layer as far as the world step and the stage services
// use it: the joypad, the meter values and the message lines. Nothing draws
// the meters or the lines yet; player rows, the radar, panels, buttons and the
// chat box are not built yet.
#include <deque>
#include <string>

#include "engine/Geometry.h"
#include "engine/Layer.h"

class Joypad;

class HUD : public eng::Layer {
  public:
    struct Message {
        std::string text;
        eng::Color3B colour;
        short seconds = 0;
    };

    // How many of the newest message lines are kept.
    static constexpr size_t kMessageLimit = 32;

    static HUD* create();
    ~HUD() override;
    bool init() override;

    // Per-frame HUD work; steps the joypad. Runs also while paused.
    virtual void updateStep(float dt);
    // Displayed health and jet-pack power in percent.
    virtual void setMeters(float health, float power);
    // Player rows are not built yet: these do nothing.
    virtual void addHostPlayer();
    virtual void addPlayer(const std::string& peerId);
    virtual void removePlayer(const std::string& peerId);
    virtual void addMessage(const std::string& text, const eng::Color3B& colour, short seconds);
    virtual void hideControls();
    // Called by the stage before it releases the HUD.
    virtual void removeAllDependencies() {}

    Joypad* getJoypad() const { return joypad_; }
    float getHealthMeter() const { return health_; }
    float getPowerMeter() const { return power_; }
    const std::deque<Message>& getMessages() const { return messages_; }

  protected:
    Joypad* joypad_ = nullptr;
    float health_ = 0;
    float power_ = 0;
    std::deque<Message> messages_;
};
