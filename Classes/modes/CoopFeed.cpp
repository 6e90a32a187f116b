/*
 * Resolves the two ids of a reported kill, the local id first and the lookup second, then picks
 * the feed line from the names and teams. The local player's own death leaves lifeLost false; only
 * a victim found by the lookup sets it.
 */
#include "modes/CoopFeed.h"

#include "modes/screens/FeedText.h"

namespace {
constexpr size_t kNameCodePoints = 12;
}  // namespace

CoopFeed::Outcome CoopFeed::outcomeOf(const std::string& killerId, const std::string& victimId,
                                      const std::string& localId, int localTeam,
                                      const KillFeed::Lookup& lookup) {
    Outcome outcome;
    eng::Color3B colour = KillFeed::kRed;
    KillFeed::Player killer, victim;
    if (killerId == localId) {
        killer = {"YOU", localTeam};
        colour = KillFeed::kGreen;
    } else if (auto known = lookup(killerId)) {
        killer = *known;
    }
    // A drone as killer leaves no name and team 0.
    if (victimId == localId) {
        victim = {"YOU", localTeam};
        colour = KillFeed::kRed;
    } else if (auto known = lookup(victimId)) {
        outcome.lifeLost = true;
        victim = *known;
    } else {
        return outcome;
    }
    const std::string killerName = feedtext::bounded(killer.name, kNameCodePoints);
    const std::string victimName = feedtext::bounded(victim.name, kNameCodePoints);
    // Tested before the teams, since a suicide also has equal teams. The local player's own
    // suicide gives YOU COMMITTED SUICIDE in red, as the victim branch overrides the green.
    // Different teams give no line.
    if (killerId == victimId) {
        outcome.line = KillFeedLine{feedtext::format("%s COMMITTED SUICIDE", {killerName}), colour};
    } else if (killer.team != 0 && killer.team == victim.team) {
        outcome.line = KillFeedLine{feedtext::format("%s DIED", {victimName}), KillFeed::kRed};
    }
    return outcome;
}
