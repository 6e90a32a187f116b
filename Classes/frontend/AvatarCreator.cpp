/*
 * Builds the widget that edits a custom avatar and keeps its preview in step with the lists. init
 * makes the category list, a list for each value position and the soldier, but keeps the part
 * lists out of the node tree until setTableViews adds those of one category. Touches on either
 * kind of list arrive at tableCellTouched, which updates the visible lists, collects the rows into
 * a value and redraws the soldier. Hidden lists stay alive in tables_, so their rows still count
 * in that value.
 */
#include "frontend/AvatarCreator.h"

#include <cstdio>
#include <vector>

#include "engine/String.h"
#include "shell/ScreenKit.h"
#include "shell/SharedGlobals.h"
#include "soldier/AvatarRenderer.h"
#include "world/WorldGlobals.h"

namespace {

constexpr float kPartTableHeight = 220;
// AvatarLayer poses its own preview with the same 100 and 50, so changing only one place gives the
// two soldiers different arms.
constexpr float kFrontArmRotation = 100;
constexpr float kBackArmRotation = 50;

// One list's place on the right side. On a screen 480 wide, {2, 40, 150} starts at x 330 and ends
// at 370. Across kCategories the positions 1 to 20 must each appear once, because getSelections
// and setTableViews use those entries of tables_ without a null check.
struct Placement {
    int position;  // value position of the list
    float width;
    float fromRight;  // screen's right edge to the list's left edge
};
// Category row -> its lists, left to right.
const std::array<std::vector<Placement>, AvatarCreator::kCategoryCount> kCategories = {{
    {{2, 40, 150}, {1, 68, 70}},
    {{5, 40, 200}, {4, 40, 150}, {3, 40, 100}, {6, 40, 50}},
    {{10, 40, 225}, {9, 32, 177}, {7, 68, 140}, {8, 68, 70}},
    {{12, 40, 125}, {11, 55, 70}},
    {{17, 42, 200}, {16, 66, 150}, {15, 66, 80}},
    {{13, 60, 175}, {14, 97, 105}},
    {{18, 48, 190}, {19, 48, 130}, {20, 66, 80}},
}};

// Pairs a value position with its list class. A position added to kCategories needs a case here
// too, since the null from the default branch makes init fail.
AvatarPartTable* makeTable(int position, const eng::Size& size) {
    switch (position) {
        case CustomAvatarProperties::kHead:
            return HeadTableView::create(size);
        case CustomAvatarProperties::kSkinColor:
            return SkinColorTableView::create(size);
        case CustomAvatarProperties::kEye:
            return EyeTableView::create(size);
        case CustomAvatarProperties::kBrow:
            return BrowTableView::create(size);
        case CustomAvatarProperties::kFaceHairColor:
            return HairColorTableView::create(size);
        case CustomAvatarProperties::kMouth:
            return MouthTableView::create(size);
        case CustomAvatarProperties::kHair:
            return HairTableView::create(size);
        case CustomAvatarProperties::kBackHair:
            return BackHairTableView::create(size);
        case CustomAvatarProperties::kBurn:
            return BurnTableView::create(size);
        case CustomAvatarProperties::kHairColor:
            return HairColorTableView::create(size);
        case CustomAvatarProperties::kBeard:
            return BeardTableView::create(size);
        case CustomAvatarProperties::kMoustache:
            return StacheTableView::create(size);
        case CustomAvatarProperties::kEyewear:
            return EyeWareTableView::create(size);
        case CustomAvatarProperties::kHat:
            return HatTableView::create(size);
        case CustomAvatarProperties::kBodyType:
            return BodyTableView::create(size);
        case CustomAvatarProperties::kShirt:
            return ShirtTableView::create(size);
        case CustomAvatarProperties::kLegs:
            return LegTableView::create(size);
        case CustomAvatarProperties::kFoot:
            return FootTableView::create(size);
        case CustomAvatarProperties::kHand:
            return HandTableView::create(size);
        case CustomAvatarProperties::kVest:
            return VestTableView::create(size);
        default:
            return nullptr;
    }
}

}  // namespace

AvatarCreator* AvatarCreator::create() {
    return eng::createObject<AvatarCreator>();
}

// The body runs before the RefPtr members and the base class are destroyed, so the children are
// detached while the widget is still whole.
AvatarCreator::~AvatarCreator() {
    removeAllChildren();
}

bool AvatarCreator::init() {
    if (!eng::Node::init()) return false;
    skin_ = 0;
    screenkit::addFaintBackground(this, 0);

    categories_ = PartTableView::create(eng::Size(67, 320));
    if (!categories_) return false;
    categories_->setPosition(eng::Point(0, 0));
    categories_->setTableDelegate(this);
    addChild(categories_.get(), 1);

    for (const auto& category : kCategories)
        for (const Placement& p : category) {
            AvatarPartTable* table = makeTable(p.position, eng::Size(p.width, kPartTableHeight));
            if (!table) return false;
            table->setPosition(eng::Point(screenSize.width - p.fromRight, screenSize.height / 2 - 85));
            table->setTableDelegate(this);
            // Index 0 stays null, because position 0 is the skin value and has no list.
            tables_[p.position] = table;
        }

    playerScale = 1;
    preview_ = SoldierView::create();
    if (!preview_) return false;
    preview_->setPosition(eng::Point(screenSize.width / 2 - 80, screenSize.height / 2 - 20));
    addChild(preview_.get(), 1);
    // A preview stands still in a menu: shown at once, without the match's on-screen test.
    preview_->setAlwaysShown(true);
    // The fixed pose is set after the step, so the angles below replace whatever the step left on
    // the head and arms.
    preview_->updateStep(0);
    if (eng::Sprite* head = preview_->getHeadSprite()) head->setRotation(0);
    if (eng::Node* arm = preview_->getHolder(SoldierView::kFrontArmHolder))
        arm->setRotation(kFrontArmRotation);
    if (eng::Node* arm = preview_->getHolder(SoldierView::kBackArmHolder)) arm->setRotation(kBackArmRotation);
    preview_->hidePlayerLabel(true);
    eng::RefPtr<eng::Array> stored = AvatarRenderer::getCustomAvatarProperties();
    redrawPreview(stored.get(), AvatarRenderer::sharedAvatarRenderer()->getBodyType(stored.get(), 0));
    return true;
}

void AvatarCreator::redrawPreview(const eng::Array* value, int bodyType) {
    AvatarRenderer* renderer = AvatarRenderer::sharedAvatarRenderer();
    preview_->setPlayerSkin(bodyType, renderer->getHeadTexture(value, 0), renderer->getBodyTexture(value, 0),
                            renderer->getArmTexture(value, 0), renderer->getLegTexture(value, 0));
}

AvatarPartTable* AvatarCreator::tableFor(int position) const {
    return position > 0 && position < kValueCount ? tables_[position].get() : nullptr;
}

// The range is checked before the shared reader is called, so a null or short array reads as 0:
// index 20 of a 5-element array gives 0.
int AvatarCreator::intAtArrayIndex(const eng::Array* array, int index) {
    if (!array || index < 0 || static_cast<size_t>(index) >= array->count()) return 0;
    return CustomAvatarProperties::intAtArrayIndex(array, index);
}

eng::Array* AvatarCreator::getSelections() const {
    eng::Array* value = eng::Array::createWithCapacity(kValueCount);
    for (int position = 0; position < kValueCount; ++position) {
        // Rows are appended in position order, so an element's index is its position. The 16-byte
        // buffer holds the longest 32-bit int, 11 characters and the terminator.
        const int row = position == 0 ? skin_ : tables_[position]->getSelectedRow();
        char text[16];
        std::snprintf(text, sizeof text, "%d", row);
        value->addObject(eng::String::create(text));
    }
    return value;
}

void AvatarCreator::setSelections(const eng::Array* value) {
    for (int position = 0; position < kValueCount; ++position) {
        const int v = intAtArrayIndex(value, position);
        if (position == 0)
            skin_ = v;
        else
            tables_[position]->setSelectedRow(v);
    }
}

void AvatarCreator::setTableViews(int category) {
    std::array<bool, kValueCount> shown{};
    if (category >= 0 && category < kCategoryCount)
        for (const Placement& p : kCategories[category]) shown[p.position] = true;
    // A list that stays is left in place, so the one being touched keeps its touch.
    for (int position = 1; position < kValueCount; ++position) {
        AvatarPartTable* table = tables_[position].get();
        // A list under another parent is detached too, so the next test finds no parent and adds
        // it here. tables_ keeps a removed list alive.
        if (table->getParent() && (!shown[position] || table->getParent() != this))
            table->removeFromParentAndCleanup(false);
        if (shown[position] && !table->getParent()) addChild(table, 1);
    }
}

// The touched list handles the touch first, because the rows are read further down. A null cell,
// or a table that is not a MenuTableView, skips only this forwarding.
void AvatarCreator::tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) {
    if (auto* touched = dynamic_cast<MenuTableView*>(table); touched && cell)
        touched->cellTouched(static_cast<int>(cell->getIdx()));
    setTableViews(categories_->getSelectedRow());
    eng::RefPtr<eng::Array> value = getSelections();
    redrawPreview(value.get(), skin_);
    screenkit::playSound(screenkit::kButtonSound);
}
