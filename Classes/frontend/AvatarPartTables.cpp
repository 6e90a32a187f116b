/*
 * Gives the avatar editor's lists their row counts, sizes and picture sources, and builds their
 * cells on demand. Each list class hands one layout constant to the shared base class, which does
 * the rest. The table view asks for a row count and a cell size, and tableCellAtIndex() fills a
 * cell with an item background and lays the picture from makePicture() over it. Frame pictures
 * come by row from the shared AvatarRenderer; colour rows are one image tinted per row. The hat
 * list alone has a row count that changes, with the ownership of a purchase.
 */
#include "frontend/AvatarPartTables.h"

#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TableViewCell.h"
#include "shell/ScreenKit.h"
#include "soldier/AvatarRenderer.h"
#include "weapons/ItemPurchase.h"

namespace {

// The pack adds rows 14 to 21 at the end, so rows 0 to 13 keep their numbers whether or not it is
// owned.
constexpr int kHatRows = 14;
constexpr int kHatRowsWithMaskPack = 22;

using P = PartPicture;
// identifier, rows, cell height, background scale, picture, renderer table, picture scale
const PartTableLayout kPart{"Part", 7, 70, 0.65f, P::Frame, "categoryIcons", 1};
const PartTableLayout kHead{"Head", 3, 70, 0.6f, P::Frame, "faces", 1};
const PartTableLayout kSkinColor{"SkinColor", 7, 40, 0.35f, P::Skin, "", 1};
const PartTableLayout kEye{"Eye", 22, 40, 0.4f, P::Frame, "eyes", 1.25f};
const PartTableLayout kBrow{"Brow", 14, 40, 0.4f, P::Frame, "brows", 1.25f};
const PartTableLayout kHairColor{"HairColor", 17, 40, 0.35f, P::Hair, "", 1};
const PartTableLayout kMouth{"Mouth", 22, 40, 0.4f, P::Frame, "mouths", 1.25f};
const PartTableLayout kHair{"Hair", 40, 70, 0.7f, P::Frame, "hairs", 1};
const PartTableLayout kBack{"Back", 8, 70, 0.7f, P::Frame, "backHairs", 1};
const PartTableLayout kBurn{"Burn", 9, 40, 0.35f, P::Frame, "burns", 1};
const PartTableLayout kBeard{"Beard", 8, 55, 0.55f, P::Frame, "beards", 1};
const PartTableLayout kStache{"Stache", 6, 40, 0.4f, P::Frame, "staches", 1};
const PartTableLayout kEyeWare{"EyeWare", 7, 60, 0.6f, P::Frame, "eyewears", 1};
// The table does not report this count: numberOfCellsInTableView() asks hatRowCount() for this
// list.
const PartTableLayout kHat{"Hat", kHatRows, 75, 0.75f, P::Frame, "hats", 1};
const PartTableLayout kBody{"Body", 2, 70, 0.6f, P::Frame, "bodyTypes", 1};
const PartTableLayout kShirt{"Shirt", 15, 70, 0.6f, P::Frame, "shirts", 1};
const PartTableLayout kLeg{"Leg", 15, 44, 0.4f, P::Frame, "pants", 1};
const PartTableLayout kFoot{"Foot", 5, 50, 0.45f, P::Foot, "", 1};
const PartTableLayout kHand{"Hand", 5, 50, 0.45f, P::Hand, "", 1};
const PartTableLayout kVest{"Vest", 7, 70, 0.6f, P::Frame, "vests", 1};

// White leaves a sprite's own colours unchanged, so a row outside the table shows the plain image.
// A table of 5 colours gives white for row 5 and for row -1.
template <size_t N>
eng::Color3B colourAt(const std::array<eng::Color3B, N>& table, int row) {
    return row >= 0 && row < static_cast<int>(N) ? table[row] : eng::Color3B{255, 255, 255};
}

// Returns null for an empty name and for one the frame cache does not hold; makePicture() takes
// that as a row without a picture.
eng::Sprite* partFrame(const std::string& frame) {
    if (frame.empty() || !eng::SpriteFrameCache::sharedSpriteFrameCache()->hasSpriteFrame(frame))
        return nullptr;
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame);
    // The filter is set on the texture, not on the sprite, so other sprites drawn from the same
    // texture are smoothed too.
    if (sprite && sprite->getTexture()) sprite->getTexture()->setAntiAliasTexParameters();
    return sprite;
}

}  // namespace

// The base class keeps a reference to the layout, not a copy. That works because the constants
// above live as long as the program, and it lets a table be recognised by the address of its
// layout.
PartTableView::PartTableView() : AvatarPartTable(kPart) {}
HeadTableView::HeadTableView() : AvatarPartTable(kHead) {}
SkinColorTableView::SkinColorTableView() : AvatarPartTable(kSkinColor) {}
EyeTableView::EyeTableView() : AvatarPartTable(kEye) {}
BrowTableView::BrowTableView() : AvatarPartTable(kBrow) {}
HairColorTableView::HairColorTableView() : AvatarPartTable(kHairColor) {}
MouthTableView::MouthTableView() : AvatarPartTable(kMouth) {}
HairTableView::HairTableView() : AvatarPartTable(kHair) {}
BackHairTableView::BackHairTableView() : AvatarPartTable(kBack) {}
BurnTableView::BurnTableView() : AvatarPartTable(kBurn) {}
BeardTableView::BeardTableView() : AvatarPartTable(kBeard) {}
StacheTableView::StacheTableView() : AvatarPartTable(kStache) {}
EyeWareTableView::EyeWareTableView() : AvatarPartTable(kEyeWare) {}
HatTableView::HatTableView() : AvatarPartTable(kHat) {}
BodyTableView::BodyTableView() : AvatarPartTable(kBody) {}
ShirtTableView::ShirtTableView() : AvatarPartTable(kShirt) {}
LegTableView::LegTableView() : AvatarPartTable(kLeg) {}
FootTableView::FootTableView() : AvatarPartTable(kFoot) {}
HandTableView::HandTableView() : AvatarPartTable(kHand) {}
VestTableView::VestTableView() : AvatarPartTable(kVest) {}

// Ownership is asked on each call, so a purchase counts from the next call on.
int parttables::hatRowCount() {
    return ItemPurchase::isItemPurchased("maskpack1") ? kHatRowsWithMaskPack : kHatRows;
}

unsigned int AvatarPartTable::numberOfCellsInTableView(eng::TableView*) {
    // Compares addresses, which works because HatTableView binds kHat itself. A copied layout
    // would fall through to the fixed 14 rows.
    if (&layout_ == &kHat) return static_cast<unsigned int>(parttables::hatRowCount());
    return static_cast<unsigned int>(layout_.rows);
}

// The row is ignored, as the cells of a list are all alike: a hat list 80 wide has cells of 80 by
// 75, with their centre at (40, 37.5).
eng::Size AvatarPartTable::tableCellSizeForIndex(eng::TableView*, unsigned int) {
    return {getViewSize().width, layout_.cellHeight};
}

eng::Node* AvatarPartTable::makePicture(int row, const eng::Point& centre) const {
    eng::Sprite* picture = nullptr;
    switch (layout_.picture) {
        case PartPicture::Frame: {
            const auto& frames = AvatarRenderer::sharedAvatarRenderer()->frameTable(layout_.rendererTable);
            // Checked against the real length of the renderer's table, because the layout's row
            // count is set apart from it.
            if (row >= 0 && row < static_cast<int>(frames.size())) picture = partFrame(frames[row]);
            break;
        }
        case PartPicture::Skin:
        case PartPicture::Hair:
            picture = screenkit::frameSprite("colorSelection.png");
            picture->setColor(layout_.picture == PartPicture::Skin
                                  ? colourAt(AvatarRenderer::kSkinColors, row)
                                  : colourAt(AvatarRenderer::kHairColors, row));
            break;
        case PartPicture::Foot:
        case PartPicture::Hand:
            picture = partFrame(layout_.picture == PartPicture::Foot ? "foot.png" : "glove.png");
            // partFrame() can give null, which must not be tinted; it falls through to the null
            // test below.
            if (picture)
                picture->setColor(layout_.picture == PartPicture::Foot
                                      ? colourAt(AvatarRenderer::kFootColors, row)
                                      : colourAt(AvatarRenderer::kHandColors, row));
            break;
    }
    // An empty row stands for no part: the background alone.
    if (!picture) return nullptr;
    picture->setPosition(centre);
    picture->setScale(layout_.pictureScale);
    return picture;
}

// Reuses a recycled cell only for the row it was built for, since its picture is fixed at that
// time. A cell tagged 3 that turns up for row 9 is passed over and a new one is built.
eng::TableViewCell* AvatarPartTable::tableCellAtIndex(eng::TableView* table, unsigned int row) {
    eng::TableViewCell* cell = dequeueCell();
    // The tag keeps the row a cell was built for; recycling clears its index.
    if (cell && cell->getTag() == static_cast<int>(row)) return cell;
    cell = eng::TableViewCell::create();
    cell->setTag(static_cast<int>(row));
    const eng::Size size = tableCellSizeForIndex(table, row);
    const eng::Point centre(size.width / 2, size.height / 2);
    eng::Sprite* background = screenkit::frameSprite("itemBackground.png");
    background->setPosition(centre);
    background->setScale(layout_.backgroundScale);
    // Added before the picture, so it is drawn beneath it.
    cell->addChild(background);
    if (eng::Node* picture = makePicture(static_cast<int>(row), centre)) cell->addChild(picture);
    return cell;
}
