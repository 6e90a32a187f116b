/*
 * Builds the hub's buttons, counts and badge from what the network manager already holds, then
 * asks it for a fresh friends list. When that request reports success, updateLabels counts the
 * held list again; a failure leaves the old numbers up. A tap passes through beginLeaving, which
 * lets only the first one change the scene. A button's number is its place in kCaptions, buttons_
 * and, for the first three, counts_, so these must keep the order of the Button enum.
 */
#include "social/FriendsMenuLayer.h"

#include "PlatformClasses/ApplicationInterface.h"
#include "engine/Director.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/NotificationCenter.h"
#include "engine/Number.h"
#include "engine/Sprite.h"
#include "network/NetworkManager.h"
#include "shell/NotificationNames.h"
#include "social/FriendsLayer.h"
#include "social/MessageLayer.h"
#include "social/SocialExits.h"

namespace {

constexpr float kCountScale = 0.28f;
constexpr const char* kCaptions[] = {"APPROVED", "PENDING", "HISTORY", "MESSAGES"};

}  // namespace

eng::Scene* FriendsMenuLayer::scene() {
    return screenkit::sceneOf(create());
}

FriendsMenuLayer* FriendsMenuLayer::create() {
    return eng::createObject<FriendsMenuLayer>();
}

// The notification centre must not keep a callback into a layer that is gone.
FriendsMenuLayer::~FriendsMenuLayer() {
    eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
}

std::string FriendsMenuLayer::badgeText(int unread) {
    if (unread <= 0) return "";
    return unread > 9 ? "!" : std::to_string(unread);
}

bool FriendsMenuLayer::init() {
    if (!eng::Layer::init()) return false;
    const eng::Size size = eng::Director::sharedDirector()->getWinSize();
    const eng::Point middle(size.width / 2, size.height / 2);
    screenkit::addFaintBackground(this);
    if (eng::LabelTTF* title = eng::LabelTTF::create("FRIEND LISTS", "Arial-BoldMT", 30)) {
        title->setPosition(eng::Point(middle.x, size.height - 15));
        addChild(title, 1);
    }
    // The offsets from the middle are +72, +24, -24 and -72, which sets the four buttons 48 points
    // apart around the centre.
    for (int i = 0; i < 4; ++i) {
        const eng::Point at(middle.x, middle.y + 48 * (1.5f - static_cast<float>(i)));
        buttons_[i] = screenkit::addButton(this, "b03_mid.png", at, kCaptions[i],
                                           [this, i](eng::Ref*) { onButton(i); });
        // The list captions sit 5 points below the centre, over their counts.
        if (i < kMessages && buttons_[i].caption)
            buttons_[i].caption->setPosition(buttons_[i].caption->getPosition() + eng::Point(0, 3));
    }
    back_ = screenkit::addButton(this, "b03_sml.png", eng::Point(56, 32), "BACK",
                                 [this](eng::Ref*) { onBack(); });
    // The labels start empty and must exist before the setCount calls below, which skip a missing
    // label. MESSAGES has no count, so setCount takes kApproved to kHistory only.
    for (int i = 0; i < 3; ++i) {
        counts_[i].centre = buttons_[i].at - eng::Point(0, 7);
        counts_[i].label = screenkit::atlasLabel("", kCountScale);
        if (counts_[i].label) addChild(counts_[i].label, 2);
    }
    NetworkManager* network = NetworkManager::sharedNetworkManager();
    // updateLabels leaves the history count alone, so it is set here once.
    setCount(kHistory, network->getRecentlyPlayedList().size());
    updateLabels();

    // With no unread messages neither sprite nor label is made, and both pointers stay null.
    const std::string unread = badgeText(network->getUnreadMessageCount());
    if (!unread.empty()) {
        badge_ = screenkit::frameSprite("badge.png");
        if (badge_) {
            const eng::Point at = buttons_[kMessages].at + eng::Point(80, 10);
            badge_->setScale(0.5f);
            badge_->setPosition(at);
            addChild(badge_, 3);
            badgeLabel_ = screenkit::addCaption(this, unread, at, 0.4f, 4);
            if (badgeLabel_) screenkit::setCaption(badgeLabel_, unread, at + eng::Point(0, 1), 0.4f);
        }
    }

    // MessageLayer puts a banner up when it is entered, so building the hub on the way back takes
    // it down.
    ApplicationInterface::removeAdBanner();
    // Observing comes before the request, so a completion posted while the request is being made
    // still reaches this layer.
    eng::NotificationCenter::sharedNotificationCenter()->addObserver(
        this, &FriendsMenuLayer::onFriendListComplete, notification::FriendListCompleted);
    network->requestFriendsList();
    return true;
}

void FriendsMenuLayer::setCount(int button, size_t players) {
    Count& count = counts_[button];
    if (!count.label) return;
    // Centred on the point 15 below the button's centre.
    screenkit::setCaption(count.label, std::to_string(players) + " PLAYERS", count.centre, kCountScale);
}

// Received and sent requests both count as pending; a record with another status counts in neither
// total. Two friends, one request received and one sent give 2 and 2.
void FriendsMenuLayer::updateLabels() {
    size_t approved = 0;
    size_t pending = 0;
    for (const FriendListObject& record : NetworkManager::sharedNetworkManager()->getFriendList()) {
        if (record.status == FriendListObject::kFriend) ++approved;
        if (record.status == FriendListObject::kRequestReceived ||
            record.status == FriendListObject::kRequestSent)
            ++pending;
    }
    setCount(kApproved, approved);
    setCount(kPending, pending);
}

// A null or non-Bool argument is treated like a failed request.
void FriendsMenuLayer::onFriendListComplete(eng::Ref* success) {
    const auto* flag = dynamic_cast<eng::Bool*>(success);
    if (flag && flag->getValue()) updateLabels();
}

// leaving_ is never reset: a second tap during the transition gets false, so no second scene is
// built and no second sound plays.
bool FriendsMenuLayer::beginLeaving() {
    if (leaving_) return false;
    leaving_ = true;
    screenkit::playSound(screenkit::kButtonSound);
    return true;
}

void FriendsMenuLayer::onButton(int button) {
    if (!beginLeaving()) return;
    switch (button) {
        case kApproved:
            screenkit::leaveTo(FriendsLayer::sceneWithListType(FriendsLayer::kFriends),
                               screenkit::Move::Deeper);
            break;
        case kPending:
            screenkit::leaveTo(FriendsLayer::sceneWithListType(FriendsLayer::kPending),
                               screenkit::Move::Fade);
            break;
        case kHistory:
            screenkit::leaveTo(FriendsLayer::sceneWithListType(FriendsLayer::kHistory),
                               screenkit::Move::Fade);
            break;
        default:
            screenkit::leaveTo(MessageLayer::scene(), screenkit::Move::Fade);
            break;
    }
}

void FriendsMenuLayer::onBack() {
    if (!beginLeaving()) return;
    screenkit::leaveTo(social_exits::gameTypeMenu(), screenkit::Move::Back);
}
