/*
 * Adds up the age of one feed line in updateStep and derives the label's opacity from the time
 * past the duration that setLine gave.
 */
#include "modes/screens/TextEventRow.h"

#include "engine/LabelTTF.h"

TextEventRow* TextEventRow::create() {
    return eng::createObject<TextEventRow>();
}

bool TextEventRow::init() {
    if (!eng::Node::init()) return false;
    label_ = eng::LabelTTF::create("", "Arial-BoldMT", 12);
    if (label_) {
        label_->setAnchorPoint(eng::Point(0.5f, 0.5f));
        addChild(label_);
    }
    // A missing label is no failure: the row then reports opacity 0, which the feed treats as
    // faded.
    return true;
}

void TextEventRow::setLine(const std::string& text, const eng::Color3B& colour, float seconds) {
    duration_ = seconds;
    if (!label_) return;
    label_->setString(text);
    label_->setColor(colour);
}

void TextEventRow::updateStep(float dt) {
    age_ += dt;
    if (!label_) return;
    const float over = age_ - duration_;
    int opacity = 255;
    if (over > 0) {
        opacity = static_cast<int>(255.0f - 100.0f * over);
        // With a duration of 5, age 6 gives 155, but age 8 gives -45, which the cast to uint8_t
        // would turn into 211.
        if (opacity < 0) opacity = 0;
    }
    label_->setOpacity(static_cast<uint8_t>(opacity));
}

int TextEventRow::getLineOpacity() const {
    return label_ ? label_->getOpacity() : 0;
}
