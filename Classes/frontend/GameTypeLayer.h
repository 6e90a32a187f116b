#pragma once
// The game-type menu: what to play with others (survival co-op, deathmatch,
// custom rooms on the game servers), the friend lists and the leaderboards.
// CO-OP and DEATHMATCH set the mode and the player limit and lead to the
// connection menu; CUSTOM takes the custom-server route. The unread badge on
// FRIENDS shows the count at the time the menu is built.
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "shell/ScreenKit.h"

namespace eng {
class LabelAtlas;
class Sprite;
}  // namespace eng

class GameTypeLayer : public screenkit::NamedLayer {
  public:
    // A new scene holding a fresh GameTypeLayer.
    static eng::Scene* scene();
    static GameTypeLayer* create();
    bool init() override;

    const char* screenName() const override { return "game-type-menu"; }
    void keyBackClicked() override;

    void onCoOp(eng::Ref*);
    void onDM(eng::Ref*);
    void onCG(eng::Ref*);
    void onFL(eng::Ref*);
    void onLB(eng::Ref*);
    void onBack(eng::Ref*);
    void onPromotion(eng::Ref*);

    bool isLeaving() const { return leaving_; }
    const screenkit::FrontButton& getFriendsButton() const { return friends_; }
    eng::Sprite* getUnreadBadge() const { return badge_; }
    eng::LabelAtlas* getUnreadCount() const { return badgeCount_; }

  private:
    screenkit::FrontButton friends_;
    eng::Sprite* badge_ = nullptr;
    eng::LabelAtlas* badgeCount_ = nullptr;
    bool leaving_ = false;
};
