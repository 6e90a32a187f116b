// Matches in the platform's real-time rooms: the fake rooms service delivers
// its callbacks from a thread of its own, the room manager hands them to the
// engine thread, and the bridge brings participants and messages into the
// network manager once per frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "PlatformClasses/GPGSRealtimeMultiplayerManager.h"
#include "PlatformClasses/GPGSStateManager.h"
#include "PlatformClasses/PeerNetworkBridgeGP.h"
#include "engine/Array.h"
#include "engine/AutoreleasePool.h"
#include "engine/EngineThread.h"
#include "engine/NotificationCenter.h"
#include "engine/Number.h"
#include "engine/String.h"
#include "network/NetworkManager.h"
#include "network/NetworkMessageDispatcher.h"
#include "platform/gpg/FakeRealTimeRooms.h"

namespace {

class PlatformRoom : public ::testing::Test {
  protected:
    void SetUp() override {
        // The room left over from an earlier test is left before this test's service is in place.
        GPGSStateManager::SetGameServices(nullptr);
        reset();
        GPGSStateManager::SetGameServices(&rooms);
        GPGSStateManager::setSignInCompletedionFlag(true);
        network.setPlatformRoomBridge(std::make_unique<PeerNetworkBridgeGP>(network));
        network.useGooglePlay();
        auto* center = eng::NotificationCenter::sharedNotificationCenter();
        for (const char* name : {"PeerConnected", "AfterPeerDisconnected"})
            center->addObserver(this, name, [this, name](eng::Ref* o) {
                notices.push_back(std::string(name) + ":" + dynamic_cast<eng::String*>(o)->getCString());
            });
        center->addObserver(this, "ReceivedInstantMessage", [this](eng::Ref* o) {
            auto* line = dynamic_cast<eng::Array*>(o);
            chat.push_back(std::string(line->objectAt<eng::String>(0)->getCString()) + ":" +
                           line->objectAt<eng::String>(1)->getCString());
        });
    }
    void TearDown() override {
        eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
        reset();
        GPGSStateManager::SetGameServices(nullptr);
        GPGSStateManager::setSignInCompletedionFlag(false);
        eng::AutoreleasePool::sharedPool()->clear();
    }
    static void reset() {
        GPGSRealtimeMultiplayerManager* manager = GPGSRealtimeMultiplayerManager::sharedInstance();
        manager->disconnect();
        eng::drainEngineThreadQueue();
        manager->setUp();
        manager->readMessages();
        manager->readEvents();
    }
    // One frame: what the rooms thread delivered reaches the engine thread, then the pump runs.
    void frame(float dt = 1.0f / 60) {
        rooms.waitUntilDelivered();
        eng::drainEngineThreadQueue();
        network.updateNetworkObjects(dt);
    }
    std::vector<uint8_t> line(const std::string& text) { return network.getDispatcher()->getIMData(text); }
    // Ann searches; Bob joins and the room becomes active.
    void playWithBob() {
        network.addPlayersToMatch(false, 3);
        frame();
        rooms.connectParticipant("p_b", "Bob");
        rooms.activate();
        frame();
    }
    GPGSRealtimeMultiplayerManager* manager() { return GPGSRealtimeMultiplayerManager::sharedInstance(); }

    gpg::FakeRealTimeRooms rooms{"p_a", "Ann"};
    NetworkManager network;
    std::vector<std::string> notices;
    std::vector<std::string> chat;
};

TEST_F(PlatformRoom, AQuickMatchJoinsTheRoomAndItsPlayersArriveOnTheEngineThread) {
    network.addPlayersToMatch(false, 3);
    EXPECT_TRUE(network.isSearching());
    EXPECT_FALSE(network.canSearch());
    const gpg::RealTimeRoomConfig config = rooms.lastConfig();
    EXPECT_EQ(config.MinimumAutomatchingPlayers(), 1u);
    EXPECT_EQ(config.MaximumAutomatchingPlayers(), 5u);
    EXPECT_EQ(config.Variant(), 3u) << "only players of the same game type are matched";
    frame();
    EXPECT_TRUE(manager()->isConnecting());
    EXPECT_FALSE(network.isConnected());

    rooms.connectParticipant("p_b", "Bob");
    rooms.activate();
    frame();
    EXPECT_TRUE(network.isConnected());
    EXPECT_FALSE(network.isSearching());
    EXPECT_EQ(notices, std::vector<std::string>{"PeerConnected:p_b"});
    EXPECT_EQ(network.getLocalPeerID(), "p_a") << "the room's creating participant is this player";
    EXPECT_EQ(network.getPeerCount(), 1);
}

TEST_F(PlatformRoom, MessagesArriveByParticipantInIdOrderAndLeaveToEveryOtherParticipant) {
    playWithBob();
    rooms.connectParticipant("p_c", "Cat");
    frame();
    // In one frame: Cat first, then Bob twice; Bob's come first, each in arrival order.
    rooms.receive("p_c", line("from cat"), true);
    rooms.receive("p_b", line("one"), true);
    rooms.receive("p_b", line("two"), false);
    frame();
    EXPECT_EQ(chat, (std::vector<std::string>{"p_b:one", "p_b:two", "p_c:from cat"}));

    network.sendIM("hello");
    const auto bytes = line("hello");
    network.sendDataMessageToPeer(bytes.data(), static_cast<int>(bytes.size()), "p_c", false);
    network.sendDataMessageToPeer(bytes.data(), static_cast<int>(bytes.size()), "p_nobody", true);
    const std::vector<gpg::FakeRealTimeRooms::Sent> sent = rooms.sent();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].to, "p_b");
    EXPECT_EQ(sent[1].to, "p_c");
    EXPECT_TRUE(sent[0].reliable);
    EXPECT_EQ(sent[2].to, "p_c");
    EXPECT_FALSE(sent[2].reliable);
    for (const auto& s : sent) EXPECT_EQ(s.data, bytes);
}

TEST_F(PlatformRoom, PlayersWhoLeaveAreToldEveryCheckAndTheLastOneClosesTheRoom) {
    playWithBob();
    rooms.connectParticipant("p_c", "Cat");
    frame();
    EXPECT_EQ(manager()->getRoomCount(), 2);
    notices.clear();
    rooms.dropParticipant("p_c");
    frame();
    EXPECT_TRUE(network.isConnected());
    EXPECT_EQ(manager()->getRoomCount(), 1) << "three of four connected would be 2; here two of three";
    ASSERT_FALSE(notices.empty());
    for (const std::string& n : notices)
        EXPECT_TRUE(n == "AfterPeerDisconnected:p_c" || n == "PeerConnected:p_c") << n;
    EXPECT_GE(std::count(notices.begin(), notices.end(), "AfterPeerDisconnected:p_c"), 2)
        << "a participant that stays away is told of at every check";

    rooms.dropParticipant("p_b");
    frame();
    EXPECT_FALSE(network.isConnected());
    EXPECT_TRUE(network.canSearch());
    EXPECT_EQ(rooms.leaveCount(), 1) << "callbacks about the room left do not bring it back";
    // Late news of the room left changes nothing.
    rooms.activate();
    frame();
    EXPECT_FALSE(network.isConnected());
    EXPECT_EQ(manager()->getRoomCount(), 0);
    // A new quick match may start at once.
    EXPECT_TRUE(manager()->quickMatch(1, 5, 3));
}

TEST_F(PlatformRoom, DataBeforeTheRoomIsActiveIsDroppedAndARoomThatNeverConnectsTimesOut) {
    network.addPlayersToMatch(false, 3);
    frame();
    rooms.connectParticipant("p_b", "Bob");
    rooms.receive("p_b", line("too early"), true);
    frame();
    EXPECT_TRUE(chat.empty());
    EXPECT_TRUE(notices.empty());
    frame(5);
    EXPECT_TRUE(network.isSearching());
    frame(6);
    EXPECT_FALSE(network.isSearching());
    EXPECT_TRUE(network.canSearch());
    EXPECT_EQ(rooms.leaveCount(), 1);
}

TEST_F(PlatformRoom, WithoutAClientOrSignInNoRoomIsMadeAndAFailedCreationLeavesIdle) {
    GPGSStateManager::setSignInCompletedionFlag(false);
    EXPECT_FALSE(manager()->quickMatch(1, 5, 3));
    EXPECT_FALSE(manager()->isPlayerSearchInProgress());
    GPGSStateManager::setSignInCompletedionFlag(true);
    GPGSStateManager::SetGameServices(nullptr);
    EXPECT_FALSE(manager()->quickMatch(1, 5, 3));
    network.cancelSearch();
    EXPECT_FALSE(manager()->isPlayerSearchInProgress());
    EXPECT_FALSE(rooms.createdRoom());

    GPGSStateManager::SetGameServices(&rooms);
    rooms.setCreateStatus(gpg::MultiplayerStatus::ERROR_NETWORK_OPERATION_FAILED);
    EXPECT_TRUE(manager()->quickMatch(1, 5, 3));
    frame();
    EXPECT_FALSE(manager()->isPlayerSearchInProgress());
    EXPECT_TRUE(manager()->canSearch());

    // The invitation path only says it is coming.
    network.addPlayersToMatch(true, 3);
    EXPECT_TRUE(manager()->canSearch());
}

TEST_F(PlatformRoom, AnInvitationRoomFromThePlayerSelectionCountsItsConnectedPlayers) {
    rooms.setPlayerSelection(gpg::MultiplayerStatus::VALID, {"p_b"});
    EXPECT_TRUE(manager()->inviteMatch(1, 3, 2));
    EXPECT_TRUE(manager()->isPlayerSearchInProgress());
    frame();
    EXPECT_TRUE(manager()->isInvitationRoom());
    EXPECT_EQ(rooms.lastConfig().InvitedPlayerCount(), 1u);
    EXPECT_EQ(rooms.lastConfig().Variant(), 2u);
    EXPECT_EQ(manager()->getStatus(), "Connecting 1/1");
    rooms.connectParticipant("p_b", "Bob");
    frame();
    EXPECT_EQ(manager()->getStatus(), "Connecting 2/2");
    rooms.activate();
    frame();
    EXPECT_EQ(notices, std::vector<std::string>{"PeerConnected:p_b"});
}

TEST_F(PlatformRoom, ACancelledSelectionEndsTheSearchAndAnAcceptedInvitationJoinsItsRoom) {
    rooms.setPlayerSelection(gpg::MultiplayerStatus::ERROR_TIMEOUT, {});
    EXPECT_TRUE(manager()->inviteMatch(1, 3, 2));
    frame();
    EXPECT_FALSE(manager()->isPlayerSearchInProgress());
    EXPECT_TRUE(manager()->canSearch());
    EXPECT_FALSE(rooms.createdRoom());

    // The invitation event shows the inbox; the chosen invitation's room is joined.
    rooms.setInboxInvitation(gpg::MultiplayerStatus::VALID, "inv-7");
    manager()->OnMultiplayerInvitation(1, "match-7", gpg::MultiplayerInvitation("inv-7"));
    frame();
    frame();
    EXPECT_EQ(rooms.screensShown(), 2);
    EXPECT_EQ(rooms.lastAcceptedInvitation(), "inv-7");
    EXPECT_EQ(manager()->getLocalParticipantId(), "p_a");
    rooms.connectParticipant("p_b", "Bob");
    rooms.activate();
    frame();
    EXPECT_TRUE(network.isConnected());
    EXPECT_EQ(notices, std::vector<std::string>{"PeerConnected:p_b"});
}

TEST(PlatformRoomSearchCount, ASuccessfulReplyPostsTheCountAndAnythingElseNothing) {
    std::vector<int> posted;
    auto* center = eng::NotificationCenter::sharedNotificationCenter();
    center->addObserver(&posted, "ServerPlayerCount", [&posted](eng::Ref* o) {
        posted.push_back(dynamic_cast<eng::Integer*>(o)->getValue());
    });
    PeerNetworkBridgeGP::onSearchCountReply(200, "7");
    PeerNetworkBridgeGP::onSearchCountReply(204, "");
    PeerNetworkBridgeGP::onSearchCountReply(500, "9");
    PeerNetworkBridgeGP::onSearchCountReply(-1, "");
    center->removeAllObservers(&posted);
    eng::AutoreleasePool::sharedPool()->clear();
    EXPECT_EQ(posted, (std::vector<int>{7, 0}));
}

}  // namespace
