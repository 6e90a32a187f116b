/*
 * Draws one player's row, with a setter for each piece. init must succeed first, because the
 * setters use the sprites and labels without checking them. Setting the team or the public state
 * field does not touch the state label, so call updateState after changing either. Rendering the
 * head goes through the avatar renderer, so the row remembers the skin index and values it last
 * drew and compares them first.
 */
#include "lobby/LobbyRow.h"

#include <algorithm>

#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/String.h"
#include "engine/Texture2D.h"
#include "lobby/LobbyWidgets.h"
#include "modes/screens/FeedText.h"
#include "shell/ScreenKit.h"
#include "shell/SharedGlobals.h"
#include "soldier/AvatarRenderer.h"

namespace {

constexpr eng::Color3B kGrey{166, 166, 166};
const eng::Point kNameAt(-46, 0);

// A null list on either side, or an entry that is not a string, counts as a difference, so doubt
// leads to a new render and not to a stale head.
bool sameValues(const eng::Array* a, const eng::Array* b) {
    if (!a || !b) return false;
    if (a->count() != b->count()) return false;
    for (size_t i = 0; i < a->count(); ++i) {
        auto* x = dynamic_cast<eng::String*>(a->objectAtIndex(i));
        auto* y = dynamic_cast<eng::String*>(b->objectAtIndex(i));
        if (!x || !y || x->getString() != y->getString()) return false;
    }
    return true;
}

// Copies the strings themselves, so a caller that later edits its own array cannot change the
// remembered values and hide a difference from sameValues. A null list gives an empty array, and
// entries that are not strings are dropped.
eng::Array* copyOf(const eng::Array* values) {
    eng::Array* copy = eng::Array::create();
    for (size_t i = 0; values && i < values->count(); ++i)
        if (auto* text = dynamic_cast<eng::String*>(values->objectAtIndex(i)))
            copy->addObject(eng::String::create(text->getString()));
    return copy;
}

}  // namespace

LobbyRow* LobbyRow::create() {
    return eng::createObject<LobbyRow>();
}

bool LobbyRow::init() {
    if (!eng::Node::init()) return false;
    head = eng::Sprite::create();
    teamBar = screenkit::frameSprite("team_bar.png");
    // If the badge cannot be made from the menu texture, an empty sprite takes its place and the
    // row can still be built.
    rankBadge = eng::Sprite::create("menuTexture.png", kvRank[0]);
    if (!rankBadge) rankBadge = eng::Sprite::create();
    nameLabel = lobbyui::ttfLabel("", "Arial-BoldMT", 30);
    stateLabel = lobbyui::atlasLabel("", 0.4f);
    skillLabel = lobbyui::atlasLabel("0", 0.35f);
    osBadge = eng::Sprite::create("menuTexture.png", kvOS[0]);
    if (!osBadge) osBadge = eng::Sprite::create();
    pingDot = screenkit::frameSprite("rec.png");
    // Tested together before the first use, so a failed init has added no children.
    if (!head || !teamBar || !rankBadge || !nameLabel || !stateLabel || !skillLabel || !osBadge || !pingDot)
        return false;
    teamBar->setPosition(eng::Point(-10, -9));
    teamBar->setVisible(false);
    addChild(teamBar, -1);
    rankBadge->setPosition(eng::Point(-120, -7));
    rankBadge->setScale(0.75f);
    addChild(rankBadge, 0);
    head->setVisible(false);
    addChild(head, 0);
    nameLabel->setScale(0.6f);
    nameLabel->setAnchorPoint(eng::Point(0, 0.5f));
    nameLabel->setPosition(kNameAt);
    addChild(nameLabel, 1);
    stateLabel->setAnchorPoint(eng::Point(0, 0.5f));
    stateLabel->setPosition(eng::Point(-46, -15));
    addChild(stateLabel, 1);
    skillLabel->setScaleX(0.35f);
    skillLabel->setScaleY(0.45f);
    skillLabel->setPosition(eng::Point(-98, 2));
    addChild(skillLabel, 3);
    pingDot->setColor(kGrey);
    pingDot->setPosition(eng::Point(-97, -15));
    pingDot->setScale(0.8f);
    addChild(pingDot, 1);
    osBadge->setPosition(eng::Point(-97, -15));
    osBadge->setScale(0.6f);
    osBadge->setVisible(false);
    addChild(osBadge, 2);
    setRank(0);
    setSkill(0);
    // state starts as NotReady, so a new row reads "NOT READY" until a lobby changes it.
    updateState();
    setScale(0.8f);
    return true;
}

// Teams are clamped to -1 up to kTeamCount - 1, where -1 with a ready state means a spectator. The
// bar shows only for teams above 0.
void LobbyRow::setTeamId(int team) {
    teamId = static_cast<int16_t>(std::clamp(team, -1, kTeamCount - 1));
    // The max keeps -1 from becoming a huge index: team -5 is stored as -1, takes colour 0, and
    // its bar stays hidden.
    teamBar->setColor(teamColors[static_cast<size_t>(std::max<int>(teamId, 0))]);
    teamBar->setVisible(teamId > 0);
}

void LobbyRow::setPing(int ms) {
    // Zero or a negative value is no reading; the last ping and its colour stay.
    if (ms <= 0) return;
    // The cap keeps the value within int16_t, whose largest value is 32767.
    ping = static_cast<int16_t>(std::min(ms, 30000));
    // The colour scale runs from 40 ms to 440 ms: 40 gives 0, 240 gives 0.6 - 0.1 = 0.5, and 440
    // or more gives 1.
    const eng::Color4F colour = pingColor(std::clamp(static_cast<float>(ms) / 400.0f - 0.1f, 0.0f, 1.0f));
    pingDot->setColor(eng::Color3B{static_cast<uint8_t>(colour.r * 255), static_cast<uint8_t>(colour.g * 255),
                                   static_cast<uint8_t>(colour.b * 255)});
}

void LobbyRow::setPlayerName(const std::string& name) {
    const std::string shown = feedtext::bounded(name, kNameCodePoints);
    // The shortened name is compared, since that is what the label holds; an unchanged name leaves
    // the label alone.
    if (shown != nameLabel->getString()) nameLabel->setString(shown);
}

void LobbyRow::setHead(const eng::Array* values, int avatarIndex) {
    if (avatarIndex < 0) {
        head->setVisible(false);
        return;
    }
    if (avatarIndex == skinIndex && sameValues(values, avatarValues.get())) return;
    eng::Texture2D* texture = AvatarRenderer::sharedAvatarRenderer()->getHeadTexture(values, avatarIndex);
    ++headRenders;
    // The sprite is replaced, not updated, so a pointer taken earlier from getHead no longer
    // refers to the row's head.
    head->removeFromParent();
    head = texture ? eng::Sprite::createWithTexture(texture) : eng::Sprite::create();
    head->setPosition(eng::Point(kNameAt.x - 20, kNameAt.y - 4));
    head->setScale(0.7f);
    head->setVisible(true);
    addChild(head, 0);
    skinIndex = avatarIndex;
    avatarValues = copyOf(values);
}

void LobbyRow::setRank(int rank) {
    // Ranks past the table show the highest insignia; below it the lowest.
    rankBadge->setTextureRect(kvRank[static_cast<size_t>(std::clamp(rank, 0, kRankCount - 1))]);
}

void LobbyRow::setOS(int osType) {
    // An unknown type changes nothing, so a badge already shown stays as it was.
    if (osType < 0 || osType >= kOSTypeCount) return;
    osBadge->setTextureRect(kvOS[static_cast<size_t>(osType)]);
    osBadge->setVisible(true);
}

void LobbyRow::setSkill(int skill) {
    skillLabel->setString(std::to_string(skill));
}

void LobbyRow::updateState() {
    struct Look {
        const char* text;
        eng::Color3B colour;
    };
    Look look{"UNKNOWN", {180, 180, 180}};
    // The spectator test has to come before the plain Ready test, which would match it too. States
    // not named here keep the grey "UNKNOWN".
    if (state == LobbyRowState::Searching)
        look = {"SEARCHING...", {255, 255, 0}};
    else if (state == LobbyRowState::Ready && teamId == -1)
        look = {"SPECTATOR", {0, 0, 255}};
    else if (state == LobbyRowState::Ready)
        look = {"READY TO PLAY", {0, 255, 0}};
    else if (state == LobbyRowState::NotReady)
        look = {"NOT READY", {255, 0, 0}};
    stateLabel->setString(look.text);
    stateLabel->setColor(look.colour);
}
