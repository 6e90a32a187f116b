/*
 * Checks how alert boxes are laid out, stacked, pressed and released, and how an AMenu inside a
 * table shares a touch with it. A box made by showAlert() joins the running scene in a later
 * frame, so the tests step before they tap. A tap goes through the input simulator to the point
 * found by buttonCentre(), and the box's handler, usually recorder(), notes what it was told. The
 * number of open boxes and the base of their touch priorities are shared by all boxes, so what one
 * box leaves open affects the next.
 */
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "engine/InputSimulator.h"
#include "engine/LabelTTF.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/MenuItemSprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TableView.h"
#include "shell/AMenu.h"
#include "shell/AMessageBox.h"
#include "shell/app/AppDelegate.h"

namespace {

class AlertTest : public ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        AppDelegate::loadTextures();
    }

    // Where a button of a box sits on the screen.
    static eng::Point buttonCentre(AMessageBox* box, int index) {
        // A button's tag is its index in the list given to showAlert(), and the index must be that
        // of an existing button. Its rectangle is in the menu's coordinates, so the menu converts
        // the centre to the screen.
        auto* item = dynamic_cast<eng::MenuItem*>(box->getButtonMenu()->getChildByTag(index));
        const eng::Rect r = item->rect();
        return box->getButtonMenu()->convertToWorldSpace(eng::Point(r.getMidX(), r.getMidY()));
    }

    // The two user objects are kept as bare pointers, so recording a press doesn't change the
    // reference counts that the tests compare.
    struct Press {
        int button;
        eng::Ref* first;
        eng::Ref* second;
    };
    std::vector<Press> presses;
    AMessageBox::Handler recorder() {
        return [this](int b, eng::Ref* o1, eng::Ref* o2) { presses.push_back({b, o1, o2}); };
    }
};

TEST_F(AlertTest, LaysOutTitleMessageAndButtons) {
    runEmptyScene();
    AMessageBox* box =
        AMessageBox::showAlert(recorder(), "Title", "Message", buttons({"NO", "YES"}), nullptr, nullptr);
    EXPECT_EQ(box->getTitleLabel()->getString(), "Title");
    EXPECT_EQ(box->getTitleLabel()->getFontName(), "Arial-BoldMT");
    EXPECT_EQ(box->getTitleLabel()->getPosition(), eng::Point(240, 255));
    EXPECT_EQ(box->getMessageLabel()->getDimensions(), eng::Size(350, 150));
    EXPECT_EQ(box->getButtonMenu()->getChildrenCount(), 2u);
    EXPECT_EQ(box->getButtonMenu()->getPosition(), eng::Point(240, 70));
    EXPECT_LT(buttonCentre(box, 0).x, buttonCentre(box, 1).x);
    // The box is complete as soon as showAlert() returns, but it has no parent until a frame has
    // run.
    EXPECT_EQ(box->getParent(), nullptr);
    step();
    EXPECT_EQ(box->getParent(), eng::Director::sharedDirector()->getRunningScene());
    // The highest possible order keeps the box above whatever else the scene holds.
    EXPECT_EQ(box->getZOrder(), INT_MAX);
}

TEST_F(AlertTest, StacksWithFallingPrioritiesAndResetsWhenAllClosed) {
    runEmptyScene();
    AMessageBox* first = AMessageBox::showAlert(recorder(), "A", "a", buttons({"OK"}), nullptr, nullptr);
    AMessageBox* second = AMessageBox::showAlert(recorder(), "B", "b", buttons({"OK"}), nullptr, nullptr);
    // Each box opened takes 10 off the base of -10000, giving -10010 and then -10020. The lower
    // number is offered a touch first, so the newest box wins.
    EXPECT_EQ(first->getTouchPriority(), -10010);
    EXPECT_EQ(second->getTouchPriority(), -10020);
    EXPECT_EQ(AMessageBox::getOpenBoxCount(), 2);
    step();

    // The newest box takes the tap, even where the older one has its button.
    eng::InputSimulator input;
    input.tap(buttonCentre(second, 0));
    ASSERT_EQ(presses.size(), 1u);
    // One tap closes one box: the older box must neither receive the same tap nor close along with
    // the newer one.
    EXPECT_EQ(openAlerts(), std::vector<AMessageBox*>{first});
    input.tap(buttonCentre(first, 0));
    EXPECT_EQ(presses.size(), 2u);
    EXPECT_EQ(AMessageBox::getOpenBoxCount(), 0);
    // Closing the last box puts the base back, so the next one gets -10010 again instead of
    // -10030.
    EXPECT_EQ(AMessageBox::getBoxPriorityBase(), -10000);

    AMessageBox* next = AMessageBox::showAlert(nullptr, "C", "c", buttons({"OK"}), nullptr, nullptr);
    EXPECT_EQ(next->getTouchPriority(), -10010);
    next->dismiss();
}

TEST_F(AlertTest, ButtonsReportTheirIndexAndTheUserObjects) {
    runEmptyScene();
    eng::RefPtr<eng::Node> object2(eng::Node::create());
    // Drops the pool's hold on the node, so that the count read next doesn't fall later for a
    // reason unrelated to the box.
    eng::AutoreleasePool::sharedPool()->clear();
    const unsigned before = object2->getReferenceCount();
    AMessageBox* box =
        AMessageBox::showAlert(recorder(), "T", "M", buttons({"ZERO", "ONE"}), nullptr, object2.get());
    // The box holds its user object while open, and lets go of it once the press has been
    // reported.
    EXPECT_EQ(object2->getReferenceCount(), before + 1);
    step();
    eng::InputSimulator().tap(buttonCentre(box, 1));
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(presses[0].button, 1);
    EXPECT_EQ(presses[0].first, nullptr);
    EXPECT_EQ(presses[0].second, object2.get());
    EXPECT_EQ(object2->getReferenceCount(), before);
    EXPECT_TRUE(openAlerts().empty());
}

TEST_F(AlertTest, AHandlerThatClosesTheBoxAndLetsGoOfItLeavesThePressWhole) {
    // As a lobby does when the answer leads out of it: its own hold on the box goes.
    runEmptyScene();
    eng::RefPtr<AMessageBox> holder;
    int answers = 0;
    // The handler captures holder by reference, so it sees the box even though holder is assigned
    // after the handler is made.
    holder = AMessageBox::showAlert(
        [&](int, eng::Ref*, eng::Ref*) {
            ++answers;
            // This ends the box's hold on itself and the next line ends the test's, all while the
            // box is still in the middle of its press. The press has to keep the box alive until
            // the handler returns.
            holder->dismiss();
            holder.reset();
        },
        "T", "M", buttons({"OK"}), nullptr, nullptr);
    step();
    // Without this the pool could keep the box alive and hide a release that comes too early.
    eng::AutoreleasePool::sharedPool()->clear();
    eng::InputSimulator().tap(buttonCentre(holder.get(), 0));
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(holder);
    EXPECT_EQ(AMessageBox::getOpenBoxCount(), 0);
}

TEST_F(AlertTest, ClosingEveryBoxAtTheEndCallsNoHandlerAndLetsEachGo) {
    // A box keeps itself alive while open: one still open as the program ends must not outlive it.
    runEmptyScene();
    eng::RefPtr<AMessageBox> first(
        AMessageBox::showAlert(recorder(), "A", "a", buttons({"OK"}), nullptr, nullptr));
    AMessageBox::showAlert(recorder(), "B", "b", buttons({"OK"}), nullptr, nullptr);
    eng::AutoreleasePool::sharedPool()->clear();
    // Taken while the box is open, to show below that closing gives up at least one hold.
    const unsigned held = first->getReferenceCount();
    AMessageBox::dismissAll();
    EXPECT_TRUE(presses.empty());
    EXPECT_TRUE(openAlerts().empty());
    EXPECT_EQ(AMessageBox::getOpenBoxCount(), 0);
    EXPECT_TRUE(first->isDismissed());
    // The open hold and the scene's are gone; ours is the last.
    EXPECT_LT(first->getReferenceCount(), held);
    EXPECT_EQ(first->getReferenceCount(), 1u);
    // Closing all boxes when none is open must do nothing.
    AMessageBox::dismissAll();
}

TEST_F(AlertTest, TouchesBelowABoxAreSwallowedAndANullHandlerJustCloses) {
    runEmptyScene();
    int belowPressed = 0;
    eng::Menu* below = eng::Menu::create();
    // This button fills the 480 x 320 window, so a tap at (20, 300) lands on it although it is far
    // from the box's own button. The same tap counts once the box has closed, which shows that the
    // first was swallowed and didn't simply miss.
    auto* item = eng::MenuItem::create([&belowPressed](eng::Ref*) { ++belowPressed; });
    item->setContentSize(eng::Size(480, 320));
    below->addChild(item);
    below->setPosition(240, 160);
    eng::Director::sharedDirector()->getRunningScene()->addChild(below);

    AMessageBox* box = AMessageBox::showAlert(nullptr, "T", "M", buttons({"OK"}), nullptr, nullptr);
    step();
    eng::InputSimulator input;
    input.tap(eng::Point(20, 300));
    EXPECT_EQ(belowPressed, 0);
    input.tap(buttonCentre(box, 0));
    EXPECT_TRUE(openAlerts().empty());
    input.tap(eng::Point(20, 300));
    EXPECT_EQ(belowPressed, 1);
}

TEST_F(AlertTest, FollowsSceneChangesAndWaitsForAScene) {
    // No scene is running yet. The box counts as open but stays without a parent until a scene
    // starts.
    AMessageBox* box = AMessageBox::showAlert(recorder(), "T", "M", buttons({"OK"}), nullptr, nullptr);
    step();
    EXPECT_EQ(box->getParent(), nullptr);
    runEmptyScene();
    step();
    EXPECT_EQ(box->getParent(), eng::Director::sharedDirector()->getRunningScene());

    eng::Scene* next = eng::Scene::create();
    // A child at order 100 shows that the box still comes last in the new scene, after children
    // with a raised order.
    next->addChild(eng::Node::create(), 100);
    eng::Director::sharedDirector()->replaceScene(next);
    step();
    step();
    EXPECT_EQ(box->getParent(), next);
    EXPECT_EQ(next->getChildren()->lastObject(), box);
    box->dismiss();
}

TEST_F(AlertTest, ABoxWithoutButtonsClosesOnATap) {
    runEmptyScene();
    AMessageBox::showAlert(recorder(), "T", "M", buttons({}), nullptr, nullptr);
    step();
    eng::InputSimulator().tap(eng::Point(100, 100));
    ASSERT_EQ(presses.size(), 1u);
    // A value of its own lets a handler tell this close from a press of button 0.
    EXPECT_EQ(presses[0].button, AMessageBox::kButtonlessClose);
    EXPECT_TRUE(openAlerts().empty());
}

TEST_F(AlertTest, AHandlerMayOpenTheNextBox) {
    runEmptyScene();
    AMessageBox* second = nullptr;
    AMessageBox* first = AMessageBox::showAlert(
        [&second, this](int, eng::Ref*, eng::Ref*) {
            // The first box still counts as open while its handler runs, so this one gets -10020
            // and not -10010. Closing the first must then leave the second open.
            second = AMessageBox::showAlert(recorder(), "2", "2", buttons({"OK"}), nullptr, nullptr);
        },
        "1", "1", buttons({"OK"}), nullptr, nullptr);
    step();
    eng::InputSimulator().tap(buttonCentre(first, 0));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getTouchPriority(), -10020);
    step();
    EXPECT_EQ(openAlerts(), std::vector<AMessageBox*>{second});
}

// Rows with one AMenu button each; every press is counted with its row.
class HighlightOnlyTable : public eng::TableViewDataSource {
  public:
    // 20 rows of 40 points make 800 points in a table 200 high, so there is room to scroll.
    eng::Size cellSizeForTable(eng::TableView*) override { return {200, 40}; }
    unsigned int numberOfCellsInTableView(eng::TableView*) override { return 20; }
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned int idx) override {
        eng::TableViewCell* cell = table->dequeueCell();
        // A reused cell already has its menu and button. Adding them again would put two buttons
        // in one row.
        if (!cell) {
            cell = eng::TableViewCell::create();
            AMenu* menu = AMenu::create();
            // The handler asks the cell for its row when pressed. The idx of this call would be
            // wrong as soon as the cell is reused for another row.
            auto* item =
                eng::MenuItem::create([this, cell](eng::Ref*) { pressedRows.push_back(cell->getIdx()); });
            item->setContentSize(eng::Size(200, 40));
            item->setPosition(100, 20);
            menu->addChild(item);
            menu->setPosition(0, 0);
            cell->addChild(menu);
            // One entry for each cell built, not for each row. The pointers are bare, so they hold
            // good as long as the cells do.
            menus.push_back(menu);
        }
        // Set for new and reused cells alike, as the button's handler depends on it.
        cell->setIdx(idx);
        return cell;
    }
    std::vector<AMenu*> menus;
    std::vector<unsigned int> pressedRows;
};

TEST_F(AlertTest, AMenuHighlightsWithoutTakingTheTouchFromTheTable) {
    runEmptyScene();
    HighlightOnlyTable source;
    eng::TableView* table = eng::TableView::create(&source, eng::Size(200, 200));
    table->setDirection(eng::ScrollViewDirection::Vertical);
    eng::Director::sharedDirector()->getRunningScene()->addChild(table);
    table->reloadData();
    step();
    const eng::Point before = table->getContentOffset();
    eng::InputSimulator input;
    input.touchDown(1, eng::Point(100, 100));
    bool highlighted = false;
    // Which row lies under the finger doesn't matter here, just that some menu shows its item as
    // selected.
    for (AMenu* menu : source.menus)
        if (menu->getSelectedItem() && menu->getSelectedItem()->isSelected()) highlighted = true;
    EXPECT_TRUE(highlighted);
    // Seven moves take the finger from y 100 to y 160, and the first doesn't change its position.
    // The table must follow the 60 points although a menu reacted to the same touch.
    for (int y = 100; y <= 160; y += 10) input.touchMove(1, eng::Point(100, static_cast<float>(y)));
    input.touchUp(1, eng::Point(100, 160));
    EXPECT_NE(table->getContentOffset().y, before.y);
}

TEST_F(AlertTest, AMenuActivatesItsItemWhenTheTouchGoesDownAndTheTableStillScrolls) {
    runEmptyScene();
    HighlightOnlyTable source;
    eng::TableView* table = eng::TableView::create(&source, eng::Size(200, 200));
    table->setDirection(eng::ScrollViewDirection::Vertical);
    eng::Director::sharedDirector()->getRunningScene()->addChild(table);
    table->reloadData();
    step();
    const eng::Point before = table->getContentOffset();
    eng::InputSimulator input;
    input.touchDown(1, eng::Point(100, 100));
    ASSERT_EQ(source.pressedRows.size(), 1u);  // at once, before the touch ends
    // The press has already been counted, and the same touch must still be able to drag the table.
    for (int y = 100; y <= 160; y += 10) input.touchMove(1, eng::Point(100, static_cast<float>(y)));
    input.touchUp(1, eng::Point(100, 160));
    EXPECT_EQ(source.pressedRows.size(), 1u);  // the end of the touch presses nothing more
    EXPECT_NE(table->getContentOffset().y, before.y);
}

TEST_F(AlertTest, AMenuIgnoresTouchesWhileHiddenDisabledOrBesideItsItems) {
    runEmptyScene();
    int presses = 0;
    eng::Node* holder = eng::Node::create();
    AMenu* menu = AMenu::create();
    auto* item = eng::MenuItem::create([&presses](eng::Ref*) { ++presses; });
    item->setContentSize(eng::Size(100, 40));
    item->setPosition(50, 20);
    menu->addChild(item);
    menu->setPosition(0, 0);
    holder->addChild(menu);
    eng::Director::sharedDirector()->getRunningScene()->addChild(holder);
    step();
    // The item is 100 x 40 around (50, 20), so it reaches from x 0 to 100, and x 300 is well
    // outside it.
    const eng::Point onItem(50, 20), beside(300, 20);
    eng::InputSimulator input;
    // pressesAfter is the running total, not the presses of that row: it stays at 1 through the
    // three rows that must be ignored and reaches 2 in the last. That last row also shows that the
    // menu works again once it is visible and enabled.
    const struct {
        const char* name;
        bool holderVisible, menuEnabled;
        eng::Point at;
        int pressesAfter;
    } cases[] = {
        {"on the item", true, true, onItem, 1},       {"beside the items", true, true, beside, 1},
        {"hidden ancestor", false, true, onItem, 1},  {"disabled", true, false, onItem, 1},
        {"on the item again", true, true, onItem, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The parent is hidden, not the menu, so the menu has to take its ancestors into account.
        holder->setVisible(c.holderVisible);
        menu->setEnabled(c.menuEnabled);
        input.tap(c.at);
        EXPECT_EQ(presses, c.pressesAfter);
    }
}

}  // namespace
