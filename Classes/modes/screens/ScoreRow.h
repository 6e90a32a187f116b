#pragma once
// One player's line of the scoreboard: team bar, name, kills, deaths,
// spread, ping dot and MVP badge.
#include <string>

#include "engine/Geometry.h"
#include "engine/Node.h"

namespace eng {
class LabelAtlas;
class LabelTTF;
class Sprite;
}  // namespace eng

class ScoreRow : public eng::Node {
  public:
    static constexpr size_t kNameCodePoints = 12;

    static ScoreRow* create();
    bool init() override;

    // Shows the first 12 characters.
    void setPlayerName(const std::string& name);
    const std::string& getPlayerName() const { return name_; }
    std::string getShownName() const;
    void setPeerId(const std::string& peerId) { peerId_ = peerId; }
    const std::string& getPeerId() const { return peerId_; }
    // Kills are the text's leading number, 0 without one.
    void setKillScore(const std::string& text);
    int getKills() const { return kills_; }
    void setDeaths(const std::string& text);
    void setSpread(const std::string& text);
    void setTeamId(int teamId);
    int getTeamId() const { return teamId_; }
    // 0 (unknown) keeps the dot's colour.
    void setPing(int ms);
    void setOpacity(uint8_t opacity) override;
    void setMVP();
    void setIdentity(const std::string& text);
    void setActive(bool active) { active_ = active; }
    bool isActive() const { return active_; }

    // Green up to 40 ms, yellow at 240 ms, red from 440 ms.
    static eng::Color3B pingColour(int ms);
    // "0", "-2" or "+2".
    static std::string formatSpread(int spread);

    eng::Sprite* getTeamBar() const { return teamBar_; }
    eng::Sprite* getPingDot() const { return pingDot_; }
    eng::Sprite* getMvpBadge() const { return mvp_; }
    eng::LabelAtlas* getKillsLabel() const { return killsLabel_; }
    eng::LabelAtlas* getDeathsLabel() const { return deathsLabel_; }
    eng::LabelAtlas* getSpreadLabel() const { return spreadLabel_; }
    eng::LabelTTF* getNameLabel() const { return nameLabel_; }
    eng::LabelTTF* getIdentityLabel() const { return identityLabel_; }

  private:
    std::string name_;
    std::string peerId_;
    int kills_ = 0;
    int teamId_ = 0;
    bool active_ = true;
    eng::Sprite* teamBar_ = nullptr;
    eng::LabelTTF* identityLabel_ = nullptr;
    eng::LabelTTF* nameLabel_ = nullptr;
    eng::LabelAtlas* killsLabel_ = nullptr;
    eng::LabelAtlas* deathsLabel_ = nullptr;
    eng::LabelAtlas* spreadLabel_ = nullptr;
    eng::Sprite* pingRing_ = nullptr;
    eng::Sprite* pingDot_ = nullptr;
    eng::Sprite* mvp_ = nullptr;
};
