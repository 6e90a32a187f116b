// The lobby screens drawn off screen against their reference pictures: the
// quick-play lobby with three players, a chat strip and the server's map
// offer; its options overlay; its map vote overlay; the platform matchmaking
// lobby with the room found; and the terms gate with its alert.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LobbyTestSupport.h"
#include "OffscreenFrame.h"
#include "PlatformRoomSupport.h"
#include "ReferencePicture.h"
#include "engine/GLView.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/SdlRenderer.h"
#include "frontend/TOSLayer.h"
#include "lobby/LobbyOptionsLayer.h"
#include "lobby/MapVoteLayer.h"
#include "lobby/PlayerLobbyOnline.h"
#include "lobby/PlayerLobbyOnlineHosted.h"
#include "shell/NotificationNames.h"

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 320;

void post(const char* name, eng::Ref* payload = nullptr) {
    eng::NotificationCenter::sharedNotificationCenter()->postNotification(name, payload);
}

class LobbyPictureTest : public LobbyTest {
  protected:
    void SetUp() override {
        LobbyTest::SetUp();
        renderer_ = picture::startOffscreenFrame(kWidth, kHeight);
        ASSERT_TRUE(renderer_);
        eng::Director* director = eng::Director::sharedDirector();
        AppDelegate::loadTextures();
        screenSize = eng::Size(kWidth, kHeight);
        scene_ = eng::Scene::create();
        director->runWithScene(scene_.get());
    }
    void TearDown() override {
        lobby_.reset();
        scene_.reset();
        eng::AutoreleasePool::sharedPool()->clear();
        eng::Director::sharedDirector()->setRenderer(nullptr);
        LobbyTest::TearDown();
        renderer_.reset();
        eng::GLView::purgeSharedGLView();
        NetworkManager::setConnectionType(kConnectionNone);
    }
    eng::Image draw() {
        renderer_->beginFrame();
        scene_->visit(renderer_.get());
        renderer_->endFrame();
        return renderer_->readPixels();
    }
    // A quick-play lobby with two other players (one ready), a chat strip and the server's offer.
    void fillLobby() {
        network.useRakNetQP();
        network.setLocalPeerID("4");
        network.addPeer("7", "BRAVO", 0, "gid-7");
        network.addPeer("2", "CHARLIE", 0, "");
        lobby_ = PlayerLobbyOnlineHosted::create();
        ASSERT_TRUE(lobby_);
        scene_->addChild(lobby_.get());
        lobby_->updateLabels();
        post(notification::ReceivedLobbyStatus,
             arrayOf({eng::String::create("R"), eng::String::create("7"), eng::Integer::create(0),
                      eng::String::create(""), eng::Integer::create(120)}));
        post(notification::ReceivedInstantMessage,
             arrayOf({eng::String::create("7"), eng::String::create("ready when you are")}));
        post(notification::ReceivedInstantMessage,
             arrayOf(
                 {eng::String::create("Server"), eng::String::create("Welcome to the quick-play server")}));
        post(notification::SetServerMap,
             arrayOf({eng::Integer::create(2), eng::Integer::create(1), eng::Integer::create(1),
                      eng::Integer::create(2), eng::Integer::create(2), eng::Integer::create(5),
                      eng::Integer::create(0)}));
        // No list comes here: the third RETRY goes on with the server held.
        lobby_->viewUpdateStep(0.2f);
        for (int i = 0; i < PlayerLobbyOnlineHosted::kListRetries; ++i) {
            lobby_->messageBoxHandlerServerList(1);
            lobby_->viewUpdateStep(0.2f);
        }
        ASSERT_TRUE(lobby_->isListReady());
        lobby_->updateLabels();
    }

    std::unique_ptr<eng::SdlRenderer> renderer_;
    eng::RefPtr<eng::Scene> scene_;
    eng::RefPtr<PlayerLobbyOnlineHosted> lobby_;
};

TEST_F(LobbyPictureTest, TheQuickPlayLobby) {
    fillLobby();
    picture::expectMatchesReference(draw(), "quickplay-lobby");
}

TEST_F(LobbyPictureTest, TheOptionsOverlay) {
    fillLobby();
    playerTeam = 2;
    lobby_->onOptions(nullptr);
    lobby_->getOptionsLayer()->updateTeamColor();
    picture::expectMatchesReference(draw(), "lobby-options");
}

TEST_F(LobbyPictureTest, TheMapVoteOverlay) {
    fillLobby();
    lobby_->onVote(nullptr);
    lobby_->getMapVoteLayer()->onMap2(nullptr);
    lobby_->getMapVoteLayer()->updateMapVote();
    picture::expectMatchesReference(draw(), "lobby-map-vote");
}

TEST_F(LobbyPictureTest, ThePlatformLobbyWithTheRoomFound) {
    PlatformRoomStage stage(network, "p_a", "ALPHA");
    network.useGooglePlay();
    gameType = kGameTypeOnlineMatch;
    eng::RefPtr<PlayerLobbyOnline> lobby(PlayerLobbyOnline::create());
    ASSERT_TRUE(lobby);
    scene_->addChild(lobby.get());
    network.addPlayersToMatch(false, gameType);
    stage.frame();
    stage.join({{"p_b", "BRAVO"}, {"p_c", "CHARLIE"}});
    stage.introduce("p_b", "BRAVO", 0);
    stage.introduce("p_c", "CHARLIE", 0);
    stage.frame();
    lobby->updateLabels();
    stage.status("p_c", "R", hostMapName);
    stage.frame();
    lobby->updateLabels();
    lobby->viewUpdateStep(0.2f);
    picture::expectMatchesReference(draw(), "platform-lobby");
    lobby->removeFromParent();
}

TEST_F(LobbyPictureTest, TheTermsGate) {
    TOSLayer* gate = TOSLayer::create();
    ASSERT_TRUE(gate);
    scene_->addChild(gate);
    ASSERT_TRUE(gate->getAlert());
    gate->getAlert()->attachToScene();
    const eng::Image frame = draw();
    gate->getAlert()->dismiss();
    picture::expectMatchesReference(frame, "terms-gate");
}

}  // namespace
