#pragma once
// The rooms of the chosen custom server ("Server: %s"): filtered by name,
// refreshed on request (at most every 15 s), joined (with the password of a
// private room) or created, and handed over to the lobby scene, where the
// custom-room lobby asks the server for the room. The selection follows the
// room's key, so a refresh or a filter never makes JOIN take another room.
#include <locale>
#include <string>

#include "engine/EditBox.h"
#include "engine/Scene.h"
#include "social/BrowserLayer.h"

class GameRow;
namespace eng {
class Sprite;
}

// Position of the first occurrence of pattern in text, letters compared
// upper-cased in the locale; -1 when there is none.
int ci_find_substr(const std::string& text, const std::string& pattern,
                   const std::locale& locale = std::locale());

class CustomGameLayer : public BrowserLayer, public eng::EditBoxDelegate {
  public:
    static constexpr float kRefreshIdleSeconds = 15;
    static constexpr float kRefreshSpin = 100;  // degrees a second while loading
    static constexpr int kFilterMaxLength = 16;
    static constexpr int kReturnSound = 16;

    static eng::Scene* scene();
    static CustomGameLayer* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    const char* screenName() const override { return "custom-rooms"; }

    void onCustomRoomRequestComplete(bool success, int status) override;
    void editBoxReturn(eng::EditBox* box) override;

    void updateStep(float dt);
    void filterGameList();
    void addGameRow(const std::string& name, const std::string& key, int players, int maximum, bool isPrivate,
                    float secondsLeft, bool reload);
    void onClear();
    void onRefresh();
    void onJoin() override;
    void onHost();
    void onBack();
    void onJoinRoomWithPassword(int button, eng::Ref* text);
    void onHostRoom(int button, eng::Ref* nameAndPassword);
    void joinRoom(const std::string& key, const std::string& password, const std::string& name);

    GameRow* getGameRow(size_t index) const;
    eng::EditBox* getFilterBox() const { return filter_; }
    const screenkit::FrontButton& getRefreshButton() const { return refresh_; }
    eng::Sprite* getRefreshIcon() const { return refreshIcon_; }
    float getRefreshIdleTime() const { return refreshIdle_; }
    // The key of the room JOIN takes (empty before a touch).
    const std::string& getSelectedKey() const { return selectedKey_; }

  protected:
    void select(int index) override;

  private:
    void onListAlert(int button);
    void leaveTo(eng::Scene* next, screenkit::Move move);

    eng::EditBox* filter_ = nullptr;
    screenkit::FrontButton refresh_;
    eng::Sprite* refreshIcon_ = nullptr;
    float refreshIdle_ = 0;
    std::string selectedKey_;
};
