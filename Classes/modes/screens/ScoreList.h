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
class Menu;
class MenuItem;
}  // namespace eng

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
    // The row registered under one id is the row of another from now on, in
    // its place; nothing when there is no such row or the new id has one.
    void changePeerId(const std::string& from, const std::string& to);
    // The peer's row and its touch area gone from the list.
    void removeSoldierScore(const std::string& peerId);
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
    // A tap on a row's touch area: a spectator follows that player; the
    // custom host gets the options button on another player's row.
    void onScoreRowSelected(eng::Ref* touchArea);
    // A tap on the options button: the "Player Options" alert.
    void onPlayerDetail(eng::Ref*);
    // That alert's answer: "BOOT" (1) disconnects the player the button serves.
    void onPlayerOptionsAnswer(int button);
    // The options button goes away 5 s after it was attached.
    void updateStep(float dt);
    void setOpacity(uint8_t opacity) override;

    // Defaults to the network manager's pings.
    void setPingSource(PingSource source) { pingSource_ = std::move(source); }

    std::string selectedPeerId;

    // How long the options button stays on a row.
    static constexpr float kOptionsSeconds = 5;
    eng::MenuItem* getTouchArea(const std::string& peerId) const;
    eng::MenuItem* getOptionsButton() const { return optionsButton_.get(); }
    // The row the options button is attached to, or null.
    eng::Node* getOptionsRow() const;
    // The peer id the options button serves; empty before its first row.
    std::string getOptionsPeerId() const;

  private:
    // The row's transparent tap area, in a menu that lets touches through.
    void addTouchArea(ScoreRow* row);
    std::vector<ScoreRow*> ordered() const;
    std::vector<TeamRow*> orderedTeams() const;

    eng::LabelAtlas* title_ = nullptr;
    // Registration order.
    std::vector<std::pair<std::string, eng::RefPtr<ScoreRow>>> rows_;
    std::vector<std::pair<int, eng::RefPtr<TeamRow>>> teamRows_;
    PingSource pingSource_;
    std::vector<std::pair<std::string, eng::RefPtr<eng::MenuItem>>> touchAreas_;
    eng::RefPtr<eng::Menu> optionsMenu_;
    eng::RefPtr<eng::MenuItem> optionsButton_;
    float optionsTimer_ = 0;
};
