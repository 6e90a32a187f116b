#include "engine/Menu.h"

#include "engine/Director.h"
#include "engine/InputDispatcher.h"
#include "engine/MenuItem.h"
#include "engine/Touch.h"

namespace eng {

Menu* Menu::create() {
    return createObject<Menu>();
}

Menu* Menu::createWithItems(std::initializer_list<MenuItem*> items) {
    RefPtr<Array> array(Array::create());
    for (MenuItem* item : items) array->addObject(item);
    return createWithArray(array.get());
}

Menu* Menu::createWithArray(Array* items) {
    auto* menu = new Menu();
    if (!menu->initWithArray(items)) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

bool Menu::init() {
    return initWithArray(nullptr);
}

bool Menu::initWithArray(Array* items) {
    if (!Layer::init()) return false;
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(kDefaultTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    enabled_ = true;
    const Size win = Director::sharedDirector()->getWinSize();
    ignoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(win);
    setPosition(win.width / 2, win.height / 2);
    if (items) {
        int z = 0;
        for (Ref* ref : *items) {
            if (auto* item = dynamic_cast<MenuItem*>(ref)) addChild(item, z++);
        }
    }
    selectedItem_ = nullptr;
    state_ = MenuState::Waiting;
    return true;
}

void Menu::registerWithTouchDispatcher() {
    InputDispatcher::sharedInputDispatcher()->getTouchDispatcher()->addTargetedDelegate(
        this, getTouchPriority(), true);
}

bool Menu::isShownOnScreen() const {
    for (const Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

MenuItem* Menu::itemForTouch(Touch* touch) const {
    if (!children_) return nullptr;
    const Point location = touch->getLocation();
    // Topmost first: the last child draws above the others.
    for (size_t i = children_->count(); i-- > 0;) {
        auto* item = dynamic_cast<MenuItem*>(children_->objectAtIndex(i));
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        const Point local = item->convertToNodeSpace(location);
        const Size size = item->getContentSize();
        if (Rect(0, 0, size.width, size.height).containsPoint(local)) return item;
    }
    return nullptr;
}

bool Menu::ccTouchBegan(Touch* touch) {
    if (state_ != MenuState::Waiting || !enabled_ || !isShownOnScreen()) return false;
    selectedItem_ = itemForTouch(touch);
    if (!selectedItem_) return false;
    selectedItem_->selected();
    state_ = MenuState::TrackingTouch;
    return true;
}

void Menu::ccTouchMoved(Touch* touch) {
    if (state_ != MenuState::TrackingTouch) return;
    MenuItem* current = itemForTouch(touch);
    if (current == selectedItem_) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = current;
    if (selectedItem_) selectedItem_->selected();
}

void Menu::ccTouchEnded(Touch*) {
    if (state_ != MenuState::TrackingTouch) return;
    state_ = MenuState::Waiting;
    if (MenuItem* item = selectedItem_) {
        selectedItem_ = nullptr;
        item->unselected();
        item->activate();
    }
}

void Menu::ccTouchCancelled(Touch*) {
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = nullptr;
    state_ = MenuState::Waiting;
}

void Menu::removeChild(Node* child, bool cleanup) {
    if (child && child == selectedItem_) selectedItem_ = nullptr;
    Layer::removeChild(child, cleanup);
}

void Menu::onExit() {
    if (state_ == MenuState::TrackingTouch) {
        if (selectedItem_) selectedItem_->unselected();
        selectedItem_ = nullptr;
        state_ = MenuState::Waiting;
    }
    Layer::onExit();
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    if (!children_ || children_->empty()) return;
    float height = -padding;
    for (Ref* ref : *children_) {
        auto* child = static_cast<Node*>(ref);
        height += child->getContentSize().height * child->getScaleY() + padding;
    }
    float y = height / 2.0f;
    for (Ref* ref : *children_) {
        auto* child = static_cast<Node*>(ref);
        const float h = child->getContentSize().height * child->getScaleY();
        child->setPosition(0, y - h / 2.0f);
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    if (!children_ || children_->empty()) return;
    float width = -padding;
    for (Ref* ref : *children_) {
        auto* child = static_cast<Node*>(ref);
        width += child->getContentSize().width * child->getScaleX() + padding;
    }
    float x = -width / 2.0f;
    for (Ref* ref : *children_) {
        auto* child = static_cast<Node*>(ref);
        const float w = child->getContentSize().width * child->getScaleX();
        child->setPosition(x + w / 2.0f, 0);
        x += w + padding;
    }
}

}  // namespace eng
