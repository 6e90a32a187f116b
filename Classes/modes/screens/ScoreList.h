#pragma once
// The ranked table of the scoreboard: one row per player registered in this
// match (kills first, ties in registration order), the team totals, and the
// player a spectator follows.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Node.h"
#include "engine/Ref.h"

namespace eng {
class LabelAtlas;
}
class ScoreRow;
class TeamRow;

class ScoreList : public eng::Node {
  public:
    // A peer's last server ping in milliseconds, 0 when unknown.
    using PingSource = std::function<int(const std::string& peerId)>;

    static ScoreList* create();
    bool init() override;

    void setTitle(const std::string& text);
    void addSoldierScore(const std::string& name, const std::string& peerId, int teamId);
    void activateScore(const std::string& peerId);
    void deactivateScore(const std::string& peerId);
    ScoreRow* getScoreRow(const std::string& peerId) const;
    // Refreshes the numbers from the score keeper and the pings, orders and places.
    void updateScores();
    ScoreRow* getScoreRowAt(size_t i) const;
    ScoreRow* getActiveScoreRowAt(size_t i) const;
    TeamRow* getTeamRowAt(size_t i) const;
    // The spectator's switch view: the next active non-spectator row.
    void selectNextPlayer();
    void setOpacity(uint8_t opacity) override;

    // Defaults to the network manager's pings.
    void setPingSource(PingSource source) { pingSource_ = std::move(source); }

    std::string selectedPeerId;

  private:
    std::vector<ScoreRow*> ordered() const;
    std::vector<TeamRow*> orderedTeams() const;

    eng::LabelAtlas* title_ = nullptr;
    // Registration order.
    std::vector<std::pair<std::string, eng::RefPtr<ScoreRow>>> rows_;
    std::vector<std::pair<int, eng::RefPtr<TeamRow>>> teamRows_;
    PingSource pingSource_;
};
