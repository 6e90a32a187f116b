/*
 * Lists the games found on the local network and lets the player join one, host one or go back.
 * Once a second sessionStep copies the network manager's sessions into found_, and index_ picks
 * the one on show; the arrow buttons only move that index. Joining and hosting both lead to the
 * lobby, told apart by s_bLocalHost and the session key set beforehand. leaving_ guards all three
 * exits and is released again if hosting fails.
 */
#include "lobby/FindGameLayer.h"

#include <cctype>
#include <cstdio>

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Director.h"
#include "engine/LabelAtlas.h"
#include "engine/Log.h"
#include "engine/String.h"
#include "lobby/LobbyLayer.h"
#include "network/NetworkManager.h"
#include "shell/AMessageBox.h"
#include "shell/SharedGlobals.h"
#include "shell/StoredSettings.h"
#include "world/match/MatchExits.h"

namespace {

constexpr const char* kDefaultName = "NOOBIE";
constexpr int kCoopPlayers = 2;
constexpr int kMatchPlayers = 16;
constexpr float kStatusScale = 0.55f;
constexpr float kSessionScale = 0.45f;

NetworkManager* network() {
    return NetworkManager::sharedNetworkManager();
}

bool coop() {
    return gameType == kGameTypeLocalCoop;
}

}  // namespace

eng::Scene* FindGameLayer::scene() {
    return screenkit::sceneOf(create());
}

FindGameLayer* FindGameLayer::create() {
    return eng::createObject<FindGameLayer>();
}

// Makes a name printable for the label: ASCII letters become capitals, and each character beyond
// plain ASCII becomes one question mark. "Zoë" ends in the bytes C3 AB; C3 gives the mark and AB
// is skipped, so the result is "ZO?".
std::string FindGameLayer::shownName(const std::string& name) {
    std::string shown;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        // The continuation bytes of a multi-byte character go with its lead byte.
        if (byte >= 0x80 && byte < 0xc0) continue;
        const bool drawn = byte >= ' ' && byte <= '~';
        shown += drawn ? static_cast<char>(std::toupper(byte)) : '?';
    }
    return shown;
}

bool FindGameLayer::init() {
    if (!eng::Layer::init()) return false;
    setKeypadEnabled(true);
    leaving_ = false;
    s_bLocalHost = false;
    index_ = 0;
    // The search starts before the screen is laid out. found_ is still empty at the first label
    // update, so the screen opens with "(SEARCHING...)" and "FOUND 0 GAMES:".
    network()->findSessions();

    const eng::Size window = eng::Director::sharedDirector()->getWinSize();
    const float w = window.width, h = window.height;
    centre_ = eng::Point(w / 2, h / 2);
    const eng::Point& c = centre_;
    screenkit::addFaintBackground(this);
    title_ = screenkit::atlasLabel("", 1);
    placeLabel(title_, coop() ? "LOCAL COOP" : "LOCAL GAME", {c.x, h - 80}, 1);
    status_ = screenkit::atlasLabel("", kStatusScale);
    session_ = screenkit::atlasLabel("", kSessionScale);
    for (eng::LabelAtlas* label : {title_, status_, session_})
        if (label) addChild(label, 2);
    screenkit::addButton(this, "b03_left.png", {c.x - 130, c.y}, [this](eng::Ref* r) { onPrevSession(r); });
    screenkit::addButton(this, "b03_right.png", {c.x + 130, c.y}, [this](eng::Ref* r) { onNextSession(r); });
    screenkit::addButton(this, "b03_sml.png", {c.x, c.y - 48}, "JOIN", [this](eng::Ref* r) { onJoin(r); });
    screenkit::addButton(this, "b03_sml.png", {w - 56, 32}, "HOST", [this](eng::Ref* r) { onHost(r); });
    screenkit::addButton(this, "b03_sml.png", {56, 32}, "BACK", [this](eng::Ref* r) { onBack(r); });
    UpdateCurrentSessionLabel();
    UpdateStatusLabel();
    schedule(&FindGameLayer::sessionStep, 1.0f);
    return true;
}

// Stops the one-second step, so the list is no longer refreshed once the screen has gone.
void FindGameLayer::onExit() {
    unscheduleAllSelectors();
    screenkit::NamedLayer::onExit();
}

void FindGameLayer::keyBackClicked() {
    onBack(nullptr);
}

// Centres the text by hand on at.x: a caption 100 wide placed at 240 starts at 190. The scale
// passed must be the one the label was created with, or the measured width will not match the
// drawn one.
void FindGameLayer::placeLabel(eng::LabelAtlas* label, const std::string& text, const eng::Point& at,
                               float scale) {
    if (!label) return;
    label->setString(text);
    label->setPosition(at.x - screenkit::captionWidth(text, scale) / 2, at.y);
}

void FindGameLayer::sessionStep(float) {
    // The list is rebuilt from nothing each time, so games that have ended drop out. A session
    // whose value is not a string is kept with an empty name, as its key is enough to join it.
    found_.clear();
    if (eng::Dictionary* sessions = network()->getAvailableSessions()) {
        for (size_t i = 0; i < sessions->count(); ++i) {
            auto* name = dynamic_cast<eng::String*>(sessions->objectAtIndex(i));
            found_.push_back({sessions->textKeyAt(i), name ? name->getString() : std::string()});
        }
    }
    // The selection is kept by position. The unsigned cast turns -1 into a huge number, so this
    // one test catches both an index past the end of a shorter list and the -1 that onPrevSession
    // can leave.
    if (static_cast<unsigned>(index_) >= found_.size()) index_ = 0;
    UpdateCurrentSessionLabel();
    UpdateStatusLabel();
}

void FindGameLayer::onNextSession(eng::Ref*) {
    ++index_;
    // Wraps to the start: with three games, 2 goes to 3 and then to 0. An empty list stays at 0.
    if (index_ >= static_cast<int>(found_.size())) index_ = 0;
    screenkit::playSound(screenkit::kRefusalSound);
    UpdateCurrentSessionLabel();
}

void FindGameLayer::onPrevSession(eng::Ref*) {
    --index_;
    // Wraps to the last game. With an empty list this gives -1, which is why the label update and
    // onJoin test the lower bound as well.
    if (index_ < 0) index_ = static_cast<int>(found_.size()) - 1;
    screenkit::playSound(screenkit::kButtonSound);
    UpdateCurrentSessionLabel();
}

void FindGameLayer::UpdateCurrentSessionLabel() {
    const bool shown = index_ >= 0 && index_ < static_cast<int>(found_.size());
    const std::string text = shown ? shownName(found_[static_cast<size_t>(index_)].name) : "(SEARCHING...)";
    placeLabel(session_, text, {centre_.x, centre_.y - 8}, kSessionScale);
}

void FindGameLayer::UpdateStatusLabel() {
    const int count = static_cast<int>(found_.size());
    char text[48];
    // Only a count of exactly 1 takes the singular; 0 reads "FOUND 0 GAMES:".
    std::snprintf(text, sizeof text, count == 1 ? "FOUND %i GAME:" : "FOUND %i GAMES:", count);
    placeLabel(status_, text, {centre_.x, centre_.y + 25}, kStatusScale);
}

void FindGameLayer::onJoin(eng::Ref*) {
    if (leaving_ || index_ < 0 || index_ >= static_cast<int>(found_.size())) return;
    // The game shown, by its key: gone since the last step means nothing to join.
    const std::string key = found_[static_cast<size_t>(index_)].key;
    // Asks the network manager again, because found_ can be up to a second old.
    eng::Dictionary* sessions = network()->getAvailableSessions();
    if (!sessions || !sessions->objectForKey(key)) {
        eng::logMessage(eng::LogLevel::Info, "lan", "the game shown (%s) is gone: nothing joined",
                        key.c_str());
        return;
    }
    eng::logMessage(eng::LogLevel::Info, "lan", "joining the local-network game at %s", key.c_str());
    leaving_ = true;
    s_bLocalHost = false;
    screenkit::playSound(screenkit::kButtonSound);
    // The key and the flags are set before LobbyLayer::scene() builds the next screen.
    network()->setSessionToJoin(key);
    hostMapName = "";
    eng::Director::sharedDirector()->replaceScene(LobbyLayer::scene());
}

void FindGameLayer::onHost(eng::Ref*) {
    if (leaving_) return;
    leaving_ = true;
    screenkit::playSound(screenkit::kButtonSound);
    std::string player = StoredSettings::getString(settings::kPlayerName);
    if (player.empty()) player = kDefaultName;
    NetworkManager* manager = network();
    // Cooperative play is limited to 2 players and other matches to 16. The limit is set first,
    // then read back for the call that opens the session.
    manager->setMaxPlayers(coop() ? kCoopPlayers : kMatchPlayers);
    // An empty stored name gives "NOOBIE's Game".
    if (!manager->hostSession(manager->getMaxPlayers(), player + "'s Game")) {
        refuseHosting();
        return;
    }
    // Set only after hosting has succeeded, so a refusal leaves it false as init set it.
    s_bLocalHost = true;
    screenkit::leaveTo(LobbyLayer::scene(), coop() ? screenkit::Move::Deeper : screenkit::Move::Fade);
}

// No relay port was free: the player stays here, told so, and may search on or host again.
void FindGameLayer::refuseHosting() {
    // Without this, JOIN, HOST and BACK would all ignore the player from now on.
    leaving_ = false;
    alertHostFailed();
    // Hosting stopped the search; it starts again.
    network()->findSessions();
}

void FindGameLayer::alertHostFailed() {
    screenkit::playSound(screenkit::kRefusalSound);
    eng::Array* buttons = eng::Array::create();
    buttons->addObject(eng::String::create("OK"));
    AMessageBox::showAlert(nullptr, "Host Failed",
                           "No free local-network port was found to host a game. Close another game on "
                           "this network and try again.",
                           buttons, nullptr, nullptr);
}

void FindGameLayer::onBack(eng::Ref*) {
    if (leaving_) return;
    leaving_ = true;
    screenkit::playSound(screenkit::kButtonSound);
    // Clears the chosen session and ends the match, which also covers a search still running,
    // before the menu takes over.
    network()->setSessionToJoin("");
    network()->endMatch();
    const auto& mainMenu = MatchExits::shared().mainMenu;
    // The menu is reached through a replaceable function; when none is set, a null scene is handed
    // on instead of calling an empty one.
    screenkit::leaveTo(mainMenu ? mainMenu() : nullptr, screenkit::Move::Back);
}
