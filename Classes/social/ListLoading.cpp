/*
 * Drives the loads of a list screen: step starts one, the screen calls finish with the result, and
 * again() lets the next step start another.
 */
#include "social/ListLoading.h"

#include "engine/Array.h"
#include "engine/LabelTTF.h"
#include "engine/String.h"
#include "shell/AMessageBox.h"

// A failed request with held records still counts as Rows, or as Empty when none of them made a
// row.
ListLoading::Outcome ListLoading::outcomeOf(bool success, bool heldEmpty, size_t rowsAdded) {
    if (!success && heldEmpty) return Outcome::Failed;
    return rowsAdded == 0 ? Outcome::Empty : Outcome::Rows;
}

void ListLoading::setStatus(const std::string& text) {
    if (status_) status_->setString(text);
}

void ListLoading::step() {
    if (requested_) return;
    // Set before the call, so an again() made during request_ is kept and not overwritten.
    requested_ = true;
    if (request_) request_();
}

ListLoading::Outcome ListLoading::finish(bool success, bool heldEmpty, size_t rowsAdded, eng::Ref* screen) {
    const Outcome outcome = outcomeOf(success, heldEmpty, rowsAdded);
    if (outcome == Outcome::Rows) {
        setStatus("");
    } else if (outcome == Outcome::Empty) {
        setStatus(kEmptyText);
    } else {
        setStatus(texts_.failed);
        // The order in the array gives the button numbers, EXIT 0 and RETRY 1. requested_ stays
        // true while the alert opens, so step by itself starts no new load.
        eng::Array* buttons = eng::Array::create();
        buttons->addObject(eng::String::create("EXIT"));
        buttons->addObject(eng::String::create("RETRY"));
        // The alert holds the screen, so this loader lives while it is open.
        AMessageBox::showAlert(
            [this](int button, eng::Ref*, eng::Ref*) {
                if (button == kRetryButton)
                    again();
                else if (button == kExitButton && exit_)
                    exit_();
            },
            "List Load Failed!", texts_.alertMessage, buttons, screen, nullptr);
    }
    return outcome;
}
