/*
 * Builds one scoreboard line from sprites and labels placed around the row's own origin, and turns
 * the values handed to it into text, colours and visibility. The setters write straight to the
 * children that init creates, so init has to succeed first. They can run in any order, except that
 * setOpacity reads the active flag and the team bar's visibility and has to run again after either
 * changes.
 */
#include "modes/screens/ScoreRow.h"

#include <algorithm>
#include <cstdlib>

#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "modes/screens/FeedText.h"
#include "shell/SharedGlobals.h"

namespace {

constexpr uint8_t kInactiveOpacity = 100;

// Falls back to an empty sprite when the frame is missing, so init uses the result without a null
// check and missing art doesn't fail the row.
eng::Sprite* frameSprite(const char* name) {
    if (eng::SpriteFrameCache::sharedSpriteFrameCache()->hasSpriteFrame(name))
        if (eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(name)) return sprite;
    return eng::Sprite::create();
}

eng::LabelTTF* nameLabel(float x, const eng::Point& anchor) {
    eng::LabelTTF* label = eng::LabelTTF::create("", "Arial-BoldMT", 30);
    if (!label) return nullptr;
    label->setAnchorPoint(anchor);
    label->setPosition(eng::Point(x, 8));
    label->setScale(0.5f);
    return label;
}

eng::LabelAtlas* numberLabel(float x, const eng::Color3B& colour) {
    eng::LabelAtlas* label = eng::LabelAtlas::create("0", "font02_new.png", 32, 32, ' ');
    if (!label) return nullptr;
    label->setAnchorPoint(eng::Point(0.5f, 0));
    label->setPosition(eng::Point(x, 0));
    label->setDrawWidth(24);
    label->setScale(0.5f);
    label->setColor(colour);
    return label;
}

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

ScoreRow* ScoreRow::create() {
    return eng::createObject<ScoreRow>();
}

bool ScoreRow::init() {
    if (!eng::Node::init()) return false;
    teamBar_ = frameSprite("team_bar.png");
    teamBar_->setPosition(eng::Point(-55, 8));
    teamBar_->setScale(0.5f);
    teamBar_->setVisible(false);
    // The identity is anchored at its right edge and grows left from -121, the name at its left
    // edge and grows right from -110; the ping dot at -116 sits between them.
    identityLabel_ = nameLabel(-121, eng::Point(1, 0.5f));
    nameLabel_ = nameLabel(-110, eng::Point(0, 0.5f));
    killsLabel_ = numberLabel(20, {0, 255, 0});
    deathsLabel_ = numberLabel(55, {255, 0, 0});
    spreadLabel_ = numberLabel(90, {245, 245, 0});
    if (!identityLabel_ || !nameLabel_ || !killsLabel_ || !deathsLabel_ || !spreadLabel_) return false;
    pingRing_ = frameSprite("rec.png");
    pingRing_->setPosition(eng::Point(-116, 8));
    pingRing_->setScale(0.3f);
    pingRing_->setColor({0, 0, 0});
    pingDot_ = frameSprite("rec.png");
    pingDot_->setPosition(eng::Point(-116, 8));
    pingDot_->setScale(0.25f);
    pingDot_->setColor({166, 166, 166});
    mvp_ = frameSprite("mvp.png");
    mvp_->setPosition(eng::Point(-149, 8));
    mvp_->setScale(0.25f);
    mvp_->setVisible(false);
    for (eng::Node* child :
         std::initializer_list<eng::Node*>{teamBar_, identityLabel_, nameLabel_, killsLabel_, deathsLabel_,
                                           spreadLabel_, pingRing_, pingDot_, mvp_})
        addChild(child, 0);
    return true;
}

// name_ keeps the full text and only the label gets the shortened one. Skipping an equal name is
// safe on a new row too, as both start empty.
void ScoreRow::setPlayerName(const std::string& name) {
    if (name == name_) return;
    name_ = name;
    nameLabel_->setString(getShownName());
}

std::string ScoreRow::getShownName() const {
    return feedtext::bounded(name_, kNameCodePoints);
}

void ScoreRow::setKillScore(const std::string& text) {
    kills_ = std::atoi(text.c_str());
    killsLabel_->setString(text);
}

void ScoreRow::setDeaths(const std::string& text) {
    deathsLabel_->setString(text);
}

void ScoreRow::setSpread(const std::string& text) {
    spreadLabel_->setString(text);
}

// The raw id is kept while the colour index is clamped to the table, so an id past the end takes
// the last colour. Zero and below hide the bar.
void ScoreRow::setTeamId(int teamId) {
    teamId_ = teamId;
    const size_t colour = static_cast<size_t>(std::clamp(teamId, 0, static_cast<int>(teamColors.size()) - 1));
    teamBar_->setColor(teamColors[colour]);
    teamBar_->setVisible(teamId > 0);
}

// Red rises over the first half of x and green falls over the second. At 140 ms x is 0.25, giving
// red 127 and green 255; at 340 ms x is 0.75, giving red 255 and green 127.
eng::Color3B ScoreRow::pingColour(int ms) {
    const float x = clamp01(static_cast<float>(ms) / 400.0f - 0.1f);
    return eng::Color3B{static_cast<uint8_t>(255.0f * clamp01(2 * x)),
                        static_cast<uint8_t>(255.0f * clamp01(2 * (1 - x))), 0};
}

void ScoreRow::setPing(int ms) {
    if (ms == 0) return;
    pingDot_->setColor(pingColour(ms));
}

std::string ScoreRow::formatSpread(int spread) {
    if (spread == 0) return "0";
    if (spread < 0) return std::to_string(spread);
    return "+" + std::to_string(spread);
}

// An inactive row is capped, not fixed, at 100: a panel opacity of 255 shows as 100, but 60 stays
// 60, so the row still fades out with the rest.
void ScoreRow::setOpacity(uint8_t opacity) {
    const uint8_t shown = active_ ? opacity : std::min(opacity, kInactiveOpacity);
    for (eng::Node* part : std::initializer_list<eng::Node*>{nameLabel_, killsLabel_, deathsLabel_,
                                                             spreadLabel_, pingRing_, pingDot_, mvp_})
        part->setOpacity(shown);
    if (teamBar_->isVisible()) teamBar_->setOpacity(shown);
}

void ScoreRow::setMVP() {
    mvp_->setVisible(true);
}

void ScoreRow::setIdentity(const std::string& text) {
    identityLabel_->setString(feedtext::bounded(text, 40));
}
