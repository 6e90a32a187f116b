/*
 * Shows typed text in a label of its own while a hidden edit box takes the keyboard input. A touch
 * inside the drawn area starts editing, and each text change is copied from the box to the label.
 * The label's colour doubles as the state that tells hint from typed text.
 */
#include "account/MessagePrompt.h"

#include <utility>

#include "engine/LabelTTF.h"
#include "engine/Scale9Sprite.h"
#include "engine/Touch.h"
#include "shell/DialogFrame.h"
#include "shell/ScreenKit.h"

namespace {

// Also a marker: showsHint() compares the label's colour with this one, so typed text must never
// use it.
const eng::Color3B kHintGrey{166, 166, 166};
const eng::Color3B kBlack{0, 0, 0};
// Used for drawing the area and for the touch test, which keeps the two in step.
const eng::Size kAreaSize(390, 100);
const eng::Point kAreaOffset(0, 10);

}  // namespace

MessagePrompt* MessagePrompt::showInputPrompt(const std::string& title, const std::string& hint,
                                              Callback callback, eng::Array* captions, const std::string&,
                                              eng::Ref* target) {
    MessagePrompt* prompt = eng::createObject<MessagePrompt>();
    if (!prompt || !prompt->initPrompt(title, "", target, std::move(callback))) return nullptr;
    prompt->build(hint, captions);
    return prompt;
}

void MessagePrompt::build(const std::string& hint, eng::Array* captions) {
    if (eng::Scale9Sprite* area = dialogframe::nineSliceNamed("streak_new.png")) {
        area->setPreferredSize(kAreaSize);
        area->setPosition(centre() + kAreaOffset);
        addChild(area, 1);
        inputArea_ = area;
    }
    textLabel_ = eng::LabelTTF::create(hint, "Arial-BoldMT", 18, eng::Size(380, 90),
                                       eng::TextHAlignment::Left, eng::TextVAlignment::Top);
    if (textLabel_) {
        textLabel_->setColor(kHintGrey);
        textLabel_->setPosition(centre() + kAreaOffset);
        addChild(textLabel_, 2);
    }
    // Only carries the keyboard's input: never seen, never touched itself.
    box_ = makeEditBox(eng::Size(5, 5), eng::Point(0, -40), kMaxLength, eng::EditBoxInputMode::Any,
                       eng::EditBoxInputFlag::InitialCapsSentence, "");
    if (box_) {
        box_->setVisible(false);
        box_->setTouchEnabled(false);
        addChild(box_, 1);
    }
    addCaptionButtons(captions, box_);
}

// Goes by colour rather than text, so a player may type the very words of the hint.
bool MessagePrompt::showsHint() const {
    return textLabel_ && textLabel_->getColor() == kHintGrey;
}

// Claims each touch, inside the area or not, even when closed. The first one anywhere clears the
// hint.
bool MessagePrompt::ccTouchBegan(eng::Touch* touch) {
    if (isClosed()) return true;
    if (showsHint()) {
        textLabel_->setString("");
        textLabel_->setColor(kBlack);
    }
    if (inputArea_ && box_ && touch) {
        const eng::Point at = convertToNodeSpace(touch->getLocation());
        // The position is the area's middle, so the lower left corner lies 195 left and 50 below
        // it.
        const eng::Point corner =
            inputArea_->getPosition() - eng::Point(kAreaSize.width / 2, kAreaSize.height / 2);
        if (eng::Rect(corner.x, corner.y, kAreaSize.width, kAreaSize.height).containsPoint(at)) {
            screenkit::playSound(screenkit::kButtonSound);
            box_->beginEditing();
        }
    }
    return true;
}

void MessagePrompt::editBoxTextChanged(eng::EditBox*, const std::string& text) {
    if (!textLabel_) return;
    textLabel_->setString(text);
    // Stays black even when the text is deleted again, so the hint doesn't return.
    textLabel_->setColor(kBlack);
}
