// The avatar part lists and the creator: each list's identifier, rows, cell
// height and pictures; the hat rows that the mask pack adds; the 21-value
// round trip; category switching; and the editor screen's SAVE and BACK.
#include <cstdio>

#include "SettingsFixture.h"
#include "engine/Sprite.h"
#include "engine/TableViewCell.h"
#include "frontend/AvatarCreator.h"
#include "frontend/AvatarLayer.h"
#include "frontend/AvatarPartTables.h"
#include "frontend/CustomAvatarLayer.h"
#include "shell/StoredSettings.h"
#include "soldier/CustomAvatarProperties.h"

namespace {

// With texts() below, converts between plain strings and the engine array that the avatar code
// takes. Callers hold the result in a RefPtr.
eng::Array* value(const std::vector<std::string>& texts) {
    return CustomAvatarProperties::create(texts);
}

std::vector<std::string> texts(const eng::Array* v) {
    return CustomAvatarProperties::texts(v);
}

// Covers the lists, the creator that holds them and the screen around it. A list's position, from
// 1 to 20, is also its index in the 21 stored values; index 0 has no list here.
class AvatarEditorTest : public SettingsScreens {
  protected:
    void SetUp() override {
        SettingsScreens::SetUp();
        // holder_ keeps the layer alive for as long as worldLayer points at it during the test.
        holder_ = eng::Layer::create();
        worldLayer = holder_.get();
    }
    eng::RefPtr<eng::Layer> holder_;
};

TEST_F(AvatarEditorTest, EachListHasItsRowsCellsAndPictures) {
    eng::RefPtr<AvatarCreator> creator = AvatarCreator::create();
    ASSERT_TRUE(creator);
    // emptyRows names the rows that stand for no part and so have no picture. It is row 0 in most
    // of the lists that have one, but row 12 for the brows. Positions 5 and 10 share the
    // identifier "HairColor", so an identifier alone doesn't tell which list is meant.
    const struct {
        int position;
        const char* identifier;
        unsigned rows;
        float height;
        std::vector<int> emptyRows;
    } cases[] = {
        {1, "Head", 3, 70, {}},        {2, "SkinColor", 7, 40, {}},  {3, "Eye", 22, 40, {}},
        {4, "Brow", 14, 40, {12}},     {5, "HairColor", 17, 40, {}}, {6, "Mouth", 22, 40, {}},
        {7, "Hair", 40, 70, {}},       {8, "Back", 8, 70, {0}},      {9, "Burn", 9, 40, {0}},
        {10, "HairColor", 17, 40, {}}, {11, "Beard", 8, 55, {0}},    {12, "Stache", 6, 40, {0}},
        {13, "EyeWare", 7, 60, {0}},   {14, "Hat", 14, 75, {0}},     {15, "Body", 2, 70, {}},
        {16, "Shirt", 15, 70, {0}},    {17, "Leg", 15, 44, {0}},     {18, "Foot", 5, 50, {}},
        {19, "Hand", 5, 50, {}},       {20, "Vest", 7, 70, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.identifier);
        AvatarPartTable* table = creator->tableFor(c.position);
        ASSERT_TRUE(table);
        EXPECT_EQ(table->getIdentifier(), c.identifier);
        EXPECT_EQ(table->numberOfCellsInTableView(table), c.rows);
        EXPECT_EQ(table->tableCellSizeForIndex(table, 0).height, c.height);
        for (unsigned row = 0; row < c.rows; ++row) {
            const bool empty =
                std::find(c.emptyRows.begin(), c.emptyRows.end(), int(row)) != c.emptyRows.end();
            eng::RefPtr<eng::Node> picture = table->makePicture(static_cast<int>(row), eng::Point(10, 10));
            // Checked in both directions: a picture on an empty row fails just as a missing one on
            // a filled row does. "Hat", for instance, has 14 rows and 13 pictures.
            EXPECT_EQ(picture.get() == nullptr, empty) << "row " << row;
        }
    }
    EXPECT_EQ(creator->getCategoryTable()->getIdentifier(), "Part");
    EXPECT_EQ(creator->getCategoryTable()->numberOfCellsInTableView(nullptr), 7u);
    // Colours by row: the third skin colour, the last hair colour, the feet from black to white.
    auto tint = [&](int position, int row) {
        eng::RefPtr<eng::Node> picture = creator->tableFor(position)->makePicture(row, eng::Point());
        return picture->getColor();
    };
    EXPECT_EQ(tint(2, 2), (eng::Color3B{180, 150, 130}));
    EXPECT_EQ(tint(10, 16), (eng::Color3B{255, 255, 255}));
    EXPECT_EQ(tint(18, 0), (eng::Color3B{0, 0, 0}));
    EXPECT_EQ(tint(19, 4), (eng::Color3B{255, 255, 255}));
}

TEST_F(AvatarEditorTest, TheMaskPackAddsEightHats) {
    // The same table object is asked before and after the purchase, so the row count has to follow
    // the ownership of the pack at the time of the call, with no need to rebuild the list.
    eng::RefPtr<HatTableView> hats = HatTableView::create(eng::Size(97, 220));
    EXPECT_EQ(hats->numberOfCellsInTableView(hats.get()), 14u);
    ItemPurchase::purchaseItem("maskpack1");
    EXPECT_EQ(hats->numberOfCellsInTableView(hats.get()), 22u);
    for (int row = 14; row < 22; ++row) {
        eng::RefPtr<eng::Node> picture = hats->makePicture(row, eng::Point());
        ASSERT_TRUE(picture) << row;
        char frame[16];
        // The added rows use their own number in the frame name, from hat14.png to hat21.png.
        // Comparing texture rectangles shows that the right frame was cut out, not just that some
        // picture exists.
        std::snprintf(frame, sizeof frame, "hat%d.png", row);
        EXPECT_EQ(static_cast<eng::Sprite*>(picture.get())->getTextureRect(),
                  AvatarRenderer::sharedAvatarRenderer()->rectOf(frame));
    }
    // Undoes the purchase, so that the test ends with the pack not owned, as it began.
    ItemPurchase::sellItem("maskpack1");
}

TEST_F(AvatarEditorTest, SelectionsRoundTripAllTwentyOneValues) {
    eng::RefPtr<AvatarCreator> creator = AvatarCreator::create();
    // Apart from index 0 and the hat, each value is the last row of its list, such as 39 for the
    // 40 hair rows, so a limit set one too low would show. Hat 18 lies past the 14 rows available
    // without the pack.
    const std::vector<std::string> v = {"0", "2", "6", "21", "13", "16", "21", "39", "7", "8", "16",
                                        "7", "5", "6", "18", "1",  "14", "14", "4",  "4", "6"};
    eng::RefPtr<eng::Array> in = value(v);
    creator->setSelections(in.get());
    // Hat 18 without the mask pack stays as it is.
    eng::RefPtr<eng::Array> out = creator->getSelections();
    EXPECT_EQ(texts(out.get()), v);
    EXPECT_EQ(creator->tableFor(14)->getSelectedRow(), 18);

    // Missing values become "0" and those beyond the 21st are dropped. Text is read as a leading
    // number: "12abc" gives 12, "x" gives 0 and "007" gives 7. The value 12 stays although list 1
    // has three rows.
    const struct {
        std::vector<std::string> in;
        std::vector<std::string> out;
    } cases[] = {
        {{}, std::vector<std::string>(21, "0")},
        {{"3", "1"},
         [] {
             std::vector<std::string> o(21, "0");
             o[0] = "3";
             o[1] = "1";
             return o;
         }()},
        {{"0", "12abc", "x", "", "007"},
         [] {
             std::vector<std::string> o(21, "0");
             o[1] = "12";
             o[4] = "7";
             return o;
         }()},
        {std::vector<std::string>(25, "1"), std::vector<std::string>(21, "1")},
    };
    // One creator serves all the cases, so setSelections has to overwrite every list, even when
    // given few values. The empty input must turn the large rows set above into zeros.
    for (const auto& c : cases) {
        eng::RefPtr<eng::Array> given = value(c.in);
        creator->setSelections(given.get());
        eng::RefPtr<eng::Array> got = creator->getSelections();
        EXPECT_EQ(texts(got.get()), c.out);
    }
}

TEST_F(AvatarEditorTest, ATouchKeepsOrSwitchesTheCategoryAndRedrawsThePreview) {
    eng::RefPtr<eng::Array> stored = value({"0", "1", "3", "4", "2", "2", "5", "9", "2", "1", "3",
                                            "2", "1", "2", "4", "1", "3", "2", "1", "1", "2"});
    // Stored before the creator is made, because it reads the saved avatar when created.
    AvatarRenderer::saveCustomAvatarProperties(stored.get());
    eng::RefPtr<AvatarCreator> creator = AvatarCreator::create();
    SoldierView* preview = creator->getPreview();
    ASSERT_TRUE(preview);
    // The stored value shows before any setSelections.
    eng::Texture2D* first = preview->getHeadSprite()->getTexture();
    ASSERT_TRUE(first);
    EXPECT_FALSE(preview->getNameLabel() && preview->getNameLabel()->isVisible());
    // A new creator shows the categories alone; no part list is attached until one is touched.
    for (int p = 1; p < 21; ++p) EXPECT_FALSE(creator->tableFor(p)->getParent());

    // Stands in for a tap: the creator tells from the table whether to switch the category or to
    // take the row as a part. The cell only has to carry its index.
    auto touch = [&](MenuTableView* table, unsigned row) {
        eng::RefPtr<eng::TableViewCell> cell = eng::TableViewCell::create();
        cell->setIdx(row);
        creator->tableCellTouched(table, cell.get());
    };
    touch(creator->getCategoryTable(), 2);
    for (int p : {7, 8, 9, 10}) EXPECT_EQ(creator->tableFor(p)->getParent(), creator.get()) << p;
    // A touch in a part list selects the row and redraws the preview, but has to leave the
    // category's four lists in place.
    touch(creator->tableFor(7), 30);
    for (int p : {7, 8, 9, 10}) EXPECT_EQ(creator->tableFor(p)->getParent(), creator.get()) << p;
    EXPECT_EQ(creator->tableFor(7)->getSelectedRow(), 30);
    EXPECT_NE(preview->getHeadSprite()->getTexture(), first);
    // Switching to the last category must detach lists 7 to 10 as well as attach 18 to 20, so all
    // twenty are checked.
    touch(creator->getCategoryTable(), 6);
    for (int p = 1; p < 21; ++p)
        EXPECT_EQ(creator->tableFor(p)->getParent() != nullptr, p == 18 || p == 19 || p == 20) << p;
    // Lists taken away keep their rows.
    eng::RefPtr<eng::Array> got = creator->getSelections();
    EXPECT_EQ(texts(got.get())[7], "30");
    // The categories run from 0 to 6. An index outside them takes the current lists away and
    // attaches none.
    creator->setTableViews(9);
    for (int p = 1; p < 21; ++p) EXPECT_FALSE(creator->tableFor(p)->getParent());
}

// Saving always ends with skin 0, the custom avatar. A mark is expected when that differs from
// what was there before: no stored avatar, a preset skin such as 5, or an edited part. Saving an
// unchanged custom avatar marks nothing, and leaving by BACK changes neither the skin nor the
// stored values.
TEST_F(AvatarEditorTest, SaveMakesTheCustomAvatarTheAppearanceAndMarksChanges) {
    const struct {
        const char* name;
        bool storedBefore;
        int skinBefore;
        bool change;
        bool save;
        std::vector<int> marks;
        int skinAfter;
    } cases[] = {
        {"no stored value", false, 0, false, true, {1}, 0},
        {"unchanged custom", true, 0, false, true, {}, 0},
        {"preset skin", true, 5, false, true, {1}, 0},
        {"changed", true, 0, true, true, {1}, 0},
        {"back", true, 5, true, false, {}, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Storage and marks carry over from one case to the next, so all 21 keys are removed;
        // otherwise a case could find the avatar saved by the one before it.
        clearMarks();
        for (int i = 0; i < 21; ++i)
            eng::UserDefault::sharedUserDefault()->removeKey(AvatarRenderer::storageKey(i));
        const std::vector<std::string> storedValue = {"0", "1", "3", "4", "2", "2", "5", "9", "2", "1", "3",
                                                      "2", "1", "2", "4", "1", "3", "2", "1", "1", "2"};
        if (c.storedBefore) {
            eng::RefPtr<eng::Array> stored = value(storedValue);
            AvatarRenderer::saveCustomAvatarProperties(stored.get());
        }
        // The skin is held both in a global and in the stored settings. Both get the same start,
        // because both are checked after the button.
        playerSkin = c.skinBefore;
        StoredSettings::setInt(settings::kPlayerSkin, c.skinBefore);
        show(CustomAvatarLayer::scene());
        CustomAvatarLayer* editor = screen<CustomAvatarLayer>();
        ASSERT_TRUE(editor);
        // Sets the row on the list itself, without a touch, so saving has to read the lists as
        // they stand at that moment.
        if (c.change) editor->getCreator()->tableFor(7)->setSelectedRow(12);
        // Both buttons are pressed in each case and the first one decides: a BACK after SAVE must
        // not undo it, and a SAVE after BACK must not store anything.
        if (c.save) {
            editor->onSave(nullptr);
            editor->onCancel(nullptr);
        } else {
            editor->onCancel(nullptr);
            editor->onSave(nullptr);
        }
        EXPECT_EQ(marked(), c.marks);
        EXPECT_EQ(playerSkin, c.skinAfter);
        EXPECT_EQ(StoredSettings::getInt(settings::kPlayerSkin), c.skinAfter);
        eng::RefPtr<eng::Array> now = AvatarRenderer::getCustomAvatarProperties();
        if (c.save) {
            // With nothing stored, saving writes 21 zeros. With an edit, only index 7, the hair
            // list, differs from the stored value.
            std::vector<std::string> want = c.storedBefore ? storedValue : std::vector<std::string>(21, "0");
            if (c.change) want[7] = "12";
            EXPECT_EQ(texts(now.get()), want);
        } else {
            EXPECT_EQ(texts(now.get()), storedValue);
        }
        // Either button leads back to the avatar screen, which is looked for only after settle().
        settle();
        EXPECT_TRUE(screen<AvatarLayer>());
    }
}

}  // namespace
