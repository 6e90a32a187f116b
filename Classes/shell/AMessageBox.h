#pragma once
// The program's modal alert: a dimmed backdrop, a panel with a title, a
// message and a row of buttons. It attaches itself to whatever scene runs and
// stays on top, also across scene changes, until a button is pressed; the
// newest box lies above the others and takes touches first. A box without
// buttons is closed by a tap (the handler then hears index -1), so it cannot
// lock the screen.
#include <functional>
#include <string>

#include "engine/Array.h"
#include "engine/Layer.h"
#include "engine/Ref.h"

namespace eng {
class LabelTTF;
class Menu;
class Touch;
}  // namespace eng

class AMessageBox : public eng::Layer {
  public:
    using Handler = std::function<void(int button, eng::Ref* userObject, eng::Ref* userObject2)>;
    static constexpr int kButtonlessClose = -1;
    static constexpr int kInitialPriorityBase = -10000;

    static AMessageBox* showAlert(Handler handler, const std::string& title, const std::string& message,
                                  eng::Array* buttonTitles, eng::Ref* userObject, eng::Ref* userObject2);
    static int getOpenBoxCount() { return openBoxCount; }
    static int getBoxPriorityBase() { return boxPriorityBase; }
    // Closes every open box without its handler or sound (the program is ending).
    static void dismissAll();

    AMessageBox() = default;
    ~AMessageBox() override;
    bool init() override;

    bool ccTouchBegan(eng::Touch* touch) override;
    void ccTouchEnded(eng::Touch* touch) override;
    // Removing the box from a scene, or the scene ending, must not stop its schedule.
    void cleanup() override {}
    void onExit() override;

    void updateStep(float dt);
    void attachToScene();
    void onButtonClicked(eng::Ref* item);
    void dismiss();

    eng::LabelTTF* getTitleLabel() const { return titleLabel.get(); }
    eng::LabelTTF* getMessageLabel() const { return messageLabel.get(); }
    eng::Menu* getButtonMenu() const { return buttonMenu.get(); }
    int getTouchPriority() const { return touchPriority; }
    bool isDismissed() const { return dismissed; }

  private:
    void setup(Handler handler, const std::string& title, const std::string& message,
               eng::Array* buttonTitles, eng::Ref* object, eng::Ref* object2);
    void addButtons(eng::Array* buttonTitles, const eng::Point& center);
    void close(bool withSound);

    static int openBoxCount;
    static int boxPriorityBase;

    eng::RefPtr<eng::LabelTTF> titleLabel;
    eng::RefPtr<eng::LabelTTF> messageLabel;
    eng::RefPtr<eng::Menu> buttonMenu;
    Handler handler;
    eng::RefPtr<eng::Ref> userObject;
    eng::RefPtr<eng::Ref> userObject2;
    // The box keeps itself alive while it is open; dismiss() lets go last.
    eng::RefPtr<AMessageBox> openHold;
    int touchPriority = 0;
    bool dismissed = false;
};
