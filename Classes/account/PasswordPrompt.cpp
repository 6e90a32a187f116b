/*
 * Builds a prompt around one masked edit box, and hands that box to the caption buttons along with
 * their titles.
 */
#include "account/PasswordPrompt.h"

#include <utility>

PasswordPrompt* PasswordPrompt::showInputPrompt(const std::string& title, const std::string& message,
                                                Callback callback, eng::Array* captions,
                                                const std::string& defaultText, eng::Ref* target) {
    PasswordPrompt* prompt = eng::createObject<PasswordPrompt>();
    if (!prompt || !prompt->initPrompt(title, message, target, std::move(callback))) return nullptr;
    prompt->box_ =
        prompt->makeEditBox(eng::Size(150, 30), eng::Point(0, -20), kMaxLength,
                            eng::EditBoxInputMode::SingleLine, eng::EditBoxInputFlag::Password, ">>PASSWORD");
    if (prompt->box_) {
        // An empty default leaves the box untouched, so its placeholder can show.
        if (!defaultText.empty()) prompt->box_->setText(defaultText);
        prompt->addChild(prompt->box_, 1);
    }
    // Comes after the box is made, because the buttons need its pointer; that may be null.
    prompt->addCaptionButtons(captions, prompt->box_);
    return prompt;
}
