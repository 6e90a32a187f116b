#pragma once
// The control placement editor: the match's touch controls on an empty play
// screen, dragged with a finger (snapped to 4 points on release) and scaled
// with "+" and "-" between 0.4 and 1.5. DONE copies the result into the
// shared layout, stores it and settles how it relates to the layout kept in
// the player's profile.
#include <array>
#include <string>

#include "engine/LabelAtlas.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "shell/ScreenKit.h"

class ControlsPlacementLayer : public screenkit::NamedLayer {
  public:
    const char* screenName() const override { return "placement"; }
    // In the order a beginning touch tries them.
    enum Control { kGrenade, kMelee, kZoom, kReload, kMovePad, kAimPad, kPickUp, kControlCount };
    static constexpr int kPickUpTag = 1;
    static constexpr float kMinScale = 0.4f;
    static constexpr float kMaxScale = 1.5f;
    static constexpr int kSnap = 4;
    static constexpr long kNoTouch = -1;

    static eng::Scene* scene();
    static ControlsPlacementLayer* create();
    bool init() override;

    void onPlus(eng::Ref*);
    void onMinus(eng::Ref*);
    void onDefault(eng::Ref*);
    void onDone(eng::Ref*);
    void messageBoxHandler(int button);

    void ccTouchesBegan(const std::vector<eng::Touch*>& touches) override;
    void ccTouchesMoved(const std::vector<eng::Touch*>& touches) override;
    void ccTouchesEnded(const std::vector<eng::Touch*>& touches) override;
    void ccTouchesCancelled(const std::vector<eng::Touch*>& touches) override;
    void touchBeganHandler(const eng::Point& at, long id);
    void touchMoveHandler(const eng::Point& at, long id);
    void touchEndHandler(const eng::Point& at, long id);
    void cancelTouches();
    bool selectItem(eng::Sprite* control, const eng::Point& at, long id);
    void deSelectItem();

    // A coordinate on the 4-point grid, truncated toward zero.
    static float snap(float coordinate);
    // One "+" or "-" step from a scale, kept within 0.4 and 1.5.
    static float scaleStep(float scale, bool up);

    eng::Sprite* getControl(Control which) const { return controls_[which]; }
    eng::Sprite* getSelected() const { return selected_; }
    eng::MenuItemSprite* getPlusButton() const { return plus_.item; }
    eng::MenuItemSprite* getMinusButton() const { return minus_.item; }
    bool isLeaving() const { return leaving_; }

  private:
    void placeControls(bool defaults);
    void setScaleButtons(bool on);
    void leave();

    std::array<eng::Sprite*, kControlCount> controls_{};
    screenkit::FrontButton plus_, minus_;
    eng::LabelAtlas* plusCaption_ = nullptr;
    eng::LabelAtlas* minusCaption_ = nullptr;
    eng::Sprite* selected_ = nullptr;
    long holdingTouch_ = kNoTouch;
    eng::Point grabOffset_;
    bool moved_ = false;
    std::string layoutAtEntry_;
    bool leaving_ = false;
};
