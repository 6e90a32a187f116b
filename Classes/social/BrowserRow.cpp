/*
 * Builds the row image and tints it by selection; labels from makeLabel are positioned but left
 * for the caller to add.
 */
#include "social/BrowserRow.h"

#include "engine/LabelTTF.h"
#include "shell/ScreenKit.h"

namespace {

constexpr eng::Color3B kSelectedTint{150, 255, 150};
constexpr eng::Color3B kWhite{255, 255, 255};

}  // namespace

bool BrowserRow::init() {
    if (!eng::Node::init()) return false;
    sprite_ = screenkit::frameSprite("b03_left.png");
    sprite_->setAnchorPoint(eng::Point(0, 0));
    sprite_->setScale(kImageScale);
    sprite_->setPosition(eng::Point(0, 0));
    addChild(sprite_);
    return true;
}

void BrowserRow::setSelected(bool selected) {
    // Does nothing before init has made the sprite; white takes the tint off again.
    if (sprite_) sprite_->setColor(selected ? kSelectedTint : kWhite);
}

eng::LabelTTF* BrowserRow::makeLabel(const std::string& text, float size, const eng::Point& at) {
    eng::LabelTTF* label = eng::LabelTTF::create(text, "Arial-BoldMT", size);
    if (!label) return nullptr;
    // The anchor makes the given point the text's lower-left corner.
    label->setAnchorPoint(eng::Point(0, 0));
    label->setPosition(at);
    return label;
}
