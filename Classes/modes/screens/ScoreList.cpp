/*
 * Shows the scoreboard: one row per player, one total per team, and a boot option for the host of
 * a custom game. Players are registered under their peer id, and updateScores pulls their counts
 * from ScoreKeeper into the rows, sums the teams and places everything by rank. Rows and touch
 * areas are kept in parallel lists under the same ids, so adding, renaming and removing must
 * change both. A tap on a row leads through onScoreRowSelected to a single options button that
 * moves from row to row, then to an alert whose answer may disconnect the player.
 */
#include "modes/screens/ScoreList.h"

#include <algorithm>

#include "engine/Array.h"
#include "engine/LabelAtlas.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/String.h"
#include "modes/screens/ScoreKeeper.h"
#include "modes/screens/ScoreRow.h"
#include "modes/screens/TeamRow.h"
#include "network/NetworkManager.h"
#include "shell/AMenu.h"
#include "shell/AMessageBox.h"
#include "shell/SharedGlobals.h"
#include "shell/Sound.h"
#include "world/WorldGlobals.h"

namespace {

constexpr int kSpectatorTeam = -1;
constexpr int kOptionsSound = 14;
// Position of BOOT in the titles passed by onPlayerDetail, counted from 0; reordering those titles
// must change this too.
constexpr int kBootButton = 1;

// Falls back to an empty sprite when the frame is not loaded, so a missing image costs the picture
// but not the button.
eng::Sprite* frameSprite(const char* name) {
    if (eng::SpriteFrameCache::sharedSpriteFrameCache()->hasSpriteFrame(name))
        if (eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(name)) return sprite;
    return eng::Sprite::create();
}

eng::Array* titles(std::initializer_list<const char*> names) {
    eng::Array* items = eng::Array::create();
    for (const char* name : names) items->addObject(eng::String::create(name));
    return items;
}

// Buttons name their row by peer id: the row holds the button, so the row
// itself as user data would hold itself.
std::string peerIdOf(const eng::Node* button) {
    // No button, no user object and a user object of another type all give an empty id, which the
    // answer handler takes as no player.
    auto* id = button ? dynamic_cast<eng::String*>(button->getUserObject()) : nullptr;
    return id ? id->getString() : std::string();
}

}  // namespace

ScoreList* ScoreList::create() {
    return eng::createObject<ScoreList>();
}

bool ScoreList::init() {
    if (!eng::Node::init()) return false;
    title_ = eng::LabelAtlas::create("SCORE", "font02_new.png", 32, 32, ' ');
    if (!title_) return false;
    title_->setDrawWidth(24);
    title_->setScale(0.5f);
    title_->setAnchorPoint(eng::Point(0.5f, 0.5f));
    title_->setPosition(eng::Point(10, 70));
    addChild(title_);
    // Kept as a replaceable function so the list can take pings from elsewhere; updateScores skips
    // the ping when it is empty.
    pingSource_ = [](const std::string& peerId) {
        return NetworkManager::sharedNetworkManager()->getPlayerServerPing(peerId);
    };

    eng::MenuItemSprite* options =
        eng::MenuItemSprite::create(frameSprite("b03_sq.png"), nullptr, this, &ScoreList::onPlayerDetail);
    optionsMenu_ = eng::Menu::create();
    if (!options || !optionsMenu_) return false;
    options->setScale(0.6f);
    eng::Sprite* cog = frameSprite("cog.png");
    cog->setPosition(eng::Point(27, 19));
    options->addChild(cog);
    optionsButton_ = options;
    optionsMenu_->addChild(options);
    // Relative to whichever row holds the menu at the time. It has no parent until a row is
    // tapped.
    optionsMenu_->setPosition(eng::Point(-130, 8));
    options->setVisible(false);
    options->setEnabled(false);
    return true;
}

void ScoreList::setTitle(const std::string& text) {
    title_->setString(text);
}

void ScoreList::addSoldierScore(const std::string& name, const std::string& peerId, int teamId) {
    ScoreRow* row = ScoreRow::create();
    if (!row) return;
    // The id has to be set before addTouchArea, which reads it back from the row.
    row->setPeerId(peerId);
    row->setPlayerName(name);
    row->setTeamId(teamId);
    auto same =
        std::find_if(rows_.begin(), rows_.end(), [&](const auto& entry) { return entry.first == peerId; });
    // A repeated registration replaces the older row on the list too.
    if (same != rows_.end()) {
        same->second->removeFromParent();
        // Replacing in place keeps the player's slot in the list, and that slot decides the order
        // among equal kills.
        same->second = row;
    } else {
        rows_.emplace_back(peerId, row);
    }
    addChild(row);
    addTouchArea(row);
    // Players with team 0 or below, spectators included, get a row but no team total.
    if (teamId <= 0) return;
    TeamRow* team = TeamRow::create();
    if (!team) return;
    // Team ids beyond the colour table share its last entry: with 4 colours, team 7 takes index 3.
    const size_t colour = static_cast<size_t>(std::min(teamId, static_cast<int>(teamColors.size()) - 1));
    team->setColor(teamColors[colour]);
    team->setTeamId(teamId);
    // Hidden until updateScores has given it a total and a place.
    team->setVisible(false);
    addChild(team);
    auto old =
        std::find_if(teamRows_.begin(), teamRows_.end(), [&](const auto& e) { return e.first == teamId; });
    if (old != teamRows_.end())
        old->second = team;
    else
        teamRows_.emplace_back(teamId, team);
}

void ScoreList::changePeerId(const std::string& from, const std::string& to) {
    // Does nothing when the new id already has a row; two rows under one id would leave the second
    // out of reach, since lookups stop at the first match.
    if (from == to || getScoreRow(to)) return;
    for (auto& [id, row] : rows_) {
        if (id != from) continue;
        id = to;
        row->setPeerId(to);
    }
    for (auto& [id, area] : touchAreas_) {
        if (id != from) continue;
        id = to;
        // A tap finds its row through this string, so it has to change together with the key.
        area->setUserObject(eng::String::create(to));
    }
}

void ScoreList::removeSoldierScore(const std::string& peerId) {
    const auto same = [&](const auto& entry) { return entry.first == peerId; };
    const auto row = std::find_if(rows_.begin(), rows_.end(), same);
    if (row == rows_.end()) return;
    // The options button goes with the row it sits on.
    if (optionsMenu_->getParent() == row->second.get()) {
        // Detached without cleanup because the same menu is attached to another row later. This
        // comes before the row is removed, so the menu does not go with it.
        optionsMenu_->removeFromParentAndCleanup(false);
        optionsButton_->setVisible(false);
        optionsButton_->setEnabled(false);
    }
    row->second->removeFromParent();
    rows_.erase(row);
    touchAreas_.erase(std::remove_if(touchAreas_.begin(), touchAreas_.end(), same), touchAreas_.end());
    // Clearing the selection makes the next selectNextPlayer start from the first eligible player.
    if (selectedPeerId == peerId) selectedPeerId.clear();
}

void ScoreList::addTouchArea(ScoreRow* row) {
    eng::Sprite* face = frameSprite("b03_mid.png");
    eng::MenuItemSprite* area =
        eng::MenuItemSprite::create(face, nullptr, this, &ScoreList::onScoreRowSelected);
    AMenu* menu = AMenu::create();
    if (!area || !menu) return;
    area->setScaleX(1.5f);
    area->setScaleY(0.5f);
    // Transparent, so the button takes taps over the row without covering its text.
    area->setOpacity(0);
    area->setAnchorPoint(eng::Point(0, 0.5f));
    area->setUserObject(eng::String::create(row->getPeerId()));
    menu->addChild(area);
    menu->setPosition(eng::Point(0, 8));
    row->addChild(menu);
    auto same = std::find_if(touchAreas_.begin(), touchAreas_.end(),
                             [&](const auto& entry) { return entry.first == row->getPeerId(); });
    if (same != touchAreas_.end())
        same->second = area;
    else
        touchAreas_.emplace_back(row->getPeerId(), area);
}

eng::MenuItem* ScoreList::getTouchArea(const std::string& peerId) const {
    for (const auto& [id, area] : touchAreas_)
        if (id == peerId) return area.get();
    return nullptr;
}

eng::Node* ScoreList::getOptionsRow() const {
    return optionsMenu_->getParent();
}

std::string ScoreList::getOptionsPeerId() const {
    return peerIdOf(optionsButton_.get());
}

void ScoreList::onScoreRowSelected(eng::Ref* touchArea) {
    const std::string peerId = peerIdOf(dynamic_cast<eng::Node*>(touchArea));
    ScoreRow* row = getScoreRow(peerId);
    if (!row) return;
    // Only a spectator's tap selects whom to follow; for others a tap can at most bring up the
    // options.
    if (playerTeam == kSpectatorTeam) selectedPeerId = peerId;
    NetworkManager* network = NetworkManager::sharedNetworkManager();
    // Options appear just for the host of a custom game, and not on the host's own row.
    if (peerId == network->getLocalPeerID() || !network->isCustomHost()) return;
    optionsButton_->setUserObject(eng::String::create(peerId));
    // A node has one parent at a time, so the menu leaves its former row first.
    if (optionsMenu_->getParent()) optionsMenu_->removeFromParentAndCleanup(false);
    row->addChild(optionsMenu_.get(), 3);
    optionsButton_->setVisible(true);
    optionsButton_->setEnabled(true);
    // Restarts the countdown, so each tap gives the button its full time on screen.
    optionsTimer_ = 0;
}

void ScoreList::onPlayerDetail(eng::Ref*) {
    if (sndEng) sndEng->playSound(kOptionsSound);
    // Only the button is hidden. Its user object keeps the peer id, and onPlayerOptionsAnswer
    // reads the id from there once the alert is answered.
    optionsButton_->setVisible(false);
    optionsButton_->setEnabled(false);
    ScoreRow* row = getScoreRow(getOptionsPeerId());
    // The open alert keeps the list until it is answered.
    eng::RefPtr<ScoreList> self(this);
    AMessageBox::showAlert([self](int button, eng::Ref*, eng::Ref*) { self->onPlayerOptionsAnswer(button); },
                           "Player Options", row ? row->getShownName() : std::string(),
                           titles({"EXIT", "BOOT"}), nullptr, nullptr);
}

void ScoreList::onPlayerOptionsAnswer(int button) {
    if (button != kBootButton) return;
    const std::string peerId = getOptionsPeerId();
    // The row is looked up again because the player may have left while the alert was open; in
    // that case the alert below says so.
    if (!peerId.empty() && getScoreRow(peerId)) {
        NetworkManager::sharedNetworkManager()->dissconnectPeer(peerId, true);
        return;
    }
    AMessageBox::showAlert(nullptr, "Boot Failed", "The selected player no longer exists.", titles({"OK"}),
                           nullptr, nullptr);
}

void ScoreList::updateStep(float dt) {
    // The timer keeps running past the limit, which merely hides an already hidden button again
    // until the next tap resets it.
    optionsTimer_ += dt;
    if (optionsTimer_ <= kOptionsSeconds) return;
    optionsButton_->setVisible(false);
    optionsButton_->setEnabled(false);
}

ScoreRow* ScoreList::getScoreRow(const std::string& peerId) const {
    for (const auto& [id, row] : rows_)
        if (id == peerId) return row.get();
    return nullptr;
}

void ScoreList::activateScore(const std::string& peerId) {
    if (ScoreRow* row = getScoreRow(peerId)) row->setActive(true);
}

void ScoreList::deactivateScore(const std::string& peerId) {
    if (ScoreRow* row = getScoreRow(peerId)) row->setActive(false);
}

// Sorts a copy by the kills shown in the rows, so the order is as recent as the last updateScores.
// The sort is stable: kills of 3, 5 and 3 give the 5 first, then the two 3s in order of
// registration.
std::vector<ScoreRow*> ScoreList::ordered() const {
    std::vector<ScoreRow*> rows;
    for (const auto& entry : rows_) rows.push_back(entry.second.get());
    std::stable_sort(rows.begin(), rows.end(),
                     [](ScoreRow* a, ScoreRow* b) { return a->getKills() > b->getKills(); });
    return rows;
}

std::vector<TeamRow*> ScoreList::orderedTeams() const {
    std::vector<TeamRow*> teams;
    for (const auto& entry : teamRows_) teams.push_back(entry.second.get());
    std::stable_sort(teams.begin(), teams.end(),
                     [](TeamRow* a, TeamRow* b) { return a->getTotal() > b->getTotal(); });
    return teams;
}

void ScoreList::updateScores() {
    // Totals are summed up on the team rows themselves, so they must start from 0. Team mates with
    // 3 and 4 kills bring the total to 3 and then 7; without the reset the next refresh would show
    // 14.
    for (const auto& entry : teamRows_) entry.second->setKillScore("0");
    ScoreKeeper* keeper = ScoreKeeper::sharedScoreKeeper();
    for (const auto& [peerId, row] : rows_) {
        const int kills = keeper->getKills(peerId);
        const int deaths = keeper->getDeaths(peerId);
        const int flags = keeper->getFlags(peerId);
        row->setKillScore(std::to_string(kills));
        row->setDeaths(std::to_string(deaths));
        row->setSpread(ScoreRow::formatSpread(kills - deaths));
        if (pingSource_) row->setPing(pingSource_(peerId));
        const int teamId = row->getTeamId();
        for (const auto& team : teamRows_) {
            if (team.first != teamId) continue;
            // In flag mode a team's total counts captures, while its players are still ranked by
            // kills.
            const int total = team.second->getTotal() + (CTF_MODE ? flags : kills);
            team.second->setKillScore(std::to_string(total));
        }
    }
    // Ordering has to wait until all rows carry their new kills. The best row sits at y 46, the
    // next at 26, then 6.
    const std::vector<ScoreRow*> rows = ordered();
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i]->setPosition(eng::Point(0, 46 - 20 * static_cast<float>(i)));
    const std::vector<TeamRow*> teams = orderedTeams();
    for (size_t i = 0; i < teams.size(); ++i) {
        teams[i]->setVisible(true);
        teams[i]->setPosition(eng::Point(135, 45 - 20 * static_cast<float>(i)));
    }
}

ScoreRow* ScoreList::getScoreRowAt(size_t i) const {
    const std::vector<ScoreRow*> rows = ordered();
    return i < rows.size() ? rows[i] : nullptr;
}

// The index counts active rows only: if the leader is inactive, index 0 is the runner-up. An index
// past the end gives null.
ScoreRow* ScoreList::getActiveScoreRowAt(size_t i) const {
    std::vector<ScoreRow*> rows = ordered();
    rows.erase(std::remove_if(rows.begin(), rows.end(), [](ScoreRow* r) { return !r->isActive(); }),
               rows.end());
    return i < rows.size() ? rows[i] : nullptr;
}

TeamRow* ScoreList::getTeamRowAt(size_t i) const {
    const std::vector<TeamRow*> teams = orderedTeams();
    return i < teams.size() ? teams[i] : nullptr;
}

// Steps through active players with a team in registration order, not by score, and wraps round.
// With A, B and C registered and B inactive, A leads to C and C back to A. A selection that is
// empty or no longer eligible restarts at the first; with nobody eligible it stays unchanged.
void ScoreList::selectNextPlayer() {
    std::vector<const std::string*> eligible;
    // Holds pointers to the ids inside the list, which is fine only while the list is not changed
    // in this method.
    for (const auto& [peerId, row] : rows_)
        if (row->isActive() && row->getTeamId() != -1) eligible.push_back(&peerId);
    if (eligible.empty()) return;
    auto current = std::find_if(eligible.begin(), eligible.end(),
                                [&](const std::string* id) { return *id == selectedPeerId; });
    if (current == eligible.end() || current + 1 == eligible.end())
        selectedPeerId = *eligible.front();
    else
        selectedPeerId = **(current + 1);
}

void ScoreList::setOpacity(uint8_t opacity) {
    for (const auto& entry : rows_) entry.second->setOpacity(opacity);
    for (const auto& entry : teamRows_) entry.second->setOpacity(opacity);
    title_->setOpacity(opacity);
}
