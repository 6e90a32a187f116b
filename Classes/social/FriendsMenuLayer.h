#pragma once
// The friend-lists hub: APPROVED, PENDING and HISTORY lead to the lists with
// their counts under them, MESSAGES to the inbox with an unread badge, BACK to
// the game-type menu. The approved and pending counts follow each successful
// friends request; the history count and the badge show what was held when
// the hub was built.
#include <string>

#include "shell/ScreenKit.h"

namespace eng {
class LabelAtlas;
class Scene;
class Sprite;
}  // namespace eng

class FriendsMenuLayer : public screenkit::NamedLayer {
  public:
    enum Button { kApproved = 0, kPending = 1, kHistory = 2, kMessages = 3 };

    static eng::Scene* scene();
    static FriendsMenuLayer* create();
    ~FriendsMenuLayer() override;
    bool init() override;
    const char* screenName() const override { return "friends"; }

    void updateLabels();
    void onFriendListComplete(eng::Ref* success);
    void onButton(int button);
    void onBack();

    eng::LabelAtlas* getCountLabel(int button) const { return counts_[button].label; }
    eng::Sprite* getBadge() const { return badge_; }
    eng::LabelAtlas* getBadgeLabel() const { return badgeLabel_; }
    const screenkit::FrontButton& getButton(int button) const { return buttons_[button]; }
    const screenkit::FrontButton& getBackButton() const { return back_; }
    bool isLeaving() const { return leaving_; }

    // The badge text of an unread count: the digit, "!" above 9, "" for none.
    static std::string badgeText(int unread);

  private:
    struct Count {
        eng::LabelAtlas* label = nullptr;
        eng::Point centre;
    };
    void setCount(int button, size_t players);
    bool beginLeaving();

    screenkit::FrontButton buttons_[4];
    screenkit::FrontButton back_;
    Count counts_[3];
    eng::Sprite* badge_ = nullptr;
    eng::LabelAtlas* badgeLabel_ = nullptr;
    bool leaving_ = false;
};
