/*
 * Collects scores from notifications into tables keyed by peer id, and later turns a finished
 * match into local leaderboard scores and rank achievements. The constructor subscribes the
 * handlers, which unpack their payloads and pass them to addKill and addFlagCapture; these update
 * the tables and then announce the change. Booking is separate from counting: applyAward and
 * applyPenalty take their turn from one shared state, so only the first of them after openAward
 * has an effect.
 */
#include "modes/screens/ScoreKeeper.h"

#include "PlatformClasses/AchievementBridge.h"
#include "PlatformClasses/GameServiceTypes.h"
#include "PlatformClasses/LeaderBoardBridge.h"
#include "engine/Array.h"
#include "engine/NotificationCenter.h"
#include "engine/String.h"
#include "shell/Helpers.h"
#include "shell/NotificationNames.h"
#include "shell/NotificationPayloads.h"
#include "shell/StoredSettings.h"
#include "soldier/SoldierGlobals.h"
#include "soldier/SoldierHostController.h"

namespace {

constexpr int kTopRank = kRankCount - 1;

}  // namespace

ScoreKeeper* ScoreKeeper::sharedScoreKeeper() {
    // Created on first use and never deleted, so the observers registered in the constructor stay
    // valid. Events posted before that first call are not counted.
    static ScoreKeeper* instance = new ScoreKeeper();
    return instance;
}

ScoreKeeper::ScoreKeeper() {
    auto* centre = eng::NotificationCenter::sharedNotificationCenter();
    centre->addObserver(this, &ScoreKeeper::onPeerDead, notification::PlayerScored);
    centre->addObserver(this, &ScoreKeeper::onHostDead, notification::PlayerDead);
    centre->addObserver(this, &ScoreKeeper::onPlayerFlagCapture, notification::LocalFlagCaptured);
    centre->addObserver(this, &ScoreKeeper::onPlayerFlagCapture, notification::PeerFlagCaptured);
}

// Uses find because the index operator would add an entry for each unknown id that is merely asked
// about.
int ScoreKeeper::countOf(const std::map<std::string, int>& table, const std::string& peerId) {
    auto found = table.find(peerId);
    return found == table.end() ? 0 : found->second;
}

void ScoreKeeper::clearScores() {
    kills_.clear();
    deaths_.clear();
    flags_.clear();
    playerInfo_.clear();
    score_ = 0;
    suicides_ = 0;
    rankChange_ = 0;
}

void ScoreKeeper::addPlayerScore(const std::string& name, const std::string& peerId, int teamId) {
    playerInfo_[peerId] = ScoreKeeperRow{name, peerId, teamId};
    kills_[peerId] = 0;
    deaths_[peerId] = 0;
}

void ScoreKeeper::removePlayerScore(const std::string& peerId) {
    playerInfo_.erase(peerId);
    kills_.erase(peerId);
    deaths_.erase(peerId);
    flags_.erase(peerId);
}

void ScoreKeeper::changePeerId(const std::string& from, const std::string& to) {
    // With equal ids the loop below would double the count and then erase it.
    if (from == to) return;
    // Counts merge: 2 kills under the old id and 1 under the new give 3. An id without an entry in
    // a table leaves that table as it was.
    for (auto* table : {&kills_, &deaths_, &flags_}) {
        auto found = table->find(from);
        if (found == table->end()) continue;
        (*table)[to] += found->second;
        table->erase(from);
    }
    if (auto row = playerInfo_.find(from); row != playerInfo_.end()) {
        // Copied before the erase, which destroys the original. Unlike the counts, a row already
        // stored under the new id is overwritten.
        ScoreKeeperRow moved = row->second;
        moved.peerId = to;
        playerInfo_.erase(row);
        playerInfo_[to] = moved;
    }
}

void ScoreKeeper::renamePlayer(const std::string& peerId, const std::string& name) {
    if (auto row = playerInfo_.find(peerId); row != playerInfo_.end()) row->second.playerName = name;
}

void ScoreKeeper::updatePlayer(const std::string& name, const std::string& peerId, int teamId) {
    ScoreKeeperRow& row = playerInfo_[peerId];
    row.playerName = name;
    row.peerId = peerId;
    row.teamId = teamId;
}

void ScoreKeeper::addKill(const std::string& killerId, const std::string& victimId, bool counts) {
    if (counts) ++kills_[killerId];
    ++deaths_[victimId];
    // Posted after both tables are updated, so observers read the new counts.
    eng::NotificationCenter::sharedNotificationCenter()->postNotification(notification::ScoreChanged);
}

void ScoreKeeper::addFlagCapture(const std::string& peerId) {
    ++flags_[peerId];
    eng::NotificationCenter::sharedNotificationCenter()->postNotification(notification::ScoreChanged);
}

void ScoreKeeper::onPeerDead(eng::Ref* payload) {
    auto kill = ScoredKill::fromArray(payload);
    if (!kill) return;
    addKill(kill->killerId, kill->victimId, kill->valid);
    // Whoever the killer was: drone kills carry 0 points for other players.
    score_ += kill->points;
}

// The payload is ignored; killer, victim and validity come from the local soldier, which must
// still hold the data of this death.
void ScoreKeeper::onHostDead(eng::Ref*) {
    if (!hostSoldier) return;
    addKill(hostSoldier->getDamagePeerId(), hostSoldier->getPeerID(), hostSoldier->wasLastKillValid());
}

void ScoreKeeper::onPlayerFlagCapture(eng::Ref* payload) {
    auto* items = dynamic_cast<eng::Array*>(payload);
    if (!items || items->count() < 1) return;
    auto* peer = dynamic_cast<eng::String*>(items->objectAtIndex(0));
    if (!peer) return;
    addFlagCapture(peer->getCString());
}

// Share of the way between two rank thresholds: with thresholds 100 and 300, experience 150 gives
// 25. The rank must have a successor, which applyAward checks before calling.
float ScoreKeeper::nextRankProgress(int experience, int rank) {
    const float from = static_cast<float>(getRankExperience(rank));
    const float to = static_cast<float>(getRankExperience(rank + 1));
    return (static_cast<float>(experience) - from) / (to - from) * 100.0f;
}

bool ScoreKeeper::applyAward(int experience, int kills, int deaths, int battlePoints) {
    if (awardState_ != AwardState::Open) return false;
    // Closed before the booking starts, so a second award or a late penalty is refused.
    awardState_ = AwardState::Booked;
    StoredSettings::setBool(settings::kScorePostNeeded, true);

    LeaderBoardBridge* board = LeaderBoardBridge::sharedLeaderBoardBridge();
    // Must be read before the scores are added, or the comparison at the end could not see a rise.
    const int rankBefore = getRankForExperience(board->calcPlayerExp());
    board->addLocalScore(kLeaderboardExperienceEarned, experience);
    board->addLocalScore(kLeaderboardKills, kills);
    board->addLocalScore(kLeaderboardDeaths, deaths);
    board->addLocalScore(kLeaderboardPoints, battlePoints);
    board->updatePlayerSkill(kills, deaths);
    board->sendServerScores();

    const int experienceAfter = board->calcPlayerExp();
    const int rankAfter = getRankForExperience(experienceAfter);
    AchievementBridge* achievements = AchievementBridge::sharedAchievementBridge();
    // Reports every rank up to the current one, so a jump from rank 2 to 4 also completes rank 3.
    for (int rank = 0; rank <= rankAfter; ++rank) {
        achievements->setLocalProgress(rank, 100.0f);
        achievements->sendServerProgress(rank);
    }
    // The top rank has no next threshold to measure progress against.
    if (rankAfter < kTopRank) {
        achievements->setLocalProgress(rankAfter + 1, nextRankProgress(experienceAfter, rankAfter));
        achievements->sendServerProgress(rankAfter + 1);
    }
    // A flag, not a count: rising several ranks at once also gives 1.
    if (rankBefore < rankAfter) rankChange_ = 1;
    return true;
}

bool ScoreKeeper::applyPenalty() {
    if (awardState_ != AwardState::Open) return false;
    awardState_ = AwardState::Booked;
    // Stores the fixed value 1, so repeated quits do not add up here. The leaderboards are left
    // alone.
    StoredSettings::setInt(settings::kQuitCount, 1);
    return true;
}
