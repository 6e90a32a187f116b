/*
 * Turns a kill report into one coloured line and tells whether an opponent remains among the
 * peers. lineFor resolves killer and victim to a name and team, taking the local player from its
 * arguments and others from the lookup, which peerTable can supply. Both peerTable and
 * opponentExists read teams through teamOf, so a missing or non-integer team counts as 0 in both.
 */
#include "modes/screens/KillFeed.h"

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Number.h"
#include "engine/String.h"
#include "modes/screens/FeedText.h"

namespace {

constexpr size_t kNameIndex = 1;
constexpr size_t kTeamIndex = 4;
constexpr size_t kNameCodePoints = 20;

int teamOf(const eng::Array* entry) {
    auto* team = dynamic_cast<eng::Integer*>(entry ? entry->objectAtIndex(kTeamIndex) : nullptr);
    return team ? team->getValue() : 0;
}

}  // namespace

std::optional<KillFeedLine> KillFeed::lineFor(const std::string& killerId, const std::string& victimId,
                                              const std::string& localId, int localTeam,
                                              const Lookup& lookup) {
    eng::Color3B colour = kRed;
    Player killer, victim;
    if (killerId == localId) {
        killer = {"YOU", localTeam};
        colour = kGreen;
    } else if (auto found = lookup ? lookup(killerId) : std::nullopt) {
        killer = *found;
    } else {
        return std::nullopt;
    }
    if (victimId == localId) {
        victim = {"YOU", localTeam};
        // Dying overrides the green set above, so the local player's own suicide comes out red.
        colour = kRed;
    } else if (auto found = lookup ? lookup(victimId) : std::nullopt) {
        victim = *found;
    } else {
        return std::nullopt;
    }
    const std::string killerName = feedtext::bounded(killer.name, kNameCodePoints);
    const std::string victimName = feedtext::bounded(victim.name, kNameCodePoints);
    // Must precede the team test: a suicide has equal teams and would otherwise read as a betrayal
    // in a team match.
    if (killerId == victimId)
        return KillFeedLine{feedtext::format("%s COMMITTED SUICIDE", {killerName}), colour};
    if (killer.team != 0 && killer.team == victim.team)
        return KillFeedLine{feedtext::format("%s BETRAYED %s", {killerName, victimName}), kRed};
    return KillFeedLine{feedtext::format("%s KILLED %s", {killerName, victimName}), colour};
}

KillFeed::Lookup KillFeed::peerTable(const eng::Dictionary* peers) {
    // The closure keeps the raw pointer, so the dictionary must outlive the returned Lookup.
    return [peers](const std::string& peerId) -> std::optional<Player> {
        if (!peers) return std::nullopt;
        auto* entry = dynamic_cast<eng::Array*>(peers->objectForKey(peerId));
        if (!entry) return std::nullopt;
        auto* name = dynamic_cast<eng::String*>(entry->objectAtIndex(kNameIndex));
        return Player{name ? name->getCString() : "", teamOf(entry)};
    };
}

bool KillFeed::opponentExists(const eng::Dictionary* peers, int localTeam) {
    if (!peers) return false;
    for (size_t i = 0; i < peers->count(); ++i) {
        // An entry that is not an array reads as team 0 and so counts as an opponent.
        const int team = teamOf(dynamic_cast<eng::Array*>(peers->objectAtIndex(i)));
        if (team == 0 || team != localTeam) return true;
    }
    return false;
}
