#pragma once
// One room in the room browser. Its three labels exist only while the row
// sits visible in a table cell, so rows never shown hold none; the seconds
// left of a running match count down every frame either way.
#include <string>

#include "engine/Geometry.h"
#include "social/BrowserRow.h"

class GameRow : public BrowserRow {
  public:
    // From this list age on every row asks for a refresh.
    static constexpr int kRefreshNeededAge = 61;
    static constexpr eng::Color3B kGrey{166, 166, 166};
    static constexpr eng::Color3B kYellow{255, 255, 0};
    static constexpr eng::Color3B kGreen{0, 255, 0};

    static GameRow* create();
    bool init() override;

    void setData(const std::string& name, const std::string& key, int players, int maximum, bool isPrivate,
                 float secondsLeft);
    // listAge: seconds since the last room list with rooms arrived.
    void updateStep(float dt, int listAge);

    const std::string& getRoomName() const { return name_; }
    const std::string& getKey() const { return key_; }
    bool isPrivate() const { return private_; }
    int getPlayerCount() const { return players_; }
    int getMaxPlayers() const { return maximum_; }
    float getSecondsLeft() const { return secondsLeft_; }
    const std::string& getPlayersText() const { return playersText_; }
    eng::Sprite* getLock() const { return lock_; }
    bool hasLabels() const { return nameLabel_ != nullptr; }
    eng::LabelTTF* getNameLabel() const { return nameLabel_; }
    eng::LabelTTF* getPlayersLabel() const { return playersLabel_; }
    eng::LabelTTF* getStatusLabel() const { return statusLabel_; }

  private:
    bool sitsInCell() const;
    void buildLabels();
    void removeLabels();

    eng::Sprite* lock_ = nullptr;
    eng::LabelTTF* nameLabel_ = nullptr;
    eng::LabelTTF* playersLabel_ = nullptr;
    eng::LabelTTF* statusLabel_ = nullptr;
    std::string name_;
    std::string key_;
    std::string playersText_;
    int players_ = 0;
    int maximum_ = 0;
    bool private_ = false;
    float secondsLeft_ = 0;
};
