// What a reported kill means in co-op survival: a shared life lost and the
// feed line, for the local player, known peers and drones.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "modes/CoopFeed.h"

namespace {

TEST(CoopFeedTest, OnlyAPeersDeathCostsALifeAndOnlyTeamMatesOrSuicidesShowALine) {
    const std::map<std::string, KillFeed::Player> peers = {
        {"p2", {"RAMBO", 0}}, {"p3", {"ZED", 2}}, {"p4", {"ACE", 2}}, {"p5", {"%s%n%s", 0}}};
    const KillFeed::Lookup lookup = [&](const std::string& id) -> std::optional<KillFeed::Player> {
        auto found = peers.find(id);
        if (found == peers.end()) return std::nullopt;
        return found->second;
    };
    const eng::Color3B red = KillFeed::kRed;
    const struct {
        const char* killer;
        const char* victim;
        bool lifeLost;
        const char* line;  // null: no line
    } table[] = {
        {"enemy5", "p2", true, nullptr},   // a drone killed a peer: no team, no line
        {"enemy5", "me", false, nullptr},  // the local death is the soldier manager's
        {"p3", "p4", true, "ACE DIED"},
        {"p2", "p2", true, "RAMBO COMMITTED SUICIDE"},
        {"me", "me", false, "YOU COMMITTED SUICIDE"},
        {"p2", "enemy", false, nullptr},  // a drone died: nothing
        {"me", "enemy", false, nullptr},
        {"gone", "p3", true, nullptr},
        {"p5", "p5", true, "%s%n%s COMMITTED SUICIDE"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(std::string(row.killer) + " > " + row.victim);
        const CoopFeed::Outcome outcome = CoopFeed::outcomeOf(row.killer, row.victim, "me", 0, lookup);
        EXPECT_EQ(outcome.lifeLost, row.lifeLost);
        ASSERT_EQ(outcome.line.has_value(), row.line != nullptr);
        if (!row.line) continue;
        EXPECT_EQ(outcome.line->text, row.line);
        EXPECT_EQ(outcome.line->colour, red);
    }
    // On the local player's team, a team mate's death shows too.
    const CoopFeed::Outcome mate = CoopFeed::outcomeOf("me", "p3", "me", 2, lookup);
    EXPECT_TRUE(mate.lifeLost);
    ASSERT_TRUE(mate.line);
    EXPECT_EQ(mate.line->text, "ZED DIED");
}

}  // namespace
