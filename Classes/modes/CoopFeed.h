#pragma once
// What one reported kill means in co-op survival: whether it costs the
// players a shared life and which feed line, if any, it shows. Only a known
// peer's death costs a life; a drone's death never does.
#include <optional>
#include <string>

#include "modes/screens/KillFeed.h"

class CoopFeed {
  public:
    struct Outcome {
        bool lifeLost = false;
        std::optional<KillFeedLine> line;
    };
    static constexpr short kSeconds = 5;

    static Outcome outcomeOf(const std::string& killerId, const std::string& victimId,
                             const std::string& localId, int localTeam, const KillFeed::Lookup& lookup);
};
