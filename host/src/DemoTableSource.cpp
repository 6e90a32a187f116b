/*
 * Fills table cells from a fixed list of texts, reusing cells the table gives back, and passes
 * touches on to the callback. Strip and label are built once per cell; text and colour are set
 * anew each time it is handed out, and the label is found again by its tag.
 */
#include "DemoTableSource.h"

#include "engine/LabelTTF.h"
#include "engine/Scale9Sprite.h"

namespace host {

namespace {
constexpr int kBackgroundTag = 2;
constexpr eng::Color3B kRowColor{255, 255, 255};
constexpr eng::Color3B kHighlightColor{255, 210, 90};
}  // namespace

eng::TableViewCell* DemoTableSource::tableCellAtIndex(eng::TableView* table, unsigned int idx) {
    // An index past the end gives an empty text. The conditional yields a temporary string, which
    // the reference keeps alive to the end of the method.
    const std::string& text = idx < rows_.size() ? rows_[idx] : std::string();
    eng::TableViewCell* cell = table->dequeueCell();
    if (!cell) {
        cell = eng::TableViewCell::create();
        if (auto* strip = eng::Scale9Sprite::createWithSpriteFrameName("b03_box.png")) {
            strip->setPreferredSize({rowWidth_ - 4, kRowHeight - 3});
            strip->setAnchorPoint({0, 0});
            strip->setPosition({2, 1});
            cell->addChild(strip, 0, kBackgroundTag);
        }
        auto* label = eng::LabelTTF::create("", "Arial", 11);
        label->setAnchorPoint({0, 0.5f});
        label->setPosition({12, kRowHeight / 2});
        cell->addChild(label, 1, kLabelTag);
    }
    // A reused cell still shows its former row and perhaps the highlight colour, so both are
    // overwritten. Index 0 reads "1.  Outpost" in the demo.
    if (auto* label = dynamic_cast<eng::LabelTTF*>(cell->getChildByTag(kLabelTag))) {
        label->setString(std::to_string(idx + 1) + ".  " + text);
        label->setColor(kRowColor);
    }
    return cell;
}

void DemoTableSource::tableCellTouched(eng::TableView*, eng::TableViewCell* cell) {
    const unsigned int idx = cell->getIdx();
    // Guards against a cell whose index is outside the list, and against no callback being set.
    if (onTouched_ && idx < rows_.size()) onTouched_(idx, rows_[idx]);
}

void DemoTableSource::tableCellHighlight(eng::TableView*, eng::TableViewCell* cell) {
    if (auto* label = cell->getChildByTag(kLabelTag)) label->setColor(kHighlightColor);
}

void DemoTableSource::tableCellUnhighlight(eng::TableView*, eng::TableViewCell* cell) {
    if (auto* label = cell->getChildByTag(kLabelTag)) label->setColor(kRowColor);
}

}  // namespace host
