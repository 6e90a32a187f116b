/*
 * Builds a modal alert and keeps it on the running scene until it closes. showAlert() gives the
 * box a touch priority ahead of the older ones, lists it and lets it hold itself; its scheduled
 * step then moves it into whichever scene is running. A button press or, without buttons, a tap
 * calls the handler first and then close(), which undoes the listing, the hold and the count.
 */
#include "shell/AMessageBox.h"

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/Scale9Sprite.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/String.h"
#include "shell/DialogFrame.h"
#include "shell/SharedGlobals.h"
#include "shell/Sound.h"

namespace {

constexpr const char* kFont = "Arial-BoldMT";
constexpr int kClickEffect = 13;
constexpr int kTopZ = INT_MAX;

using dialogframe::nineSliceNamed;

// The boxes open now; each keeps itself alive until it closes.
std::vector<AMessageBox*>& openBoxes() {
    // Plain pointers that own nothing: openHold keeps a box alive, and close() erases its entry
    // before that hold goes.
    static std::vector<AMessageBox*> boxes;
    return boxes;
}

}  // namespace

int AMessageBox::openBoxCount = 0;
int AMessageBox::boxPriorityBase = AMessageBox::kInitialPriorityBase;

AMessageBox* AMessageBox::showAlert(Handler handler, const std::string& title, const std::string& message,
                                    eng::Array* buttonTitles, eng::Ref* object, eng::Ref* object2) {
    openBoxCount += 1;
    // Lower values take touches first. The first box gets -10010 and the second -10020, so a newer
    // box comes before the older ones.
    boxPriorityBase -= 10;
    AMessageBox* box = eng::createObject<AMessageBox>();
    if (!box) return nullptr;
    box->setup(std::move(handler), title, message, buttonTitles, object, object2);
    // A reference from the box to itself, which close() must break or the box is never freed.
    box->openHold = box;
    openBoxes().push_back(box);
    return box;
}

void AMessageBox::dismissAll() {
    // A copy, because close() erases from the list during the loop.
    const std::vector<AMessageBox*> open = openBoxes();
    for (AMessageBox* box : open) box->close(false);
}

AMessageBox::~AMessageBox() = default;

bool AMessageBox::init() {
    if (!eng::Layer::init()) return false;
    titleLabel.reset();
    messageLabel.reset();
    buttonMenu.reset();
    handler = nullptr;
    userObject.reset();
    userObject2.reset();
    return true;
}

void AMessageBox::setup(Handler onButton, const std::string& title, const std::string& message,
                        eng::Array* buttonTitles, eng::Ref* object, eng::Ref* object2) {
    touchPriority = boxPriorityBase;
    setTouchMode(eng::TouchMode::OneByOne);
    setSwallowsTouches(true);
    // One behind the menu's priority: with the menu at -10010 the layer has -10009, so buttons get
    // a touch before the layer swallows it.
    setTouchPriority(touchPriority + 1);
    setTouchEnabled(true);
    handler = std::move(onButton);
    userObject = object;
    userObject2 = object2;

    const eng::Size window = eng::Director::sharedDirector()->getWinSize();
    const eng::Point center(window.width / 2, window.height / 2);
    dialogframe::addBackdrop(this, center, window, "alert");

    titleLabel = eng::LabelTTF::create(title, kFont, 26);
    if (titleLabel) {
        titleLabel->setPosition(center + eng::Point(0, 95));
        addChild(titleLabel.get());
    }
    messageLabel = eng::LabelTTF::create(message, kFont, 18, eng::Size(350, 150), eng::TextHAlignment::Center,
                                         eng::TextVAlignment::Center);
    if (messageLabel) {
        messageLabel->setPosition(center);
        addChild(messageLabel.get());
    }
    addButtons(buttonTitles, center);

    schedule(&AMessageBox::updateStep);
    // Runs before the box is in any scene, so that it can attach itself.
    resumeSchedulerAndActions();
}

void AMessageBox::addButtons(eng::Array* buttonTitles, const eng::Point& center) {
    eng::Array* items = eng::Array::create();
    // Null titles count as none; the menu is then empty and a tap closes the box.
    const size_t count = buttonTitles ? buttonTitles->count() : 0;
    for (size_t i = 0; i < count; ++i) {
        const auto* text = buttonTitles->objectAt<eng::String>(i);
        eng::LabelTTF* label = eng::LabelTTF::create(text ? text->getString() : "", kFont, 20);
        if (!label) continue;
        const eng::Size labelSize = label->getContentSize();
        const eng::Size buttonSize(labelSize.width + 25, labelSize.height + 20);
        eng::Node* face = nineSliceNamed("b03_square.png");
        if (auto* slices = dynamic_cast<eng::Scale9Sprite*>(face)) {
            slices->setPreferredSize(buttonSize);
        } else {
            // Without a nine-slice panel, a plain node of the same size still gives the button its
            // area.
            face = eng::Node::create();
            face->setContentSize(buttonSize);
        }
        label->setPosition(buttonSize.width / 2, buttonSize.height / 2);
        face->addChild(label);
        eng::MenuItemSprite* item =
            eng::MenuItemSprite::create(face, nullptr, this, &AMessageBox::onButtonClicked);
        if (!item) continue;
        // The tag is the title's index, so a skipped title does not shift the later ones: if 1
        // gets no label, the third button still reports 2.
        item->setTag(static_cast<int>(i));
        items->addObject(item);
    }
    buttonMenu = eng::Menu::createWithArray(items);
    if (!buttonMenu) return;
    buttonMenu->alignItemsHorizontallyWithPadding(30);
    buttonMenu->setPosition(center + eng::Point(0, -90));
    buttonMenu->setTouchPriority(touchPriority);
    addChild(buttonMenu.get());
}

void AMessageBox::onExit() {
    eng::Layer::onExit();
    // The schedule must keep running outside a scene, or updateStep() could not attach the box to
    // the next one.
    if (!dismissed) resumeSchedulerAndActions();
}

bool AMessageBox::ccTouchBegan(eng::Touch*) {
    return true;
}

void AMessageBox::ccTouchEnded(eng::Touch*) {
    if (dismissed || (buttonMenu && buttonMenu->getChildrenCount() > 0)) return;
    if (handler) handler(kButtonlessClose, userObject.get(), userObject2.get());
    dismiss();
}

void AMessageBox::updateStep(float) {
    attachToScene();
}

void AMessageBox::attachToScene() {
    eng::Scene* scene = eng::Director::sharedDirector()->getRunningScene();
    if (!scene || getParent() == scene) return;
    eng::RefPtr<AMessageBox> keep(this);
    if (getParent()) removeFromParentAndCleanup(false);
    scene->addChild(this, kTopZ);
    if (buttonMenu) buttonMenu->setTouchPriority(touchPriority);
}

void AMessageBox::onButtonClicked(eng::Ref* item) {
    if (dismissed) return;
    // The handler may close the box and drop the last hold on it (a lobby that
    // leaves dismisses its alerts): the box lives until this press is done.
    const eng::RefPtr<AMessageBox> keep(this);
    const auto* node = dynamic_cast<eng::Node*>(item);
    // Called before dismiss(), which releases both user objects. If the handler has closed the box
    // already, dismiss() returns at once, without the click.
    if (handler) handler(node ? node->getTag() : 0, userObject.get(), userObject2.get());
    dismiss();
}

void AMessageBox::dismiss() {
    close(true);
}

void AMessageBox::close(bool withSound) {
    if (dismissed) return;
    dismissed = true;
    std::erase(openBoxes(), this);
    // The hold moves to a local, so the box lives until this function returns; a plain reset here
    // could free it while its members are still in use.
    const eng::RefPtr<AMessageBox> last = std::move(openHold);
    userObject.reset();
    userObject2.reset();
    unscheduleAllSelectors();
    if (withSound && sndEng) sndEng->playSound(kClickEffect);
    removeFromParentAndCleanup(true);
    openBoxCount = std::max(0, openBoxCount - 1);
    // The base goes back when the last box closes. Restoring it earlier could give a new box a
    // priority no better than an open one's.
    if (openBoxCount == 0) boxPriorityBase = kInitialPriorityBase;
}
