/*
 * Builds the custom room prompt on the shared prompt base and turns its widgets into one result.
 * showInputPrompt creates the object, lets initPrompt set up panel, callback and frame step, and
 * then has build() place the boxes, buttons and lock. The private_ flag links the two handlers:
 * onPassword flips it and moves the password box on or off the panel, and onButtonClicked reads it
 * to decide whether the password counts. A finished press goes through close(), which runs the
 * callback and may free the prompt.
 */
#include "account/CustomGamePrompt.h"

#include <utility>

#include "engine/Array.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/String.h"
#include "shell/AMessageBox.h"
#include "shell/SharedGlobals.h"
#include "shell/Sound.h"

namespace {

constexpr int kClickEffect = 13;

// Prefers a cached sprite frame and falls back to creating the sprite from the name itself, so
// callers must still check for null.
eng::Sprite* frameSprite(const char* name) {
    if (eng::SpriteFrameCache::sharedSpriteFrameCache()->hasSpriteFrame(name))
        return eng::Sprite::createWithSpriteFrameName(name);
    return eng::Sprite::create(name);
}

// A missing icon or an uncached frame leaves the display as it was; private_ holds the real state,
// not the icon.
void showIcon(eng::Sprite* icon, const char* name) {
    auto* cache = eng::SpriteFrameCache::sharedSpriteFrameCache();
    if (icon && cache->hasSpriteFrame(name)) icon->setDisplayFrame(cache->spriteFrameByName(name));
}

}  // namespace

CustomGamePrompt* CustomGamePrompt::showInputPrompt(Callback callback, eng::Ref* target) {
    CustomGamePrompt* prompt = eng::createObject<CustomGamePrompt>();
    if (!prompt ||
        !prompt->initPrompt("Create Room", "Please enter a room name:", target, std::move(callback)))
        return nullptr;
    // Must follow initPrompt: build() lays everything out around centre(), which initPrompt sets.
    prompt->build();
    return prompt;
}

void CustomGamePrompt::build() {
    nameBox_ =
        makeEditBox(eng::Size(250, 30), eng::Point(0, 25), kNameMaxLength, eng::EditBoxInputMode::SingleLine,
                    eng::EditBoxInputFlag::InitialCapsSentence, ">>ROOM NAME");
    if (nameBox_) addChild(nameBox_.get(), 1);
    // Masked: a room password is a secret. On the panel only while private.
    passwordBox_ =
        makeEditBox(eng::Size(150, 30), eng::Point(0, -25), kPasswordMaxLength,
                    eng::EditBoxInputMode::SingleLine, eng::EditBoxInputFlag::Password, ">>PASSWORD");
    if (passwordBox_) passwordBox_->setName("password");

    eng::Array* items = eng::Array::create();
    // The index serves as button tag, callback number and place in the row, so CANCEL comes before
    // CREATE.
    for (int index : {kCancel, kCreate})
        if (eng::MenuItemSprite* item = makeButton(index == kCancel ? "CANCEL" : "CREATE", index,
                                                   [this, index](eng::Ref*) { onButtonClicked(index); }))
            items->addObject(item);
    buttonMenu_ = addMenu(items, eng::Point(0, -90));

    eng::Sprite* face = frameSprite("b03_sq.png");
    // Name box and buttons are already in place here, so without a face the prompt still works and
    // just lacks the lock.
    if (!face) return;
    lockIcon_ = frameSprite("unlock.png");
    if (lockIcon_) {
        lockIcon_->setPosition(27, 21);
        face->addChild(lockIcon_);
    }
    eng::MenuItemSprite* lock =
        eng::MenuItemSprite::create(face, nullptr, this, &CustomGamePrompt::onPassword);
    if (!lock) return;
    lockButton_ = lock;
    lock->setName("private");
    eng::Menu* menu = eng::Menu::createWithItems({lock});
    menu->setPosition(centre() + eng::Point(160, 25));
    // The lock sits in a menu of its own, which lets it stand beside the name box, away from the
    // button row, with the edit boxes' touch priority.
    menu->setTouchPriority(kEditBoxPriority);
    addChild(menu, 2);
}

void CustomGamePrompt::onPassword(eng::Ref*) {
    if (isClosed()) return;
    // Flipped before the box is checked, so isPrivate() follows the press even when there is no
    // password box; the password is then handed back empty.
    private_ = !private_;
    if (sndEng) sndEng->playSound(kClickEffect);
    if (!passwordBox_) return;
    if (private_) {
        if (!passwordBox_->getParent()) addChild(passwordBox_.get(), 1);
        showIcon(lockIcon_, "lock.png");
    } else {
        // Removed without cleanup because the same box may return on the next press.
        passwordBox_->removeFromParentAndCleanup(false);
        showIcon(lockIcon_, "unlock.png");
    }
}

void CustomGamePrompt::onButtonClicked(int index) {
    if (isClosed()) return;
    // Both texts are copied out before close(), which can destroy the prompt and its boxes.
    const std::string name = nameBox_ ? nameBox_->getText() : "";
    const std::string password = private_ && passwordBox_ ? passwordBox_->getText() : "";
    // Blanks count as a name: nothing is trimmed.
    if (name.empty() && index != kCancel) {
        // A refused press leaves the prompt open with its texts and callback untouched, so the
        // player can type a name and press again.
        if (sndEng) sndEng->playSound(kClickEffect);
        eng::Array* ok = eng::Array::create();
        ok->addObject(eng::String::create("OK"));
        AMessageBox::showAlert(nullptr, "Name Required", "You must provide a room name!", ok, nullptr,
                               nullptr);
        return;
    }
    eng::Array* result = eng::Array::create();
    result->addObject(eng::String::create(name));
    result->addObject(eng::String::create(password));
    // Holds the array through the whole of close(), callback included.
    eng::RefPtr<eng::Array> keep(result);
    // CANCEL hands the texts over too: with "abc" typed in a public room the callback gets 0 and
    // ["abc", ""].
    close(index, result);
}
