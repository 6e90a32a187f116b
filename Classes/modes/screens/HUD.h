#pragma once
// The in-match heads-up layer: the joypad, the ammo and heart meters, the
// fight buttons that drive the local soldier (melee, grenade, reload, zoom,
// weapon and grenade switch, the menu, and the pick-up offer of the weapon at
// the soldier's feet), the radar with an arrow per player, the match clock
// and the lives count, the respawn count-down, the message feed fed from its
// queue, the chat field with its preview, the scoreboard and pause panels that also come up by themselves
// during the respawn wait, and the spectator's buttons and viewed-player row.
// Game-controller hooks ("Press..." notifications) and the desktop keys go
// through the same handlers and guards as the taps.
#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "engine/EditBox.h"
#include "engine/Geometry.h"
#include "engine/Layer.h"
#include "engine/Ref.h"
#include "modes/screens/AmmoMeter.h"
#include "modes/screens/HeartMeter.h"
#include "modes/screens/MenuScreen.h"
#include "modes/screens/Radar.h"
#include "modes/screens/ScoreScreen.h"
#include "modes/screens/TextEventLayer.h"
#include "soldier/Joypad.h"

namespace eng {
class LabelAtlas;
class LabelTTF;
class Menu;
class MenuItem;
class Sprite;
}  // namespace eng
class ScoreRow;
class Weapon;

// The HUD's buttons: the nine of the fight menu, then the three of the
// spectator menu.
enum class HudButton : int {
    Melee,
    Grenade,
    PickUp,
    WeaponSwitch,
    GrenadeSwitch,
    Reload,
    Zoom,
    Menu,
    DualPickUp,
    SpectatorMenu,
    SpectatorZoom,
    SwitchView,
};
inline constexpr int kHudButtonCount = 12;

class HUD : public eng::Layer, public eng::EditBoxDelegate {
  public:
    struct Message {
        std::string text;
        eng::Color3B colour;
        short seconds = 0;
    };

    // How many queued lines wait at most; a flood drops the oldest.
    static constexpr size_t kMessageLimit = 32;
    // The longest chat line one can type, in code points.
    static constexpr int kChatCodePoints = 100;
    static constexpr size_t kChatBytes = 4 * kChatCodePoints;
    // Tap guards: a throw, a reload and a melee blow wait this long after the last.
    static constexpr float kGrenadeGuard = 1.0f;
    static constexpr float kReloadGuard = 1.0f;
    static constexpr float kMeleeGuard = 0.5f;

    static HUD* create();
    ~HUD() override;
    bool init() override;

    // Per-frame HUD work. Runs also while paused.
    virtual void updateStep(float dt);
    // Displayed health and jet-pack power in percent.
    virtual void setMeters(float health, float power);
    // Register players with the score keeper, the scoreboard and the radar.
    virtual void addHostPlayer();
    // The local player's id changed: his row, when he has one, moves to it.
    void followHostPeerId();
    virtual void addPlayer(const std::string& peerId);
    virtual void removePlayer(const std::string& peerId);
    // Queues a line; the feed takes one a frame while it shows at most two.
    virtual void addMessage(const std::string& text, const eng::Color3B& colour, short seconds);
    // Hands a line to the feed at once.
    void addMessageAlt(const std::string& text, const eng::Color3B& colour, short seconds);
    // The spectator layout: no fight buttons, meters or sticks; the
    // spectator menu and the viewed-player row instead.
    virtual void hideControls();
    void updateLifeCount(int lives);
    // The next clock update counts down to 0.
    void setGameClockToZero();
    // The match starts now: the whole match time is left from here.
    void restartClock();
    // Called by the stage before it releases the HUD.
    virtual void removeAllDependencies() {}

    // Presses a button as a tap on it would: nothing when the button is
    // hidden or its menu disabled. True when the button took the press.
    bool pressButton(HudButton button);
    // The shown button under a point of the screen, if any.
    bool buttonAt(const eng::Point& point, HudButton* found = nullptr) const;
    eng::MenuItem* getButton(HudButton button) const { return buttons_[static_cast<int>(button)]; }
    // True when the button is visible, enabled and in a shown, enabled menu.
    bool isButtonShown(HudButton button) const;

    // Button handlers (taps, controller hooks and keys).
    void onPunch(eng::Ref* = nullptr);
    void onGrenade(eng::Ref* = nullptr);
    void onReload(eng::Ref* = nullptr);
    void onZoom(eng::Ref* = nullptr);
    void onSwitch(eng::Ref* = nullptr);
    void onWeaponSwitch(eng::Ref* = nullptr);
    void onGrenadeSwitch(eng::Ref* = nullptr);
    void onPickUpWeapon(eng::Ref* = nullptr);
    void onPickUpDualWeapon(eng::Ref* = nullptr);
    void onMenuScreen(eng::Ref* = nullptr);
    void onScoreScreen(eng::Ref* = nullptr);

    // The pick-up offer for the weapon the soldier touches, and its end.
    void weaponProxyStart(Weapon* item);
    void hidePickUpWeapon();

    void editBoxTextChanged(eng::EditBox* box, const std::string& text) override;
    void editBoxReturn(eng::EditBox* box) override;
    void editBoxEditingDidEnd(eng::EditBox* box) override;

    Joypad* getJoypad() const { return joypad_.get(); }
    AmmoMeter* getAmmoMeter() const { return ammoMeter_.get(); }
    HeartMeter* getHeartMeter() const { return heartMeter_.get(); }
    TextEventLayer* getFeed() const { return feed_.get(); }
    ScoreScreen* getScoreScreen() const { return scoreScreen_.get(); }
    MenuScreen* getMenuScreen() const { return menuScreen_.get(); }
    Radar* getRadar() const { return radar_.get(); }
    eng::LabelAtlas* getClockLabel() const { return clockLabel_; }
    eng::LabelAtlas* getLivesLabel() const { return livesLabel_; }
    eng::LabelAtlas* getRespawnLabel() const { return respawnLabel_; }
    eng::LabelAtlas* getGrenadeCountLabel() const { return grenadeCount_; }
    eng::LabelAtlas* getZoomLabel() const { return zoomLabel_; }
    eng::Sprite* getPickUpIcon() const { return pickUpIcon_; }
    eng::Sprite* getHeadIcon() const { return headIcon_; }
    eng::Sprite* getCog() const { return cog_; }
    // The followed player's line in the spectator layout; hidden otherwise.
    ScoreRow* getViewedPlayerRow() const { return viewedRow_; }
    eng::Menu* getFightMenu() const { return fightMenu_; }
    eng::Menu* getSpectatorMenu() const { return spectatorMenu_; }
    eng::EditBox* getChatField() const { return chatField_.get(); }
    eng::LabelTTF* getChatPreview() const { return chatPreview_; }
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
    void updateButtons();
    void updateRespawn(float dt);
    void refreshZoomLabel();
    void refreshGrenadeCount();
    void setTopLabelsShown(bool shown);
    void buildButtons();
    eng::MenuItem* addButton(eng::Menu* menu, HudButton which, const char* frame, const eng::Point& at,
                             float scale, void (HUD::*handler)(eng::Ref*));
    void closeChat();
    void onScoreChanged(eng::Ref*);
    void onActivateScoreRow(eng::Ref* peerId);
    void onDeactivateScoreRow(eng::Ref* peerId);
    void onWeaponCollisionBegan(eng::Ref* weapon);
    void onWeaponCollisionEnded(eng::Ref*);
    void onPlayerSpawn(eng::Ref* lives);
    void onGrenadeChange(eng::Ref*);
    void onInstantMessageKeyboard(eng::Ref*);
    void onFlagCaptured(eng::Ref* payload);
    void onPlayerSetup(eng::Ref* entry);
    // Whether the peer's set-up (as the network keeps it) names the spectators' team.
    static bool setUpAsSpectator(const std::string& peerId);
    // A spectator's row, counts and blip go, if he had them.
    void dropSpectator(const std::string& peerId);
    // Whole seconds of the director's steady clock.
    static int64_t clockSeconds();

    eng::RefPtr<Joypad> joypad_;
    eng::RefPtr<AmmoMeter> ammoMeter_;
    eng::RefPtr<HeartMeter> heartMeter_;
    eng::RefPtr<TextEventLayer> feed_;
    eng::RefPtr<ScoreScreen> scoreScreen_;
    eng::RefPtr<MenuScreen> menuScreen_;
    eng::RefPtr<Radar> radar_;
    eng::RefPtr<eng::EditBox> chatField_;
    eng::LabelTTF* chatPreview_ = nullptr;
    eng::LabelAtlas* clockLabel_ = nullptr;
    eng::LabelAtlas* livesLabel_ = nullptr;
    // The id the local player's row was registered under.
    std::optional<std::string> hostRowId_;
    eng::LabelAtlas* respawnLabel_ = nullptr;
    eng::LabelAtlas* grenadeCount_ = nullptr;
    eng::LabelAtlas* zoomLabel_ = nullptr;
    eng::Sprite* pickUpIcon_ = nullptr;
    eng::Sprite* headIcon_ = nullptr;
    eng::Sprite* cog_ = nullptr;
    ScoreRow* viewedRow_ = nullptr;
    eng::Menu* fightMenu_ = nullptr;
    eng::Menu* spectatorMenu_ = nullptr;
    std::array<eng::MenuItem*, kHudButtonCount> buttons_{};
    eng::Point punchPos_, grenadePos_, reloadPos_, zoomPos_, pickPos_;
    eng::Point headPoint_;
    float health_ = 0;
    float power_ = 0;
    float pickUpAge_ = 0;
    float grenadeTimer_ = 0;
    float meleeTimer_ = 0;
    float reloadTimer_ = 0;
    float clockTick_ = 0;
    int64_t lastClockTime_ = 0;
    int64_t elapsedSeconds_ = 0;
    bool controlsShown_ = true;
    std::deque<Message> messages_;
};
