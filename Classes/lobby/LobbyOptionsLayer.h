#pragma once
// The overlay that stands in for a lobby's buttons while the player changes
// options: the chat filter (kept in "ChatMask"), the results panel of the
// last match ("STATS") and the player's team between two arrows. DONE posts
// "LobbyOptionDone", STATS "ShowGameStats"; the lobby closes the overlay on
// either.
#include "engine/Node.h"

namespace eng {
class LabelAtlas;
class LabelTTF;
class Menu;
class Sprite;
}  // namespace eng

// The two capture-the-flag teams.
inline constexpr int CTF_TEAM_A = 1;
inline constexpr int CTF_TEAM_B = 3;

class LobbyOptionsLayer : public eng::Node {
  public:
    static LobbyOptionsLayer* create();
    bool init() override;
    virtual void initMenu();

    void updateChatLabel(int mode);
    void updateTeamColor();
    void onDone(eng::Ref*);
    void onStats(eng::Ref*);
    void onChat(eng::Ref*);
    void onNextTeam(eng::Ref*);
    void onPrevTeam(eng::Ref*);

    void setAllowSpectate(bool allow) { allowSpectate = allow; }
    // The team after or before `team` on the arrows.
    static int nextTeam(int team, bool allowSpectate, bool ctf);
    static int prevTeam(int team, bool allowSpectate, bool ctf);

    eng::LabelAtlas* getFilterLabel() const { return filterLabel; }
    eng::LabelTTF* getTeamLabel() const { return teamLabel; }
    eng::Sprite* getTeamMask() const { return teamMask; }

  protected:
    bool allowSpectate = false;
    eng::Point anchor;
    eng::LabelAtlas* filterLabel = nullptr;
    eng::LabelAtlas* chatLabel = nullptr;
    eng::Menu* filterButton = nullptr;
    eng::LabelAtlas* doneLabel = nullptr;
    eng::Menu* doneButton = nullptr;
    eng::LabelAtlas* statsLabel = nullptr;
    eng::Menu* statsButton = nullptr;
    eng::LabelTTF* teamLabel = nullptr;
    eng::Menu* nextTeamButton = nullptr;
    eng::Menu* prevTeamButton = nullptr;
    eng::Sprite* teamMask = nullptr;
};
