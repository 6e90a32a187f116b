/*
 * Builds a scoreboard row from a tinted mask and a number, both made in init, which has to succeed
 * before the setters run because they use both nodes directly.
 */
#include "modes/screens/TeamRow.h"

#include <cstdlib>

#include "engine/LabelAtlas.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

TeamRow* TeamRow::create() {
    return eng::createObject<TeamRow>();
}

bool TeamRow::init() {
    if (!eng::Node::init()) return false;
    auto* frames = eng::SpriteFrameCache::sharedSpriteFrameCache();
    mask_ = frames->hasSpriteFrame("team_mask.png") ? eng::Sprite::createWithSpriteFrameName("team_mask.png")
                                                    : eng::Sprite::create();
    // A plain sprite stands in when the named one cannot be made, so mask_ can still be tinted.
    if (!mask_) mask_ = eng::Sprite::create();
    mask_->setScale(0.5f);
    addChild(mask_, 0);
    totalLabel_ = eng::LabelAtlas::create("0", "font02_new.png", 32, 32, ' ');
    if (!totalLabel_) return false;
    totalLabel_->setAnchorPoint(eng::Point(0.5f, 0.5f));
    totalLabel_->setPosition(eng::Point(-1, -1));
    totalLabel_->setDrawWidth(24);
    totalLabel_->setScale(0.5f);
    addChild(totalLabel_, 0);
    return true;
}

void TeamRow::setKillScore(const std::string& text) {
    // atoi reads leading digits and gives 0 when there are none, while the label shows the text as
    // passed.
    total_ = std::atoi(text.c_str());
    totalLabel_->setString(text);
}

void TeamRow::setColor(const eng::Color3B& colour) {
    mask_->setColor(colour);
}

void TeamRow::setOpacity(uint8_t opacity) {
    mask_->setOpacity(opacity);
    totalLabel_->setOpacity(opacity);
}
