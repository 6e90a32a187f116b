/*
 * Builds the results panel of a multiplayer match and books what the local player earned. init
 * creates the lines, hides those that depend on the result and fills the score list from
 * ScoreKeeper; showResult then takes the quit, ended or completed path. The last two name the
 * winner from the rows of list_, work out an Award and pass it to book, which rewrites the totals
 * and may show a promotion. The winner logic treats the first player row and the first team row as
 * the leaders, so it relies on the list being in that order.
 */
#include "modes/screens/PostGameScreen.h"

#include <algorithm>

#include "PlatformClasses/LeaderBoardBridge.h"
#include "engine/Array.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/NotificationCenter.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/String.h"
#include "modes/screens/FeedText.h"
#include "modes/screens/ScoreKeeper.h"
#include "modes/screens/ScoreList.h"
#include "modes/screens/ScoreRow.h"
#include "modes/screens/TeamRow.h"
#include "network/NetworkManager.h"
#include "shell/GameModes.h"
#include "shell/Helpers.h"
#include "shell/NotificationNames.h"
#include "shell/SharedGlobals.h"
#include "shell/Sound.h"
#include "weapons/ItemLibrary.h"
#include "weapons/ItemPurchase.h"

namespace {

constexpr eng::Color3B kGreen{0, 255, 0};
constexpr eng::Color3B kRed{255, 0, 0};
constexpr eng::Color3B kYellow{245, 245, 0};
constexpr eng::Color3B kWhite{255, 255, 255};
constexpr int kFinishBonus = 10;
constexpr int kMvpBonus = 5;
constexpr int kFlagBonus = 10;

// Gives an empty name when the table is missing or the entry is not a string.
std::string teamName(int team) {
    auto* name =
        teamNames ? dynamic_cast<eng::String*>(teamNames->objectAtIndex(static_cast<size_t>(team))) : nullptr;
    return name ? name->getCString() : std::string();
}

// An out-of-range team takes the first or last colour instead of reading outside the table. The
// table must hold at least one colour, or the clamp range would be 0 to -1.
eng::Color3B teamColour(int team) {
    return teamColors[static_cast<size_t>(std::clamp(team, 0, static_cast<int>(teamColors.size()) - 1))];
}

void setLine(eng::LabelAtlas* line, const std::string& text, const eng::Color3B& colour, bool shown) {
    line->setString(text);
    line->setColor(colour);
    line->setVisible(shown);
}

}  // namespace

// Suicides cancel kills, but never below zero. With 7 kills, 2 suicides and the MVP award, battle
// points are 5 and experience is 5 + 10 + 5 = 20.
PostGameScreen::Award PostGameScreen::completedAward(int kills, int suicides, bool mvp, bool flagMode,
                                                     int flags) {
    Award award;
    award.battlePoints = std::max(0, kills - suicides);
    award.experience = award.battlePoints + kFinishBonus + (mvp ? kMvpBonus : 0);
    if (flagMode) {
        // In flag matches the flag bonus replaces the finish bonus, so the 10 added above is taken
        // off again. With 3 flags, the example of 20 experience and 5 points becomes 40 and 35.
        award.experience += kFlagBonus * flags - kFinishBonus;
        award.battlePoints += kFlagBonus * flags;
    }
    return award;
}

// Pays no finish, MVP or flag bonus, so experience and battle points are equal: 6 kills and 2
// suicides give 4 of each, 3 kills and 5 suicides give 0.
PostGameScreen::Award PostGameScreen::endedAward(int kills, int suicides) {
    const int earned = std::max(0, kills - suicides);
    return Award{earned, earned};
}

PostGameScreen* PostGameScreen::create() {
    return eng::createObject<PostGameScreen>();
}

PostGameScreen::~PostGameScreen() = default;

// Unlike a bare create call, this also adds the line to the panel. The text starts at the given
// point and is centred on it vertically; lines that need full centring change the anchor
// afterwards.
eng::LabelAtlas* PostGameScreen::addLine(const std::string& text, const eng::Point& at, float scale) {
    eng::LabelAtlas* line = eng::LabelAtlas::create(text, "font02_new.png", 32, 32, ' ');
    if (!line) return nullptr;
    line->setDrawWidth(24);
    line->setAnchorPoint(eng::Point(0, 0.5f));
    line->setPosition(at);
    line->setScale(scale);
    addChild(line);
    return line;
}

bool PostGameScreen::init() {
    if (!eng::Node::init()) return false;
    // Positions below count from the middle of the screen, so -h / 2 is the bottom edge. This node
    // does not place itself, which leaves putting it at the centre to its owner.
    const float w = screenSize.width, h = screenSize.height;
    if (eng::Sprite* backdrop = eng::Sprite::create("title_ret2_new.png")) {
        backdrop->setColor({0, 0, 0});
        backdrop->setOpacity(220);
        const eng::Size image = backdrop->getContentSize();
        // Guards the divisions below against an image without a size. The two scales stretch the
        // image to the screen: one 480 wide on a screen 960 wide gets 2.
        if (image.width > 0 && image.height > 0) {
            backdrop->setScaleX(w / image.width);
            backdrop->setScaleY(h / image.height);
        }
        addChild(backdrop);
    }
    auto* frames = eng::SpriteFrameCache::sharedSpriteFrameCache();
    eng::Sprite* face = frames->hasSpriteFrame("b03_sml.png")
                            ? eng::Sprite::createWithSpriteFrameName("b03_sml.png")
                            : eng::Sprite::create();
    if (!face) face = eng::Sprite::create();
    const eng::Point doneAt(w / 2 - 50, -h / 2 + 25);
    if (auto* done = eng::MenuItemSprite::create(face, nullptr, this, &PostGameScreen::onOK)) {
        done->setPosition(doneAt);
        eng::Menu* menu = eng::Menu::createWithItems({done});
        menu->setPosition(eng::Point(0, 0));
        addChild(menu);
    }
    eng::LabelAtlas* doneLabel = addLine("DONE", eng::Point(doneAt.x + 7, doneAt.y), 0.5f);
    winner_ = eng::LabelTTF::create("NO GAME DATA", "Arial-BoldMT", 16);
    // Both are dereferenced just below, so this check cannot wait for the combined one further
    // down.
    if (!doneLabel || !winner_) return false;
    doneLabel->setAnchorPoint(eng::Point(0.5f, 0.5f));
    winner_->setAnchorPoint(eng::Point(0, 0.5f));
    winner_->setPosition(eng::Point(-208, 24));
    addChild(winner_);
    if (eng::LabelAtlas* heading = addLine("FINAL GAME SCORES", eng::Point(-70, 42), 0.5f))
        heading->setAnchorPoint(eng::Point(0.5f, 0.5f));
    mvpLine_ = addLine("+5 MVP AWARD", eng::Point(0, -15), 0.4f);
    bonus_ = addLine("", eng::Point(0, -30), 0.4f);
    killLine_ = addLine("", eng::Point(0, -45), 0.4f);
    suicideLine_ = addLine("", eng::Point(0, -60), 0.4f);
    experienceLine_ = addLine("", eng::Point(0, -80), 0.5f);
    pointsLine_ = addLine("", eng::Point(0, -100), 0.5f);
    totalExperience_ = addLine("TOTAL EXP: NO DATA", eng::Point(-210, -140), 0.45f);
    totalPoints_ = addLine("TOTAL BP: NO DATA", eng::Point(-210, -120), 0.45f);
    promotion_ = addLine("PROMOTED", eng::Point(180, 35), 0.4f);
    if (!mvpLine_ || !bonus_ || !killLine_ || !suicideLine_ || !experienceLine_ || !pointsLine_ ||
        !totalExperience_ || !totalPoints_ || !promotion_)
        return false;
    promotion_->setAnchorPoint(eng::Point(0.5f, 0.5f));
    promotion_->setVisible(false);
    // These lines depend on the result and stay hidden until one of the result methods fills them.
    for (eng::LabelAtlas* line : {mvpLine_, bonus_, killLine_, suicideLine_, experienceLine_, pointsLine_})
        line->setVisible(false);
    // An empty placeholder that holds the position which showPromotion copies to the real
    // insignia.
    insignia_ = eng::Sprite::create();
    insignia_->setPosition(eng::Point(180, 0));
    insignia_->setVisible(false);
    addChild(insignia_);

    list_ = ScoreList::create();
    if (!list_) return false;
    list_->setPosition(eng::Point(-115, -35));
    list_->setScale(0.75f);
    list_->setTitle("");
    // Adds rows for the players known at this moment; a player who enters ScoreKeeper later gets
    // no row from this loop.
    for (const auto& [peerId, row] : ScoreKeeper::sharedScoreKeeper()->getPlayerInfo())
        list_->addSoldierScore(row.playerName, row.peerId, row.teamId);
    list_->updateScores();
    addChild(list_);
    // Replaces the "NO DATA" texts at once, so the totals are there even if no award is booked.
    writeTotals();
    return true;
}

std::string PostGameScreen::localPeerId() const {
    return NetworkManager::sharedNetworkManager()->getLocalPeerID();
}

// Battle points shown are those earned less the cost of owned items: 500 earned with 120 spent
// shows 380. Without purchase data nothing is subtracted.
void PostGameScreen::writeTotals() {
    LeaderBoardBridge* board = LeaderBoardBridge::sharedLeaderBoardBridge();
    int points = board->calcPlayerPoints();
    ItemPurchase* purchases = ItemPurchase::sharedItemPurchase();
    if (purchases && purchases->getOwnedItems())
        points -= ItemLibrary::sharedItemLibrary()->getTotalPurchaseAmount(purchases->getOwnedItems());
    totalExperience_->setString("TOTAL EXP: " + std::to_string(board->calcPlayerExp()));
    totalPoints_->setString("TOTAL BP: " + std::to_string(points));
}

// The award is applied and settled before writeTotals reads the bridge again, or the labels would
// be written from the state before this match. Call it once per match, since every call applies
// the award anew.
void PostGameScreen::book(const Award& award, int kills, int deaths) {
    ScoreKeeper* keeper = ScoreKeeper::sharedScoreKeeper();
    keeper->applyAward(award.experience, kills, deaths, award.battlePoints);
    keeper->settleAward();
    writeTotals();
    // The promotion appears for a change of exactly 1; other values leave it hidden.
    if (keeper->getRankChange() == 1) showPromotion();
}

void PostGameScreen::playerCompletedGame() {
    flagMode_ ? setCTFWinnerLabel() : setWinnerLabel();
    ScoreKeeper* keeper = ScoreKeeper::sharedScoreKeeper();
    const std::string me = localPeerId();
    const int kills = keeper->getKills(me), deaths = keeper->getDeaths(me), suicides = keeper->getSuicides();
    int flags = 0;
    // The flag count is the total of the local player's whole team, so team mates earn the same
    // bonus. It stays 0 when neither of the first two rows belongs to that team.
    if (flagMode_) {
        const int myTeam = keeper->getPlayerInfo().count(me) ? keeper->getPlayerInfo().at(me).teamId : 0;
        for (size_t i = 0; i < 2; ++i)
            if (TeamRow* team = list_->getTeamRowAt(i); team && team->getTeamId() == myTeam)
                flags = team->getTotal();
    }
    // The call also marks the leading rows in the list as MVP, so it has an effect beyond its
    // answer.
    const bool mvp = isHostMVP();
    const Award award = completedAward(kills, suicides, mvp, flagMode_, flags);
    setLine(killLine_, "+" + std::to_string(kills) + " KILL BONUS", kGreen, true);
    // The finish and MVP texts contain their amounts, so they must change together with
    // kFinishBonus and kMvpBonus.
    setLine(bonus_,
            flagMode_ ? "+" + std::to_string(kFlagBonus * flags) + " FLAG BONUS" : "+10 GAME FINISHED",
            kGreen, true);
    setLine(mvpLine_, "+5 MVP AWARD", kGreen, mvp);
    setLine(suicideLine_, "-" + std::to_string(suicides) + " SUICIDES", kRed, suicides > 0);
    setLine(experienceLine_, "EXP EARNED: " + std::to_string(award.experience), kYellow, true);
    setLine(pointsLine_, "BP EARNED: " + std::to_string(award.battlePoints), kYellow, true);
    book(award, kills, deaths);
}

void PostGameScreen::playerEndedGame() {
    flagMode_ ? setCTFWinnerLabel() : setWinnerLabel();
    ScoreKeeper* keeper = ScoreKeeper::sharedScoreKeeper();
    const std::string me = localPeerId();
    const int kills = keeper->getKills(me), deaths = keeper->getDeaths(me), suicides = keeper->getSuicides();
    // No MVP is worked out on this path, so no row is marked and the bonus and MVP lines are
    // hidden.
    const Award award = endedAward(kills, suicides);
    setLine(killLine_, "+" + std::to_string(kills) + " KILL BONUS", kGreen, true);
    bonus_->setVisible(false);
    mvpLine_->setVisible(false);
    setLine(suicideLine_, "-" + std::to_string(suicides) + " SUICIDES", kRed, suicides > 0);
    setLine(experienceLine_, "EXP EARNED: " + std::to_string(award.experience), kYellow, true);
    setLine(pointsLine_, "BP EARNED: " + std::to_string(award.battlePoints), kYellow, true);
    book(award, kills, deaths);
}

// Bypasses book: no award is applied and the totals keep the values written by init. The award is
// still settled, as on the other two paths.
void PostGameScreen::playerQuitGame() {
    for (eng::LabelAtlas* line : {killLine_, mvpLine_, suicideLine_, pointsLine_}) line->setVisible(false);
    // No advertisement service exists here, so none is claimed to have been viewed.
    setLine(bonus_, "EARLY QUIT", kRed, true);
    setLine(experienceLine_, "EXP EARNED: 0", kRed, true);
    winner_->setString("");
    ScoreKeeper::sharedScoreKeeper()->settleAward();
}

// An unknown status changes nothing, which leaves the result lines hidden and nothing booked.
void PostGameScreen::showResult(int status) {
    switch (status) {
        case kPostGameQuit:
            playerQuitGame();
            break;
        case kPostGameEnded:
            playerEndedGame();
            break;
        case kPostGameCompleted:
            playerCompletedGame();
            break;
        default:
            break;
    }
}

void PostGameScreen::setWinnerLabel() {
    ScoreRow* p1 = list_->getScoreRowAt(0);
    // With no player rows the label keeps "NO GAME DATA" from init.
    if (!p1) return;
    ScoreRow* p2 = list_->getScoreRowAt(1);
    TeamRow* t1 = list_->getTeamRowAt(0);
    TeamRow* t2 = list_->getTeamRowAt(1);
    // The leading team is in the running when its total at least equals the kills of the best
    // single player; otherwise that player wins or ties alone.
    const bool candidate = t1 && t1->getTotal() >= p1->getKills();
    // Team 0 marks a player without a team, who competes against whole teams. If the top team has
    // 10 and such a player among the first two also has 10, it is a tie; if the 10 kills belong to
    // a team member, the team wins. Two teams with equal totals tie too. When no team is in the
    // running, two teamless players with equal kills tie.
    const bool tie = (candidate && p1->getTeamId() == 0 && p1->getKills() == t1->getTotal()) ||
                     (candidate && p2 && p2->getTeamId() == 0 && p2->getKills() == t1->getTotal()) ||
                     (candidate && t2 && t2->getTotal() == t1->getTotal()) ||
                     (!candidate && p2 && p1->getTeamId() == 0 && p2->getTeamId() == 0 &&
                      p1->getKills() == p2->getKills());
    if (tie) {
        winner_->setString("TIE GAME");
        winner_->setColor(kWhite);
    } else if (candidate) {
        winner_->setString(feedtext::format("%s TEAM WINS!", {teamName(t1->getTeamId())}));
        winner_->setColor(teamColour(t1->getTeamId()));
    } else {
        winner_->setString(feedtext::format("%s WINS!", {p1->getShownName()}));
        winner_->setColor(kWhite);
    }
}

// Flag matches are decided by team totals alone, so player rows are not consulted. A single team
// row wins without a comparison, and no row at all leaves the label as it was.
void PostGameScreen::setCTFWinnerLabel() {
    TeamRow* t1 = list_->getTeamRowAt(0);
    if (!t1) return;
    TeamRow* t2 = list_->getTeamRowAt(1);
    if (t2 && t2->getTotal() == t1->getTotal()) {
        winner_->setString("TIE GAME");
        winner_->setColor(kWhite);
        return;
    }
    winner_->setString(feedtext::format("%s TEAM WINS!", {teamName(t1->getTeamId())}));
    winner_->setColor(teamColour(t1->getTeamId()));
}

// Ranks players by kills less deaths, counted as at least 0: 8 kills and 3 deaths give 5. Players
// who share the best value are all marked, and a best of 0 marks nobody.
bool PostGameScreen::isHostMVP() {
    ScoreKeeper* keeper = ScoreKeeper::sharedScoreKeeper();
    const auto& players = keeper->getPlayerInfo();
    int best = 0;
    for (const auto& entry : players)
        best = std::max(best, std::max(0, keeper->getKills(entry.first) - keeper->getDeaths(entry.first)));
    mvpBest_ = best;
    if (best > 0)
        for (const auto& entry : players)
            if (std::max(0, keeper->getKills(entry.first) - keeper->getDeaths(entry.first)) >= best)
                if (ScoreRow* row = list_->getScoreRow(entry.first)) row->setMVP();
    const std::string me = localPeerId();
    const int mine = keeper->getKills(me) - keeper->getDeaths(me);
    // The test for a positive value keeps the award from going to a player with 0 when nobody did
    // better.
    return mine > 0 && mine == best;
}

void PostGameScreen::showPromotion() {
    setLine(promotion_, "PROMOTED", kGreen, true);
    const int rank = getRankForExperience(LeaderBoardBridge::sharedLeaderBoardBridge()->calcPlayerExp());
    // The clamp keeps the table index within 0 to kRankCount - 1, whatever rank the experience
    // yields.
    const eng::Rect& rect = kvRank[static_cast<size_t>(std::clamp(rank, 0, kRankCount - 1))];
    if (eng::Sprite* insignia = eng::Sprite::create("menuTexture.png", rect)) {
        // The position must be read before the old sprite leaves its parent, which may destroy it.
        // If the new sprite cannot be created, the old one stays in use, so insignia_ remains
        // valid for the call below.
        insignia->setPosition(insignia_->getPosition());
        insignia_->removeFromParent();
        insignia_ = insignia;
        addChild(insignia_);
    }
    insignia_->setVisible(true);
}

// Books nothing and leaves the panel in place; closing it is up to whoever handles the
// notification.
void PostGameScreen::onOK(eng::Ref*) {
    if (sndEng) sndEng->playSound(4);
    eng::NotificationCenter::sharedNotificationCenter()->postNotification(notification::PostGameClose);
}
