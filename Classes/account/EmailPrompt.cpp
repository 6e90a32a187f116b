/*
 * Puts one e-mail box on the shared prompt and passes it to addCaptionButtons, whose buttons read
 * it when pressed and close the prompt with its text.
 */
#include "account/EmailPrompt.h"

#include <utility>

EmailPrompt* EmailPrompt::showInputPrompt(const std::string& title, const std::string& message,
                                          Callback callback, eng::Array* captions, const std::string&,
                                          eng::Ref* target) {
    EmailPrompt* prompt = eng::createObject<EmailPrompt>();
    if (!prompt || !prompt->initPrompt(title, message, target, std::move(callback))) return nullptr;
    prompt->box_ = prompt->makeEditBox(eng::Size(275, 32), eng::Point(0, 10), kMaxLength,
                                       eng::EditBoxInputMode::EmailAddress,
                                       eng::EditBoxInputFlag::InitialCapsSentence, ">>EMAIL ADDRESS");
    // A box that could not be made is tolerated: the buttons still work and hand back an empty
    // text.
    if (prompt->box_) prompt->addChild(prompt->box_, 1);
    prompt->addCaptionButtons(captions, prompt->box_);
    return prompt;
}
