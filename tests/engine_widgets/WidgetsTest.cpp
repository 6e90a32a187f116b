/*
 * Drives menus, table and scroll views and edit boxes with simulated touches and checks what they
 * report or show. A test adds its widget to the running scene, sends touches in design points
 * through the shared input dispatcher, and reads the result back from the widget or from a log its
 * callbacks fill. Touches show their effect at once, while settling and drawing need stepFrame()
 * on the director. Director and dispatcher are singletons purged after each test, so neither the
 * scene nor a touch carries over to the next one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/InputDispatcher.h"
#include "engine/LabelTTF.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/TableView.h"

using namespace eng;

namespace {

class WidgetsTest : public ::testing::Test {
  protected:
    // GoogleTest builds a new fixture object for each test, so this pointer and the dispatcher's
    // are fetched again after the previous TearDown has purged both singletons.
    Director* director = Director::sharedDirector();
    Scene* scene = nullptr;
    InputDispatcher* input = InputDispatcher::sharedInputDispatcher();

    void SetUp() override {
        scene = Scene::create();
        director->runWithScene(scene);
    }
    void TearDown() override {
        Director::purgeSharedDirector();
        InputDispatcher::purgeSharedInputDispatcher();
    }
    void tap(long id, Point p) {
        input->touchesBegin({id}, {p}, InputDispatcher::Coordinates::Design);
        input->touchesEnd({id}, {p}, InputDispatcher::Coordinates::Design);
    }
    // No frame runs between the touches, so the path depends on the points alone and not on time.
    // The last move already lands on `to`, which leaves the release with no distance of its own to
    // add.
    void drag(long id, Point from, Point to, int steps) {
        input->touchesBegin({id}, {from}, InputDispatcher::Coordinates::Design);
        for (int i = 1; i <= steps; ++i) {
            // The cast keeps the fraction from being an integer division, which would give 0 until
            // the last step. From y 20 to 80 in 6 steps, the moves land on 30, 40, 50, 60, 70 and
            // 80.
            const Point p = from + (to - from) * (static_cast<float>(i) / steps);
            input->touchesMove({id}, {p}, InputDispatcher::Coordinates::Design);
        }
        input->touchesEnd({id}, {to}, InputDispatcher::Coordinates::Design);
    }
};

// The callback keeps the bare log pointer, so the log has to outlive any activation of the item.
// The size is set by hand because it is what the layout and the touch test go by.
MenuItem* sizedItem(std::vector<int>* log, int tag, Size size) {
    MenuItem* item = MenuItem::create([log, tag](Ref*) { log->push_back(tag); });
    item->setContentSize(size);
    item->setTag(tag);
    return item;
}

TEST_F(WidgetsTest, MenuActivatesTheItemUnderTheFingerOnRelease) {
    std::vector<int> log;
    Menu* menu = Menu::createWithItems({sizedItem(&log, 1, {40, 20}), sizedItem(&log, 2, {40, 20})});
    // Two widths and the gap make 40 + 10 + 40 = 90, so the row starts at -45 and the first centre
    // is -45 + 20 = -25. The gap covers x 235 to 245 on a 480-point screen, which is why the tap
    // at 240 hits neither item.
    menu->alignItemsHorizontallyWithPadding(10);  // items centred at x -25 and +25 around the screen centre
    scene->addChild(menu);
    tap(1, {240 - 25, 160});
    tap(2, {240 + 25, 165});
    tap(3, {240, 160});  // in the gap between them: nothing
    EXPECT_EQ(log, (std::vector<int>{1, 2}));

    // Pressing on one item and releasing after moving off it activates nothing.
    input->touchesBegin({4}, {{215, 160}}, InputDispatcher::Coordinates::Design);
    input->touchesMove({4}, {{100, 100}}, InputDispatcher::Coordinates::Design);
    input->touchesEnd({4}, {{100, 100}}, InputDispatcher::Coordinates::Design);
    EXPECT_EQ(log.size(), 2u);

    // A hidden parent hides the menu from touches.
    Node* holder = Node::create();
    scene->addChild(holder);
    menu->removeFromParentAndCleanup(false);
    holder->addChild(menu);
    holder->setVisible(false);
    // The same spot activated item 1 at the start, so an unchanged log can only come from the
    // hidden holder.
    tap(5, {215, 160});
    EXPECT_EQ(log.size(), 2u);
}

// Serves as data source and delegate at once and counts how cells are obtained. A changed `rows`
// is followed by reloadData() so that the table asks again.
class Rows : public TableViewDataSource, public TableViewDelegate {
  public:
    unsigned int rows = 50;
    int created = 0;
    int dequeued = 0;
    std::vector<unsigned int> touched;
    Size cellSizeForTable(TableView*) override { return {100, 20}; }
    unsigned int numberOfCellsInTableView(TableView*) override { return rows; }
    // Offers a recycled cell first and creates one only when the table has none to spare. The
    // index is ignored because the cells are blank; the one read in tableCellTouched() is not set
    // here.
    TableViewCell* tableCellAtIndex(TableView* table, unsigned int) override {
        if (TableViewCell* cell = table->dequeueCell()) {
            ++dequeued;
            return cell;
        }
        ++created;
        return TableViewCell::create();
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override { touched.push_back(cell->getIdx()); }
};

TEST_F(WidgetsTest, TableViewKeepsOnlyVisibleRowsAndRecyclesThem) {
    Rows rows;
    TableView* table = TableView::create(&rows, {100, 100});
    table->setTableDelegate(&rows);
    table->setVerticalFillOrder(TableViewFillOrder::TopDown);
    table->setPosition(0, 0);
    scene->addChild(table);
    table->reloadData();
    // 100 points of 20-point rows: rows 0..4 live, row 0 at the top.
    EXPECT_EQ(table->liveCellCount(), 5u);
    ASSERT_NE(table->cellAtIndex(0), nullptr);
    // The y axis points up, so row 0 fills 80 to 100 of the 100-point view and its origin lies at
    // 80.
    EXPECT_FLOAT_EQ(table->cellAtIndex(0)->convertToWorldSpace({0, 0}).y, 80.0f);
    EXPECT_EQ(table->cellAtIndex(10), nullptr);

    // Scroll down by ten rows: earlier cells are reused, not made anew.
    const int createdBefore = rows.created;
    // Raising the content by 200 points passes 200 / 20 = 10 rows, which leaves rows 10 to 14 in
    // view. Five cells leave and five are needed, so no new one has to be created.
    table->setContentOffset(table->getContentOffset() + Point(0, 200));
    EXPECT_EQ(table->liveCellCount(), 5u);
    EXPECT_NE(table->cellAtIndex(10), nullptr);
    EXPECT_EQ(table->cellAtIndex(0), nullptr);
    EXPECT_EQ(rows.created, createdBefore);
    EXPECT_GT(rows.dequeued, 0);

    // Reload with fewer rows than fit the view.
    rows.rows = 2;
    table->reloadData();
    EXPECT_EQ(table->liveCellCount(), 2u);
    EXPECT_NE(table->cellAtIndex(1), nullptr);

    // A tap on the second row touches it; a drag touches nothing.
    tap(1, {50, 65});
    // With two rows at the top, row 1 covers y 60 to 80, so the tap at 65 hits it. The drag starts
    // on row 0 at 90 and would add a 0 to the list if it counted as a tap.
    drag(2, {50, 90}, {50, 40}, 5);
    EXPECT_EQ(rows.touched, (std::vector<unsigned int>{1}));
}

TEST_F(WidgetsTest, ScrollViewDragMovesContentAndSettlesInsideBounds) {
    ScrollView* view = ScrollView::create({100, 100});
    view->setDirection(ScrollViewDirection::Vertical);
    view->setContentSize({100, 400});
    scene->addChild(view);
    // 400 points of content with their top at the view's top edge put the content's origin at 100
    // - 400 = -300.
    view->setContentOffset(view->minContainerOffset());  // top of the content in view
    const float top = view->getContentOffset().y;
    drag(1, {50, 20}, {50, 80}, 6);  // drag up: content moves up by 60
    // Checked before any frame runs, so only the finger's 60 points count and no later glide or
    // settling can blur the result.
    EXPECT_NEAR(view->getContentOffset().y, top + 60, 0.01);
    EXPECT_FLOAT_EQ(view->getContentOffset().x, 0);
    // Dragging far past the end, then letting go, settles back at the edge.
    drag(2, {50, 10}, {50, 95}, 6);
    drag(3, {50, 10}, {50, 95}, 6);
    drag(4, {50, 10}, {50, 95}, 6);
    drag(5, {50, 10}, {50, 95}, 6);
    // Four simulated seconds for the content to settle. The four drags ask for 4 * 85 = 340 points
    // where only 240 are left, so the content has to come to rest at its limit.
    for (int i = 0; i < 240; ++i) director->stepFrame(1.0 / 60);
    EXPECT_NEAR(view->getContentOffset().y, view->maxContainerOffset().y, 0.5);
    // A touch outside the view is not claimed.
    drag(6, {300, 20}, {300, 80}, 3);
    EXPECT_NEAR(view->getContentOffset().y, view->maxContainerOffset().y, 0.5);
}

TEST_F(WidgetsTest, EditBoxMasksPasswordsAndLimitsLength) {
    EditBox* box = EditBox::create({200, 25}, nullptr);
    ASSERT_NE(box, nullptr);
    box->setPosition(240, 160);
    scene->addChild(box);
    box->setPlaceHolder("CODE");
    box->setMaxLength(4);
    box->setInputFlag(EditBoxInputFlag::Password);
    // The placeholder stays readable under the password flag, since only typed text is masked.
    EXPECT_EQ(box->getDisplayedText(), "CODE");
    std::vector<bool> keyboard;
    // The handler is static and refers to a local vector, so it is cleared at the end of the test,
    // before the vector goes away.
    EditBox::setKeyboardHandler([&](bool open) { keyboard.push_back(open); });
    box->insertText("x");  // not editing yet: ignored
    EXPECT_EQ(box->getText(), "");
    tap(1, {240, 160});
    ASSERT_TRUE(box->isEditing());
    box->insertText("\xc3\xa9t\xc3\xa9s");  // "étés": 4 characters, 6 bytes
    box->insertText("z");                   // over the limit
    // The limit counts characters. A limit of 4 bytes would have cut the second é in half, as é
    // takes two bytes in UTF-8.
    EXPECT_EQ(box->getText(), "\xc3\xa9t\xc3\xa9s");
    EXPECT_EQ(box->getDisplayedText(), "\u2022\u2022\u2022\u2022");
    EXPECT_EQ(box->getLabel()->getString(), box->getDisplayedText());
    box->deleteBackward();
    EXPECT_EQ(box->getText(), "\xc3\xa9t\xc3\xa9");
    box->pressReturn();
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(keyboard, (std::vector<bool>{true, false}));
    EditBox::setKeyboardHandler(nullptr);
}

}  // namespace

#include "engine/Image.h"
#include "engine/SdlRenderer.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

namespace {

TEST_F(WidgetsTest, ScrollViewClipsItsContentToTheView) {
    // One pixel per design point on the 480 by 320 screen, so only y has to be flipped to find a
    // pixel.
    auto renderer = SdlRenderer::createOffscreen(480, 320);
    ASSERT_TRUE(renderer);
    director->setRenderer(renderer.get());
    Image image;
    ASSERT_TRUE(image.initWithSize(8, 8));
    image.fillRect(0, 0, 8, 8, {255, 0, 0, 255});
    Sprite* big = Sprite::createWithTexture(Texture2D::createWithImage(image));
    ASSERT_NE(big, nullptr);
    big->setScale(100);  // 800 points: covers the whole screen
    big->setPosition(50, 50);
    ScrollView* view = ScrollView::create({100, 100});
    view->setPosition(100, 100);
    view->setContentSize({800, 800});
    view->addChild(big);
    scene->addChild(view);
    director->stepFrame(1.0 / 60);
    // Pixels count from the top left: design (150, 150) is pixel (150, 170).
    const Color4B inside = renderer->readPixel(150, 170);
    const Color4B outside = renderer->readPixel(300, 50);
    EXPECT_EQ(inside.r, 255);
    EXPECT_EQ(outside.r, 0);
    view->setClippingToBounds(false);
    director->stepFrame(1.0 / 60);
    // The pixel that was not red before turns red once clipping is off, which shows that the
    // sprite reached it all along and the clip alone kept it out.
    EXPECT_EQ(renderer->readPixel(300, 50).r, 255);
    // The renderer is local and dies before TearDown purges the director, so the director has to
    // let go of its pointer here.
    director->setRenderer(nullptr);
}

}  // namespace
