#pragma once
// One player's line in a lobby's player list: rank insignia, skill number, a
// ping dot with the platform badge over it, the avatar's head, the name, the
// ready state in words and colour, and a bar in the team colour. The head is
// rendered again only when the avatar changes.
#include <string>

#include "engine/Array.h"
#include "engine/Node.h"
#include "engine/Ref.h"

namespace eng {
class LabelAtlas;
class LabelTTF;
class Sprite;
}  // namespace eng

// The states a lobby row and the lobby status letters name.
enum class LobbyRowState : int { NotReady = 1, Searching = 2, Ready = 3, Unknown = 4 };

class LobbyRow : public eng::Node {
  public:
    // The longest name shown, in code points.
    static constexpr size_t kNameCodePoints = 20;

    static LobbyRow* create();
    bool init() override;

    void setPeerId(const std::string& id) { peerId = id; }
    std::string getPeerId() const { return peerId; }
    void setTeamId(int team);
    int getTeamId() const { return teamId; }
    void setPing(int ms);
    int getPing() const { return ping; }
    // Peer names are shown as they are, cut to whole code points.
    void setPlayerName(const std::string& name);
    void setHead(const eng::Array* values, int avatarIndex);
    void setRank(int rank);
    void setOS(int osType);
    void setSkill(int skill);
    void updateState();

    // Read and written directly by the lobbies.
    LobbyRowState state = LobbyRowState::NotReady;

    eng::LabelTTF* getNameLabel() const { return nameLabel; }
    eng::LabelAtlas* getStateLabel() const { return stateLabel; }
    eng::LabelAtlas* getSkillLabel() const { return skillLabel; }
    eng::Sprite* getHead() const { return head; }
    eng::Sprite* getTeamBar() const { return teamBar; }
    eng::Sprite* getRankBadge() const { return rankBadge; }
    eng::Sprite* getOSBadge() const { return osBadge; }
    eng::Sprite* getPingDot() const { return pingDot; }
    // How many times a head was rendered for this row.
    int getHeadRenders() const { return headRenders; }

  private:
    eng::LabelTTF* nameLabel = nullptr;
    eng::Sprite* head = nullptr;
    eng::LabelAtlas* stateLabel = nullptr;
    eng::LabelAtlas* skillLabel = nullptr;
    std::string peerId;
    eng::Sprite* teamBar = nullptr;
    eng::Sprite* rankBadge = nullptr;
    eng::Sprite* osBadge = nullptr;
    eng::Sprite* pingDot = nullptr;
    int skinIndex = -1;
    int16_t teamId = 0;
    int16_t ping = 0;
    eng::RefPtr<eng::Array> avatarValues;
    int headRenders = 0;
};
