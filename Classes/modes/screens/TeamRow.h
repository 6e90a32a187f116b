/*
 * Holds a team's id and its total as a number, and passes colour to the mask but opacity to both
 * mask and label.
 */
#pragma once
// One team's total on the scoreboard: a tinted mask and the total.
#include <string>

#include "engine/Geometry.h"
#include "engine/Node.h"

namespace eng {
class LabelAtlas;
class Sprite;
}  // namespace eng

class TeamRow : public eng::Node {
  public:
    static TeamRow* create();
    bool init() override;

    void setKillScore(const std::string& text);
    int getTotal() const { return total_; }
    void setTeamId(int teamId) { teamId_ = teamId; }
    int getTeamId() const { return teamId_; }
    void setColor(const eng::Color3B& colour) override;
    void setOpacity(uint8_t opacity) override;
    eng::LabelAtlas* getTotalLabel() const { return totalLabel_; }

  private:
    // Kept beside the label's text so that callers can compare totals as numbers; 0 until
    // setKillScore runs.
    int total_ = 0;
    int teamId_ = 0;
    eng::Sprite* mask_ = nullptr;
    eng::LabelAtlas* totalLabel_ = nullptr;
};
