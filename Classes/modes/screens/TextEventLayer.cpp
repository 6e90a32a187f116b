/*
 * Puts each new line at the front of rows_ and, on each step, places the rows by index, ages them
 * and drops at most one from the back.
 */
#include "modes/screens/TextEventLayer.h"

#include "modes/screens/FeedText.h"
#include "modes/screens/TextEventRow.h"

namespace {

constexpr float kRowSpacing = 12;
constexpr size_t kMaxLineCodePoints = 80;

}  // namespace

TextEventLayer* TextEventLayer::create() {
    return eng::createObject<TextEventLayer>();
}

void TextEventLayer::addTextEvent(const std::string& text, const eng::Color3B& colour, int seconds) {
    TextEventRow* row = TextEventRow::create();
    if (!row) return;
    row->setLine(feedtext::bounded(text, kMaxLineCodePoints), colour, static_cast<float>(seconds));
    rows_.insert(rows_.begin(), eng::RefPtr<TextEventRow>(row));
    // With three rows held, the insert makes four and the back one goes.
    if (rows_.size() > kMaxRows) removeOldest();
    addChild(row);
}

void TextEventLayer::removeOldest() {
    if (rows_.empty()) return;
    // Detached before the pop, while rows_ still holds its reference to the row.
    rows_.back()->removeFromParent();
    rows_.pop_back();
}

void TextEventLayer::updateStep(float dt) {
    bool faded = false;
    for (size_t i = 0; i < rows_.size(); ++i) {
        TextEventRow* row = rows_[i].get();
        row->setVisible(true);
        row->setPosition(eng::Point(0, kRowSpacing * static_cast<float>(i)));
        row->updateStep(dt);
        if (!row->getLabel() || row->getLineOpacity() == 0) faded = true;
    }
    // Done after the loop, so rows_ does not change while it is walked.
    if (faded) removeOldest();
}
