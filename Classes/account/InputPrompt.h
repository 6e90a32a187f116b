#pragma once
// What the modal prompts share: a dimmed backdrop, a panel with a title and a
// message, buttons and edit boxes above it, every other touch claimed, and a
// result handed back once, when a button closes it. A prompt is never added
// to a scene by its opener: each frame it moves itself onto the running
// scene, on top, so it survives scene changes. Alerts lie above it.
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/EditBox.h"
#include "engine/LabelTTF.h"
#include "engine/Layer.h"
#include "engine/Ref.h"
#include "shell/DialogFrame.h"

namespace eng {
class Array;
class LabelTTF;
class Menu;
class MenuItemSprite;
}  // namespace eng

class InputPrompt : public eng::Layer, public eng::EditBoxDelegate {
  public:
    // The opener's callback: the pressed button's index first, then the result.
    using Callback = std::function<void(int button, eng::Ref* result)>;

    static constexpr int kPromptPriority = -1000;
    static constexpr int kEditBoxPriority = -1010;
    static constexpr int kClaimPriority = -999;

    // A member function of the target as the callback; the target is kept
    // alive while the prompt is open.
    template <class T>
    static Callback bind(T* target, void (T::*method)(int, eng::Ref*)) {
        if (!target || !method) return nullptr;
        return [target, method](int button, eng::Ref* result) { (target->*method)(button, result); };
    }

    // Button captions (of a prompt or an alert) as an engine array.
    static eng::Array* captionsOf(std::initializer_list<const char*> captions);

    ~InputPrompt() override;

    bool ccTouchBegan(eng::Touch* touch) override;
    // Leaving a replaced scene withdraws only the touches: the frame step goes on.
    void cleanup() override {}
    void onExit() override;

    void updateStep(float dt);
    void attachToScene();
    // Closes without handing anything back.
    void dismiss();
    // Closes every open prompt without results (the program is ending).
    static void dismissAll();
    bool isClosed() const { return closed_; }

    eng::LabelTTF* getTitleLabel() const { return titleLabel_.get(); }
    eng::LabelTTF* getMessageLabel() const { return messageLabel_.get(); }
    // The row of buttons 90 below the centre.
    eng::Menu* getButtonMenu() const { return buttonMenu_; }

  protected:
    // Backdrop, panel, title and message; takes touches and starts the frame step.
    bool initPrompt(const std::string& title, const std::string& message, eng::Ref* target, Callback callback,
                    const eng::Size& panelSize = dialogframe::kPanelSize);
    // A dialog button: the caption on a nine-slice face 25 wider and 20 taller.
    eng::MenuItemSprite* makeButton(const std::string& caption, int tag,
                                    std::function<void(eng::Ref*)> onPress);
    // A menu of the prompt's priority at an offset from the centre.
    eng::Menu* addMenu(eng::Array* items, const eng::Point& offset);
    // An edit box on "streak_new.png" at an offset from the centre.
    eng::EditBox* makeEditBox(const eng::Size& size, const eng::Point& offset, int maxLength,
                              eng::EditBoxInputMode mode, eng::EditBoxInputFlag flag,
                              const std::string& placeholder);
    // One button per caption in a row 90 below the centre; each closes the
    // prompt and hands back its index and the line box's text.
    void addCaptionButtons(eng::Array* captions, eng::EditBox* line);
    // Hands the result back once, then lets go of the target and closes
    // (with the button sound unless told otherwise).
    void close(int button, eng::Ref* result, bool withSound = true);
    const eng::Point& centre() const { return centre_; }

    eng::Menu* buttonMenu_ = nullptr;

  private:
    void onCaptionPressed(int index);

    eng::RefPtr<eng::LabelTTF> titleLabel_;
    eng::RefPtr<eng::LabelTTF> messageLabel_;
    eng::RefPtr<eng::Ref> target_;
    Callback callback_;
    // The prompt keeps itself alive while it is open; close() lets go last.
    eng::RefPtr<InputPrompt> openHold_;
    eng::EditBox* line_ = nullptr;
    eng::Point centre_;
    bool closed_ = false;
};
