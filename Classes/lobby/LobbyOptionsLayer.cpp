/*
 * Shows a lobby panel for choosing a team and a chat filter, with buttons that ask for the
 * statistics or close the options. Creation only sets the anchor; initMenu builds the controls and
 * has to be called separately. The handlers change playerTeam or chatMask and then refresh the
 * matching label, while STATS and DONE just post notifications for others to act on. Team numbers
 * carry meaning throughout: -1 is spectating, 0 is playing solo, and higher numbers are team
 * colours.
 */
#include "lobby/LobbyOptionsLayer.h"

#include <algorithm>

#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "lobby/LobbyWidgets.h"
#include "shell/NotificationNames.h"
#include "shell/ScreenKit.h"
#include "shell/SharedGlobals.h"
#include "shell/StoredSettings.h"
#include "world/WorldGlobals.h"

using namespace lobbyui;

LobbyOptionsLayer* LobbyOptionsLayer::create() {
    return eng::createObject<LobbyOptionsLayer>();
}

bool LobbyOptionsLayer::init() {
    if (!eng::Node::init()) return false;
    // Reset on creation, so an owner that allows spectating must set it afterwards.
    allowSpectate = false;
    anchor = eng::Point(screenSize.width - 90, screenSize.height / 2);
    return true;
}

// Builds the controls around `anchor`, in rows 45 units apart: 25, -20, -65 and -110 from its
// height. Captions go on layer 2, above the buttons and the team mask on layer 1.
void LobbyOptionsLayer::initMenu() {
    const eng::Point a = anchor;
    auto placeButton = [this](const char* frame, const eng::Point& at,
                              void (LobbyOptionsLayer::*handler)(eng::Ref*)) {
        eng::Menu* menu =
            screenkit::buttonMenu(frame, at, [this, handler](eng::Ref* sender) { (this->*handler)(sender); });
        if (menu) addChild(menu, 1);
        return menu;
    };
    auto placeCaption = [this](const char* text, float scale, const eng::Point& at, float drop) {
        eng::LabelAtlas* label = atlasLabel(text, scale);
        caption(label, at, drop);
        if (label) addChild(label, 2);
        return label;
    };
    const eng::Point done(a.x + 40, a.y - 110), stats(a.x + 40, a.y - 65), filter(a.x, a.y - 20),
        team(a.x, a.y + 25);
    doneButton = placeButton("b03_sml.png", done, &LobbyOptionsLayer::onDone);
    doneLabel = placeCaption("DONE", 0.55f, done, kCaptionDrop);
    statsButton = placeButton("b03_sml.png", stats, &LobbyOptionsLayer::onStats);
    statsLabel = placeCaption("STATS", 0.55f, stats, kCaptionDrop);
    filterButton = placeButton("b03_mid.png", filter, &LobbyOptionsLayer::onChat);
    // Two captions share the filter button; their different drops, -5 and 13, keep the lines
    // apart.
    chatLabel = placeCaption("CHAT", 0.3f, filter, -5);
    filterLabel = placeCaption("FILTER:NONE", 0.55f, filter, 13);
    nextTeamButton =
        placeButton("b03_right.png", eng::Point(a.x + 65, team.y), &LobbyOptionsLayer::onNextTeam);
    prevTeamButton =
        placeButton("b03_left.png", eng::Point(a.x - 65, team.y), &LobbyOptionsLayer::onPrevTeam);
    teamMask = screenkit::frameSprite("team_mask.png");
    teamMask->setPosition(team);
    addChild(teamMask, 1);
    teamLabel = ttfLabel("TEAM", "Arial-BoldMT", 16);
    if (teamLabel) {
        teamLabel->setPosition(team);
        addChild(teamLabel, 2);
    }
    // Brings the fresh controls in line with the current filter and team, since the texts given
    // above are only placeholders.
    updateChatLabel(chatMask);
    updateTeamColor();
}

void LobbyOptionsLayer::onDone(eng::Ref*) {
    screenkit::playSound(screenkit::kButtonSound);
    post(notification::LobbyOptionDone);
}

void LobbyOptionsLayer::onStats(eng::Ref*) {
    screenkit::playSound(screenkit::kButtonSound);
    post(notification::ShowGameStats);
}

// Steps 0, 1, 2 and back to 0, and stores the choice on each press, without waiting for DONE.
void LobbyOptionsLayer::onChat(eng::Ref*) {
    screenkit::playSound(screenkit::kButtonSound);
    chatMask = chatMask + 1 > 2 ? 0 : chatMask + 1;
    StoredSettings::setInt(settings::kChatMask, chatMask);
    updateChatLabel(chatMask);
}

// A mode outside 0 to 2 leaves the old text, which also keeps the table index in range.
void LobbyOptionsLayer::updateChatLabel(int mode) {
    static const char* const kTexts[] = {"FILTER:NONE", "FILTER:SEMI", "FILTER:FULL"};
    if (mode < 0 || mode > 2 || !filterLabel) return;
    filterLabel->setString(kTexts[mode]);
}

void LobbyOptionsLayer::updateTeamColor() {
    if (!teamMask || !teamLabel) return;
    // Only the local copy is clamped; playerTeam itself stays as it is.
    const int team = std::clamp(playerTeam, -1, teamColorCount - 1);
    teamMask->setVisible(team > 0);
    // The mask is hidden for -1 and 0, but the colour is still set, so -1 is raised to 0 to keep
    // the index inside the table.
    teamMask->setColor(teamColors[static_cast<size_t>(std::max(team, 0))]);
    if (team == -1) {
        teamLabel->setFontSize(14);
        teamLabel->setString("SPECTATE");
    } else {
        teamLabel->setFontSize(16);
        teamLabel->setString(team == 0 ? "SOLO" : "TEAM");
    }
}

// With 8 colours, 7 steps to 8 and wraps to 0, or to -1 when spectating is allowed. In capture the
// flag the result is then moved onto the two flag teams: spectating leads to A, A to B, and B back
// to spectating if allowed, otherwise to A.
int LobbyOptionsLayer::nextTeam(int team, bool spectate, bool ctf) {
    const int lower = spectate ? -1 : 0;
    ++team;
    if (team >= teamColorCount) team = lower;
    if (ctf) {
        if (team > CTF_TEAM_B)
            team = spectate ? -1 : CTF_TEAM_A;
        else if (team == 0)
            team = CTF_TEAM_A;
        else if (team > CTF_TEAM_A)
            team = CTF_TEAM_B;
    }
    return team;
}

// The reverse of nextTeam: stepping below the lowest choice gives the last colour. In capture the
// flag B leads to A, and A to spectating if allowed, otherwise to B. From spectating, the wrap to
// the last colour is brought down to B when it lies above it.
int LobbyOptionsLayer::prevTeam(int team, bool spectate, bool ctf) {
    const int lower = spectate ? -1 : 0;
    --team;
    if (team < lower) team = teamColorCount - 1;
    if (ctf) {
        if (team > CTF_TEAM_A && team < CTF_TEAM_B)
            team = CTF_TEAM_A;
        else if (team < CTF_TEAM_A)
            team = spectate ? -1 : CTF_TEAM_B;
        else if (team > CTF_TEAM_B)
            team = CTF_TEAM_B;
    }
    return team;
}

// Changes playerTeam and this panel's display only; no notification is posted until DONE.
void LobbyOptionsLayer::onNextTeam(eng::Ref*) {
    playerTeam = nextTeam(playerTeam, allowSpectate, CTF_MODE);
    screenkit::playSound(screenkit::kRefusalSound);
    updateTeamColor();
}

void LobbyOptionsLayer::onPrevTeam(eng::Ref*) {
    playerTeam = prevTeam(playerTeam, allowSpectate, CTF_MODE);
    screenkit::playSound(screenkit::kButtonSound);
    updateTeamColor();
}
