#pragma once
// The feed line of a reported kill in a multiplayer match, and whether any
// opponent is left in the peer table.
#include <functional>
#include <optional>
#include <string>

#include "engine/Geometry.h"

namespace eng {
class Dictionary;
}

struct KillFeedLine {
    std::string text;
    eng::Color3B colour;
};

class KillFeed {
  public:
    struct Player {
        std::string name;
        int team = 0;
    };
    // A remote player's name and team by peer id, nothing when unknown.
    using Lookup = std::function<std::optional<Player>(const std::string& peerId)>;

    static constexpr eng::Color3B kRed{255, 50, 50};
    static constexpr eng::Color3B kGreen{50, 200, 50};
    static constexpr short kSeconds = 5;

    // Nothing when the killer or the victim is neither local nor known.
    static std::optional<KillFeedLine> lineFor(const std::string& killerId, const std::string& victimId,
                                               const std::string& localId, int localTeam,
                                               const Lookup& lookup);
    // Reads the network manager's peer entries (element 1 name, element 4 team).
    static Lookup peerTable(const eng::Dictionary* peers);
    // A peer is a team mate only when both teams are equal and not 0.
    static bool opponentExists(const eng::Dictionary* peers, int localTeam);
};
