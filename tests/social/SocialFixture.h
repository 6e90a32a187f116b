/*
 * Lets a test play the web service, the clock and the player around a real network manager and
 * director. A request made by a screen lands in a queue, answer() takes it out and runs its
 * handler, and step() then moves the director on so that the result shows in the scene. Helpers
 * for alerts and prompts look among the direct children of the running scene, so most of them step
 * first. The hooks set at the start capture the fixture, so the teardown order matters.
 */
#pragma once
// A fresh social screen for each test: own settings, the menu sprite sheets
// and head frames, a 480 x 320 director on a manual clock with an empty scene
// running, a network manager whose web requests wait here to be answered by
// the test, a wall clock of the test's own, reachability as the test sets it,
// and nothing left open after.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "PlatformClasses/DesktopActivity.h"
#include "account/InputPrompt.h"
#include "engine/Array.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/InputDispatcher.h"
#include "engine/InputSimulator.h"
#include "engine/LabelTTF.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/MenuItemSprite.h"
#include "engine/NotificationCenter.h"
#include "engine/Number.h"
#include "engine/Scene.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/String.h"
#include "engine/TextureCache.h"
#include "engine/UserDefault.h"
#include "network/NetworkManager.h"
#include "network/NetworkSettings.h"
#include "shell/AMessageBox.h"
#include "shell/NotificationNames.h"
#include "shell/SharedGlobals.h"
#include "shell/StoredSettings.h"
#include "world/match/MatchExits.h"

namespace socialtest {

// A request the network manager made, waiting for its reply.
struct Pending {
    WebServiceRequest::Method method;
    std::string path;
    std::string body;
    // Moved into the queue and run by answer() once the entry has been taken out.
    WebServiceRequest::Handler handler;
};

inline FriendListObject person(const std::string& gid, const std::string& name, int32_t status,
                               int64_t time) {
    FriendListObject record;
    record.playerId = gid;
    record.name = name;
    // An avatar value as profile text: 21 numbers parted by commas. It is the same for each
    // record, so pictures and rows differ by name, status and time alone.
    record.avatarProperties = "0,1,2,1,1,1,1,1,1,1,1,0,0,0,0,1,1,1,1,1,0";
    record.appearanceIndex = 1;
    record.status = status;
    record.time = time;
    return record;
}

class SocialFixture : public ::testing::Test {
  protected:
    // A fixed start for the clock. Records are dated relative to it, as in now - 60, so their ages
    // do not depend on when the tests run.
    static constexpr int64_t kNow = 1800000000;

    // The settings folder is set before anything reads a setting, and the shared objects an
    // earlier test left behind are dropped before new ones are made. The network manager comes
    // after the ports and the connection hook, and a scene runs last.
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
        // string literal. On failure it returns null, the folder stays empty and the next check
        // ends the setup.
        char pattern[] = "/tmp/kv2-social-XXXXXX";
        folder = ::mkdtemp(pattern) ? pattern : "";
        ASSERT_FALSE(folder.empty());
        eng::UserDefault::setStoragePath(folder);
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        eng::Director::purgeSharedDirector();
        eng::GLView::purgeSharedGLView();
        eng::InputDispatcher::purgeSharedInputDispatcher();
        eng::FileUtils* files = eng::FileUtils::sharedFileUtils();
        files->setAssetRoot(KV2_TEST_ASSETS);
        files->setResourceDirectory("sd");
        files->setSearchPaths({"sd", "files"});
        // Stored before the network manager is built below, so the test's ports are in place for
        // its construction.
        eng::UserDefault::sharedUserDefault()->setIntegerForKey(NetworkSettings::kClientPort, 0);
        eng::UserDefault::sharedUserDefault()->setIntegerForKey(NetworkSettings::kHostedServerPort, 9);
        auto* frames = eng::SpriteFrameCache::sharedSpriteFrameCache();
        frames->addSpriteFramesWithFile("menuTexture.plist");
        frames->addSpriteFramesWithFile("partsTexture.plist");
        // Entries 0 and 1 share head1.png, and from 2 on the index names the file, so 2 takes
        // head2.png. An entry whose frame is missing keeps its former rectangle.
        for (int i = 0; i < kAvatarPartCount; ++i)
            if (eng::SpriteFrame* head =
                    frames->spriteFrameByName("head" + std::to_string(i < 2 ? 1 : i) + ".png"))
                qHeads[static_cast<size_t>(i)] = head->getRect();
        kv2::natives::DesktopActivity activity;
        // Reads the member at the time of asking, so a test can switch online in the middle and
        // the next check sees it.
        activity.isConnected = [this] { return online; };
        kv2::natives::setDesktopActivity(activity);
        network = std::make_unique<NetworkManager>();
        // The shared pointer does not own the manager. The fixture does, and clears the pointer
        // before destroying it.
        NetworkManager::setSharedNetworkManager(network.get());
        network->setWebClock([this] { return now; });
        network->setWebSender([this](WebServiceRequest::Method method, const std::string& path,
                                     const std::string& body, WebServiceRequest::Handler handler) {
            pending.push_back({method, path, body, std::move(handler)});
        });
        // Stands in for the game's menu with an empty scene, for exits that lead there.
        MatchExits::shared().gameTypeMenu = [] { return eng::Scene::create(); };
        screenSize = eng::Director::sharedDirector()->getWinSize();
        eng::Director::sharedDirector()->runWithScene(eng::Scene::create());
        step();
    }

    // Prompts and alerts are closed while their scene still runs, because openAlerts() searches
    // that scene. The screens then go before the network manager they use, and the manager's
    // observers are removed while its address is still valid. GoogleTest runs this even if the
    // setup failed.
    void TearDown() override {
        InputPrompt::dismissAll();
        for (AMessageBox* box : openAlerts()) box->dismiss();
        step();
        // The hook captured this fixture and would outlive it, so an empty one takes its place.
        kv2::natives::setDesktopActivity({});
        MatchExits::shared().gameTypeMenu = nullptr;
        eng::Director::purgeSharedDirector();
        eng::InputDispatcher::purgeSharedInputDispatcher();
        eng::AutoreleasePool::sharedPool()->clear();
        // Waiting handlers are dropped unanswered while the network manager still exists.
        pending.clear();
        eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(network.get());
        NetworkManager::setSharedNetworkManager(nullptr);
        network.reset();
        eng::SpriteFrameCache::purgeSharedSpriteFrameCache();
        eng::TextureCache::purgeSharedTextureCache();
        eng::UserDefault::setStoragePath("");
        // With an error code passed in, a folder that cannot be removed does not throw out of the
        // teardown.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    static void signIn() { StoredSettings::setBool(settings::kHasPlayerAuthenticated, true); }

    // Answers the oldest waiting request whose path starts with the prefix.
    bool answer(const std::string& prefix, int status, const std::string& body = "") {
        for (auto it = pending.begin(); it != pending.end(); ++it) {
            // rfind with position 0 tests the start of the path alone, so a prefix found further
            // in does not count.
            if (it->path.rfind(prefix, 0) != 0) continue;
            // The request leaves the queue before its handler runs. The handler may send a new
            // request, and that push_back could make the iterator invalid.
            const Pending request = std::move(*it);
            pending.erase(it);
            // A negative status also carries an error text, as a failed connection would. HTTP
            // statuses, even 502, leave it empty.
            request.handler(WebServiceReply{status, body, status < 0 ? "failed" : ""});
            return true;
        }
        return false;
    }
    std::vector<std::string> pendingPaths() const {
        std::vector<std::string> paths;
        for (const Pending& request : pending) paths.push_back(request.path);
        return paths;
    }
    // The friend list as a friends reply would bring it.
    void holdFriends(const std::vector<FriendListObject>& records) {
        for (const FriendListObject& record : records) network->addFriendToCache(record);
    }

    // Puts a screen on a scene of its own and runs it.
    template <class T>
    static T* show(T* layer) {
        // The scene takes the layer as its child and the director takes the scene, so the returned
        // pointer is good while that scene lives. The step lets the change of scene happen before
        // the test looks.
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(layer);
        eng::Director::sharedDirector()->replaceScene(scene);
        step();
        return layer;
    }
    template <class T>
    static T* runningScreen() {
        eng::Scene* scene = eng::Director::sharedDirector()->getRunningScene();
        if (!scene || !scene->getChildren()) return nullptr;
        // Children are searched in their order and the first match wins. Deeper nodes are not
        // looked at.
        for (eng::Ref* child : *scene->getChildren())
            if (auto* t = dynamic_cast<T*>(child)) return t;
        return nullptr;
    }
    static std::vector<AMessageBox*> openAlerts() {
        std::vector<AMessageBox*> found;
        eng::Scene* scene = eng::Director::sharedDirector()->getRunningScene();
        if (!scene || !scene->getChildren()) return found;
        // A dismissed box may still be among the children, so it is left out. Later boxes come
        // later in the result, which is why back() is the newest.
        for (eng::Ref* child : *scene->getChildren())
            if (auto* box = dynamic_cast<AMessageBox*>(child); box && !box->isDismissed())
                found.push_back(box);
        return found;
    }
    // "title|message" of every open alert, oldest first.
    static std::vector<std::string> alerts() {
        step();
        std::vector<std::string> out;
        for (AMessageBox* box : openAlerts())
            out.push_back(box->getTitleLabel()->getString() + "|" + box->getMessageLabel()->getString());
        return out;
    }
    // The captions of the newest alert's buttons.
    static std::vector<std::string> alertButtons() {
        step();
        std::vector<std::string> out;
        const std::vector<AMessageBox*> boxes = openAlerts();
        if (boxes.empty() || !boxes.back()->getButtonMenu()) return out;
        // Buttons carry the tags 0, 1, 2 and so on, and the first missing tag ends the search. A
        // caption is the label inside the button's normal image.
        for (int tag = 0;; ++tag) {
            auto* item =
                dynamic_cast<eng::MenuItemSprite*>(boxes.back()->getButtonMenu()->getChildByTag(tag));
            if (!item || !item->getNormalImage() || !item->getNormalImage()->getChildren()) break;
            for (eng::Ref* child : *item->getNormalImage()->getChildren())
                if (auto* label = dynamic_cast<eng::LabelTTF*>(child)) out.push_back(label->getString());
        }
        return out;
    }
    // Presses the button of the newest alert with that index.
    static void answerAlert(int index) {
        step();
        std::vector<AMessageBox*> boxes = openAlerts();
        ASSERT_FALSE(boxes.empty());
        // Calls the box's handler directly, without a touch, so the position of the alert plays no
        // part.
        boxes.back()->onButtonClicked(boxes.back()->getButtonMenu()->getChildByTag(index));
    }
    // The open prompt of a kind (it has joined the running scene).
    template <class T>
    static T* openPrompt() {
        step();
        return runningScreen<T>();
    }

    static void step(double dt = 1.0 / 60.0) { eng::Director::sharedDirector()->stepFrame(dt); }
    static void settleTransition() {
        // 20 steps of 0.05 seconds give one second, time for a scene transition to finish.
        for (int i = 0; i < 20; ++i) step(0.05);
    }
    static eng::Point middleOf(const eng::Node* node) {
        const eng::Size size = node->getContentSize();
        return node->convertToWorldSpace(eng::Point(size.width / 2, size.height / 2));
    }
    static void tapAt(const eng::Point& at) { eng::InputSimulator().tap(at); }
    // Presses by a simulated touch, so the button must really be reachable on screen. The item's
    // rectangle is in the menu's coordinates, and its middle is turned into world coordinates for
    // the tap.
    static void tapButton(eng::Menu* menu, int tag) {
        ASSERT_TRUE(menu);
        auto* item = dynamic_cast<eng::MenuItem*>(menu->getChildByTag(tag));
        ASSERT_TRUE(item) << "no button " << tag;
        const eng::Rect r = item->rect();
        tapAt(menu->convertToWorldSpace(eng::Point(r.getMidX(), r.getMidY())));
    }

    std::string folder;
    bool online = true;
    // The manager reads this through its clock hook, so changing it moves time for the code under
    // test.
    int64_t now = kNow;
    std::unique_ptr<NetworkManager> network;
    // Oldest first, as new requests join at the end.
    std::vector<Pending> pending;
};

}  // namespace socialtest
