// The network manager's peer table, leader and receive queue, the
// dispatcher's rules for what it applies, and the remote soldier that
// received locations move.
#include <enet/enet.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Array.h"
#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "engine/NotificationCenter.h"
#include "engine/Number.h"
#include "engine/String.h"
#include "engine/UserDefault.h"
#include "network/NetworkManager.h"
#include "network/NetworkMessageDispatcher.h"
#include "network/NetworkSettings.h"
#include "network/PeerNetworkInterface.h"
#include "network/RakNetDelegate.h"
#include "network/protocol/GameMessageId.h"
#include "network/transport/LoopbackNetwork.h"
#include "network/transport/LoopbackPeer.h"
#include "shell/SharedGlobals.h"
#include "soldier/AvatarRenderer.h"
#include "soldier/CustomAvatarProperties.h"
#include "soldier/SoldierGlobals.h"
#include "soldier/SoldierRemoteController.h"
#include "weapons/ItemType.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponFactory.h"
#include "world/WorldGlobals.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Keeps the names of posted notifications with their text (or first text).
class Posts {
  public:
    // Each name gets its own observer, all registered with this object as the key, so one call in
    // the destructor removes the lot. The callback keeps the name as a pointer, not a copy; string
    // literals, as used below, live long enough.
    explicit Posts(std::initializer_list<const char*> names) {
        for (const char* name : names)
            eng::NotificationCenter::sharedNotificationCenter()->addObserver(
                this, name, [this, name](eng::Ref* o) {
                    // A notice whose object is neither a String nor an Array starting with a
                    // String leaves the text empty and is recorded as its bare name and a colon,
                    // such as "Blood:".
                    std::string text;
                    if (auto* s = dynamic_cast<eng::String*>(o)) text = s->getCString();
                    if (auto* a = dynamic_cast<eng::Array*>(o); a && a->count() > 0)
                        if (auto* s = a->objectAt<eng::String>(0)) text = s->getCString();
                    seen.push_back(std::string(name) + ":" + text);
                });
    }
    // The callbacks hold a pointer to this object while the notification center lives on, so they
    // have to be gone before it is.
    ~Posts() { eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this); }
    // One "name:text" entry per notice, in the order posted, so a test can compare order and
    // number in one go.
    std::vector<std::string> seen;
};

// Applies through the dispatcher and records the senders it was asked to apply.
class Manager : public NetworkManager {
  public:
    // Filled before the base class handles the message, so a sender is listed even when its
    // message then has no effect. A queued message that was withdrawn leaves no entry.
    std::vector<std::string> applied;

  protected:
    void applyGameMessage(const GameMessage& message) override {
        applied.push_back(message.peerId);
        NetworkManager::applyGameMessage(message);
    }
};

// Stands in for the local-network bridge. It records joins and sends, and answers everything else
// with a fixed value or does nothing.
class FakeBridge : public PeerNetworkInterface {
  public:
    // Holds broadcasts as well as sends to one peer, each as its own copy of the bytes.
    std::vector<Bytes> sent;
    bool isPlayerPlatformAuthenticated() override { return false; }
    std::vector<std::string> joined;
    bool isPlayerAuthenticated() override { return false; }
    std::string getStatusText() override { return ""; }
    void authenticateLocalPlayer() override {}
    void unauthenticateLocalPlayer() override {}
    void findSessions() override {}
    void cancelSearch() override {}
    void refreshPlayersList() override {}
    bool hostSession(int, const std::string&) override { return false; }
    void joinSession(const std::string& key) override { joined.push_back(key); }
    void addPlayersToMatch(bool, int, int) override {}
    bool isSearching() override { return false; }
    bool canSearch() override { return false; }
    float getPlayerTimeout() override { return 30; }
    int getPlayersOnline() override { return 0; }
    bool isOnline() override { return false; }
    bool isMatchActive() override { return false; }
    std::string getHostID() override { return ""; }
    int getPlayerCount() override { return 0; }
    int getPeerCount() override { return 0; }
    bool disconnectPeer(const std::string&, bool) override { return false; }
    void sendData(const void* data, int length, bool) override {
        const auto* b = static_cast<const uint8_t*>(data);
        sent.emplace_back(b, b + length);
    }
    // Notes the peer and then takes the broadcast path. While a test causes no broadcasts, entry i
    // of the peer list therefore belongs to entry i of the sent bytes.
    void sendDataToPeer(const void* data, int length, const std::string& peer, bool reliable) override {
        to.push_back(peer);
        sendData(data, length, reliable);
    }
    std::vector<std::string> to;  // the peers of sendDataToPeer, in order
    void updateNetwork(float) override {}
    void shutdown() override {}
};

// The connection kind, the soldier table, the chat mask and the capture-the-flag switch live
// outside the manager, so a fresh manager per test is not enough: they are put back to known
// values around each test.
class NetworkManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        NetworkManager::setConnectionType(kConnectionNone);
        soldiers = eng::Dictionary::create();
        // This reference keeps the dictionary alive for the whole test whatever happens to the
        // autorelease pool; TearDown gives it back.
        eng::RefCounting::retain(soldiers);
        peerSoldiers = soldiers;
        chatMask = 0;
        CTF_MODE = false;
    }
    void TearDown() override {
        // The global is cleared before the release so that it does not point at a dictionary that
        // may be gone. The pool is emptied last, once the test's own reference has been dropped.
        peerSoldiers = nullptr;
        eng::RefCounting::release(soldiers);
        NetworkManager::setConnectionType(kConnectionNone);
        eng::AutoreleasePool::sharedPool()->clear();
    }
    // Puts a message in the receive queue as if the sender had sent it. It takes effect when
    // updateNetworkObjects runs the queue, so a test can queue several and change state in
    // between. The sender "S" stands for the server.
    void queue(const std::string& sender, Bytes bytes) {
        manager.queueGameMessage({sender, std::move(bytes)});
    }
    // The peer id serves both as the soldier's own id and as its key in the table. That key ties
    // it to the sender of a location and to the target id at the end of a damage record.
    SoldierRemoteController* addSoldier(const std::string& id) {
        SoldierRemoteController* soldier = SoldierRemoteController::create();
        soldier->setPeerID(id);
        soldiers->setObject(soldier, id);
        return soldier;
    }

    // GoogleTest builds a new fixture for each test, so the peer table and the queue start afresh.
    // As a member, the manager is destroyed after TearDown and outlives the locals of a test body.
    Manager manager;
    eng::Dictionary* soldiers = nullptr;
};

// Builds a chat record: the kind, a zero that marks a player's line (1 marks the server's), then
// the text without length or terminator. chat("hi") is four bytes long.
Bytes chat(const std::string& text) {
    Bytes bytes;
    bytes.reserve(2 + text.size());
    bytes.push_back(protocol::MID_CHAT);
    bytes.push_back(0);
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}

}  // namespace

// As text "10" comes before "2" because '1' is less than '2', so peer 10 leads peer 2 and the
// local 3. In the last case the local "12" comes before both "5" and "7", though it is the largest
// number.
TEST_F(NetworkManagerTest, TheLeaderIsTheSmallestIdComparedAsText) {
    const struct {
        std::vector<std::string> peers;
        std::string local, leader;
        bool localLeads;
    } cases[] = {
        {{"10", "2"}, "3", "10", false},
        {{"4"}, "", "", true},
        {{"7", "5"}, "12", "12", true},
    };
    for (const auto& c : cases) {
        // A manager per case, so that the peers of one case do not compete in the next.
        Manager m;
        m.setLocalPeerID(c.local);
        for (const std::string& id : c.peers) m.addNewPeerID(id);
        EXPECT_EQ(m.getLeaderPeerID(), c.leader);
        EXPECT_EQ(m.isLocalLeader(), c.localLeads);
    }
}

TEST_F(NetworkManagerTest, PeerTableChangesPostTheirNoticesOnce) {
    Posts posts{"PeerConnected", "BeforePeerDisconnected", "AfterPeerDisconnected"};
    manager.addNewPeerID("4");
    // The second announcement of the same id posts nothing, which is why a single PeerConnected is
    // expected below.
    manager.addNewPeerID("4");
    auto* entry = manager.getPeerPlayers()->objectAs<eng::Array>("4");
    ASSERT_NE(entry, nullptr);
    // An entry made by an announcement alone holds this placeholder as its name and -1 at index 2,
    // until a set-up record brings real values.
    EXPECT_STREQ(entry->objectAt<eng::String>(1)->getCString(), "CONNECTING...");
    EXPECT_EQ(entry->objectAt<eng::Integer>(2)->getValue(), -1);
    // Both notices also for an id that is not in the table.
    manager.removePeerID("4");
    manager.removePeerID("9");
    EXPECT_EQ(posts.seen, (std::vector<std::string>{"PeerConnected:4", "BeforePeerDisconnected:4",
                                                    "AfterPeerDisconnected:4", "BeforePeerDisconnected:9",
                                                    "AfterPeerDisconnected:9"}));
    EXPECT_EQ(manager.getPeerPlayers()->count(), 0u);
}

TEST_F(NetworkManagerTest, ASetupRecordOfAnUnknownPeerFirstAddsIt) {
    manager.listenForGameEvents();
    Posts posts{"PeerConnected", "PlayerSetup"};
    // The 5 just before the letters is the length of the name, which has no terminator of its own.
    Bytes setup{protocol::MID_PLAYER_SETUP, 3, 1, 5, 7, 5, 'R', 'A', 'M', 'B', 'O', 0, 0};
    queue("6", setup);
    manager.updateNetworkObjects(0);
    // The order matters: the peer is announced before its set-up, so a listener to PlayerSetup can
    // already count on the entry being there.
    EXPECT_EQ(posts.seen, (std::vector<std::string>{"PeerConnected:6", "PlayerSetup:6"}));
    auto* entry = manager.getPeerPlayers()->objectAs<eng::Array>("6");
    ASSERT_NE(entry, nullptr);
    EXPECT_STREQ(entry->objectAt<eng::String>(1)->getCString(), "RAMBO");
    EXPECT_EQ(entry->objectAt<eng::Integer>(4)->getValue(), 1);
}

TEST_F(NetworkManagerTest, TheLocalIdNeverEntersThePeerTable) {
    // Neither announced nor by a set-up under it: the lobby would show the player twice.
    manager.setLocalPeerID("6");
    manager.listenForGameEvents();
    Posts posts{"PeerConnected"};
    manager.addNewPeerID("6");
    queue("6", Bytes{protocol::MID_PLAYER_SETUP, 3, 1, 5, 7, 5, 'R', 'A', 'M', 'B', 'O', 0, 0});
    manager.updateNetworkObjects(0);
    EXPECT_TRUE(posts.seen.empty());
    EXPECT_EQ(manager.getPeerPlayers()->count(), 0u);
    // A different id still gets in, so the empty table above is due to the match with the local id
    // and not to a table that takes nobody.
    manager.addNewPeerID("7");
    EXPECT_EQ(manager.getPeerPlayers()->count(), 1u);
}

TEST_F(NetworkManagerTest, AnAnnouncedPeerStaysHeardWhileTheServerAnswersKeepAlives) {
    // On hosted servers keep-alives go to the server: a newcomer is measured
    // from the latest message, never from a time frozen at his announcement.
    manager.listenForGameEvents();
    manager.addNewPeerID("7");
    EXPECT_LT(manager.getMessageElapsedFor("7"), 1000.0);
    // Moves ENet's clock 40 seconds ahead without waiting. A time frozen at the announcement would
    // now give an elapsed time of at least 40000 ms, far over the limit of 1000.
    enet_time_set(enet_time_get() + 40000);
    // The message comes from the server and not from peer 7, yet peer 7's elapsed time has to drop
    // with it.
    queue("S", {protocol::MID_SERVER_PING});
    manager.updateNetworkObjects(0);
    EXPECT_LT(manager.getMessageElapsedFor("7"), 1000.0);
}

TEST_F(NetworkManagerTest, TheSetupRecordCarriesTheLocalAvatar) {
    std::vector<int> values;
    // The values run 0 to 6 and start again, so neighbouring parts differ and a shifted or swapped
    // part would show up in the comparison.
    for (int i = 0; i < CustomAvatarProperties::kElementCount; ++i) values.push_back(i % 7);
    AvatarRenderer::saveCustomAvatarProperties(CustomAvatarProperties::createFromValues(values));
    manager.listenForGameEvents();
    // The avatar is not among the arguments: the builder takes it from the saved properties. Its
    // output goes straight into the queue, so writing and reading the record are checked against
    // each other.
    queue("6", manager.getDispatcher()->getPlayerSetupData("RAMBO", 0, 1, 5, 7, ""));
    manager.updateNetworkObjects(0);
    auto* entry = manager.getPeerPlayers()->objectAs<eng::Array>("6");
    ASSERT_NE(entry, nullptr);
    auto* parts = entry->objectAt<eng::Array>(7);
    ASSERT_NE(parts, nullptr);
    EXPECT_EQ(CustomAvatarProperties::texts(parts),
              CustomAvatarProperties::texts(AvatarRenderer::getCustomAvatarProperties()));
    EXPECT_EQ(parts->count(), values.size());
}

TEST_F(NetworkManagerTest, ADepartedPeersQueuedMessagesAreWithdrawnInPlace) {
    Posts posts{"ReceivedInstantMessage"};
    // The peer leaves before the dispatch: both of its entries stay, passed over.
    for (const char* sender : {"4", "7", "4"}) queue(sender, chat(sender));
    // Withdrawing does not shorten the queue. The count stays at 3, and the two entries of peer 4
    // are passed over when the queue is run.
    manager.removePeerID("4");
    EXPECT_EQ(manager.getQueuedMessageCount(), 3u);
    manager.updateNetworkObjects(0);
    EXPECT_EQ(posts.seen, (std::vector<std::string>{"ReceivedInstantMessage:7"}));

    // The server's notice of the departure arrives in the queue between its messages.
    posts.seen.clear();
    manager.applied.clear();
    queue("4", chat("a"));
    // The departed peer is named by a number in the record, and this 4 has to match the text id
    // "4" of the queued messages.
    queue("S", {protocol::MID_PEER_LEFT, 4});
    queue("7", chat("b"));
    queue("4", chat("c"));
    manager.updateNetworkObjects(0);
    // The "a" of peer 4 stood before the notice and is applied. The notice itself counts as
    // applied, and it withdraws the "c" that stood behind it, so "4" appears once.
    EXPECT_EQ(manager.applied, (std::vector<std::string>{"4", "S", "7"}));
    EXPECT_EQ(posts.seen, (std::vector<std::string>{"ReceivedInstantMessage:4", "ReceivedInstantMessage:7"}));
    EXPECT_EQ(manager.getQueuedMessageCount(), 0u);
}

TEST_F(NetworkManagerTest, SendsFollowTheHostedFlagThenTheConnectionKind) {
    auto bridge = std::make_unique<FakeBridge>();
    // The manager takes ownership on the next line, so this plain pointer is the test's way to
    // look at the bridge afterwards. It is good for as long as the manager keeps the bridge.
    FakeBridge* lan = bridge.get();
    manager.setLocalNetworkBridge(std::move(bridge));
    const Bytes ping{protocol::MID_PEER_PING};
    // Nothing selected: dropped.
    manager.sendDataMessageToAll(ping.data(), 1, true);
    EXPECT_TRUE(lan->sent.empty());
    manager.useRakNetLAN();
    manager.sendDataMessageToAll(ping.data(), 1, true);
    EXPECT_EQ(lan->sent.size(), 1u);
    // Quick play while the local-network bridge is still current: the transport carries it.
    manager.useRakNetQP();
    EXPECT_EQ(manager.getCurrentBridge(), lan);
    manager.sendDataMessageToAll(ping.data(), 1, true);
    // Still 1: the bridge was current but got nothing, because the hosted flag is looked at before
    // the connection kind.
    EXPECT_EQ(lan->sent.size(), 1u);
}

TEST_F(NetworkManagerTest, MatchMessagesCountOnlyDuringAMatchAndAreNotKept) {
    Posts posts{"Blood", "ReceivedInstantMessage", "PeerGasRemove"};
    addSoldier("3");
    // The 20 is the damage and the closing '3' the id of the soldier hit, which is why that
    // soldier ends at 80.
    const Bytes damage{protocol::MID_DAMAGE, 0, 0, 0, 20, 12, 10, 0, '3'};
    const Bytes gas{protocol::MID_GAS_REMOVE, 1, 0, 2, 0};
    queue("5", damage);
    queue("5", gas);
    queue("5", chat("hi"));
    manager.updateNetworkObjects(0);
    EXPECT_EQ(posts.seen, (std::vector<std::string>{"ReceivedInstantMessage:5"}));
    // Switching the match on brings nothing back: the damage and gas records were used up by the
    // update before it, so the next update finds an empty queue.
    manager.setInGame(true);
    manager.updateNetworkObjects(0);
    EXPECT_EQ(posts.seen.size(), 1u);
    queue("5", damage);
    queue("5", gas);
    manager.updateNetworkObjects(0);
    EXPECT_EQ(posts.seen, (std::vector<std::string>{"ReceivedInstantMessage:5", "Blood:", "PeerGasRemove:"}));
    EXPECT_EQ(soldiers->objectAs<SoldierRemoteController>("3")->getHP(), 80);
}

TEST_F(NetworkManagerTest, OneBadEntryLeavesTheRestOfTheQueue) {
    Posts posts{"ReceivedInstantMessage", "ServerPlayerCount"};
    // With the match on, no entry is passed over merely for arriving outside one.
    manager.setInGame(true);
    // Each entry breaks a different rule. The disconnect record, for instance, gives its text
    // length as the bytes 9 and 9, which is 2313, while one character follows.
    const struct {
        const char* name;
        Bytes bytes;
    } bad[] = {
        {"empty", {}},
        {"truncated location", {protocol::MID_LOCATION, 1, 0, 2}},
        {"over-long player count", {protocol::MID_SPAWN_REQUEST, 1, 2, 0, 3, 0, 9}},
        {"unterminated peer address", {protocol::MID_PEER_JOINED, 4, 1, 0, '1', '2'}},
        {"length past the end", {protocol::MID_SERVER_DISCONNECT, 9, 9, 'x'}},
        {"unlisted kind", {120, 1, 2}},
        {"unused kinds", {11}},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.name);
        posts.seen.clear();
        // The good chat line is queued right behind the bad entry in the same update, so it
        // arrives only if the bad one is dropped without stopping the run.
        queue("S", c.bytes);
        queue("4", chat("after"));
        manager.updateNetworkObjects(0);
        EXPECT_EQ(posts.seen, (std::vector<std::string>{"ReceivedInstantMessage:4"}));
    }
    // The peer-joined record with the unterminated address must not have left a half-read peer 4
    // behind.
    EXPECT_EQ(manager.getPeerPlayers()->count(), 0u);
}

TEST_F(NetworkManagerTest, KindsOnlyTheServerSendsChangeNothingFromAPeer) {
    Posts posts{"DisconnectedByServer", "ReceivedInstantMessage", "PeerConnected"};
    manager.setLocalPeerID("3");
    manager.addNewPeerID("5");
    // Adding peer 5 posted a PeerConnected of its own, which would blur the comparison below.
    posts.seen.clear();
    const Bytes fromPeer[] = {
        {protocol::MID_YOUR_PEERID, 9}, {protocol::MID_PEER_JOINED, 1, 0},
        {protocol::MID_PEER_LEFT, 5},   {protocol::MID_SERVER_DISCONNECT, 0, 0},
        {protocol::MID_CTF_MODE},       {protocol::MID_AUTH_REQUEST},
    };
    for (const Bytes& bytes : fromPeer) queue("5", bytes);
    // A peer's line marked as the server's is still the peer's.
    queue("5", {protocol::MID_CHAT, 1, 'x'});
    manager.updateNetworkObjects(0);
    // The first record in the list tried to make this 9.
    EXPECT_EQ(manager.getLocalPeerID(), "3");
    EXPECT_EQ(manager.getPeerPlayers()->count(), 1u);
    EXPECT_FALSE(CTF_MODE);
    EXPECT_EQ(posts.seen, (std::vector<std::string>{"ReceivedInstantMessage:5"}));
    // The same from the server counts.
    queue("S", {protocol::MID_CTF_MODE});
    queue("S", {protocol::MID_PEER_JOINED, 1, 0});
    queue("S", {protocol::MID_CHAT, 1, 'x'});
    manager.updateNetworkObjects(0);
    EXPECT_TRUE(CTF_MODE);
    // The joined peer "1" sorts before the local "3" and takes the lead, which shows that the
    // server's record reached the table.
    EXPECT_EQ(manager.getLeaderPeerID(), "1");
    // The same bytes carried the name "5" when peer 5 sent them. The marker byte gives the name
    // "Server" only together with the server as the sender.
    EXPECT_EQ(posts.seen.back(), "ReceivedInstantMessage:Server");
}

TEST_F(NetworkManagerTest, ChatFilterAndPingBookkeeping) {
    NetworkMessageDispatcher& d = *manager.getDispatcher();
    chatMask = 1;
    // In this mode "e" and "a" become underscores while both the small and the capital "o" stay.
    // Mode 2 below replaces the whole text, and 0 leaves it alone.
    EXPECT_EQ(d.filterText("Hello Oscar"), "H_llo Osc_r");
    chatMask = 2;
    EXPECT_EQ(d.filterText("anything"), "___ FULL CHAT FILTER ON ___");
    chatMask = 0;
    EXPECT_EQ(d.filterText("Hello"), "Hello");
    EXPECT_EQ(d.getPlayerPingById("nobody"), 0);
    d.setPlayerPingById("4", 35);
    // Written through the dispatcher and read through the manager: both look at the same pings. An
    // id without one reads as 0.
    EXPECT_EQ(manager.getPlayerServerPing("4"), 35);
}

TEST_F(NetworkManagerTest, LocationsMoveTheSendersRemoteSoldier) {
    SoldierRemoteController* soldier = addSoldier("3");
    manager.setInGame(true);
    // Standing with the motion block and the ping: x 300, y -40, aim 180, state dead.
    const Bytes location{protocol::MID_LOCATION_MOTION, 0x2c, 0x01, 0xd8, 0xff, 0x00, 0x80, 10, 4, 0,
                         protocol::MID_MOTION,          100,  0,    255,  64,   128,  90,   50, 0, 18};
    queue("3", location);
    manager.updateNetworkObjects(0);
    // Coordinates are signed 16-bit numbers, low byte first: 0x2c 0x01 is 0x012c, or 300, and 0xd8
    // 0xff is 0xffd8, or -40.
    EXPECT_EQ(soldier->getRemotePosition().x, 300);
    EXPECT_EQ(soldier->getRemotePosition().y, -40);
    // The angle bytes 0x00 0x80 make 0x8000, half of the 16-bit range and so half a turn. The
    // tolerance takes up the rounding.
    EXPECT_NEAR(soldier->getFireAngle(), 180, 0.01);
    EXPECT_NEAR(cpvlength(soldier->getRemoteVelocity()), 196.078, 0.01);
    EXPECT_EQ(manager.getPlayerServerPing("3"), 35);
    EXPECT_FALSE(soldier->isSnapPending());
    // The first location puts the body in place at once, before any updateStep, so a newcomer does
    // not glide in from elsewhere.
    EXPECT_EQ(cpBodyGetPosition(soldier->getBody()).x, 300);

    // Later positions are eased: 0.1245 of the way at 60 frames a second.
    Bytes moved = location;
    moved[1] = 0x90;  // x 400
    moved[2] = 0x01;
    queue("3", moved);
    manager.updateNetworkObjects(0);
    // The message sets the target of 400, and the step moves the body towards it: 0.1245 of the
    // 100 in between gives about 312.45.
    soldier->updateStep(1.0f / 60);
    EXPECT_NEAR(cpBodyGetPosition(soldier->getBody()).x, 300 + 100 * 0.1245, 0.01);

    // From an unknown sender nothing moves.
    queue("8", location);
    manager.updateNetworkObjects(0);
    // The record from peer 8 carries x 300, so a value still at 400 shows that it was not applied
    // to soldier 3.
    EXPECT_EQ(soldier->getRemotePosition().x, 400);
}

TEST_F(NetworkManagerTest, ARemoteSoldierDiesOnceAndComesBackWhereItIsNext) {
    Posts posts{"PeerPlayerDead"};
    SoldierRemoteController* soldier = addSoldier("3");
    manager.setInGame(true);
    Bytes location{protocol::MID_LOCATION_MOTION, 10, 0, 20, 0, 0, 0, 0, 3, 0,
                   protocol::MID_MOTION_DEAD,     0,  0, 0,  0, 0, 0, 0, 0};
    // The same death is queued twice for one update, as a peer may well repeat its state. The
    // soldier remembers that it is dead, so one notice is posted.
    queue("3", location);
    queue("3", location);
    manager.updateNetworkObjects(0);
    soldier->updateStep(1.0f / 60);
    EXPECT_EQ(posts.seen.size(), 1u);
    EXPECT_TRUE(soldier->isDead());
    // The step after the death takes the body to the parking place, away from where the soldier
    // fell.
    EXPECT_EQ(cpBodyGetPosition(soldier->getBody()).x, SoldierRemoteController::kParking.x);
    // Byte 10 is the kind of the motion block, and changing it from the dead form to the ordinary
    // one is what revives the soldier. Byte 1 is the low byte of x, now 200.
    location[10] = protocol::MID_MOTION;
    location[1] = 200;
    queue("3", location);
    manager.updateNetworkObjects(0);
    EXPECT_FALSE(soldier->isDead());
    soldier->updateStep(1.0f / 60);
    // Exactly 200 after one step: the return from the parking place is a jump, where easing would
    // have covered just a part of the way.
    EXPECT_EQ(cpBodyGetPosition(soldier->getBody()).x, 200);
}

TEST_F(NetworkManagerTest, RemoteMeleeSwingsForItsTimeWithTheAngleItStartedWith) {
    SoldierRemoteController* soldier = addSoldier("3");
    manager.setInGame(true);
    soldier->setFireAngle(45);
    queue("3", {protocol::MID_PUNCH});
    manager.updateNetworkObjects(0);
    EXPECT_TRUE(soldier->isMeleeActive());
    // Turning the aim during the swing must not turn the swing: 0.2 seconds in, the firing angle
    // is still 45. The second step brings the total to 0.4 seconds, by which time the swing is
    // over.
    soldier->setFireAngle(90);
    soldier->updateStep(0.2f);
    EXPECT_EQ(soldier->getRemoteFiringAngle(), 45);
    soldier->updateStep(0.2f);
    EXPECT_FALSE(soldier->isMeleeActive());
}

TEST_F(NetworkManagerTest, EveryServerOfTheListIsTriedOnceThenAllHaveFailed) {
    transport::LoopbackNetwork network;
    eng::UserDefault* settings = eng::UserDefault::sharedUserDefault();
    // Nobody listens on that port of the in-memory network.
    settings->setStringForKey(NetworkSettings::kHostedServers, "127.0.0.1,A,127.0.0.1,B,127.0.0.1,C");
    // The server setting above is a flat list of address and name pairs, so its six fields make
    // three servers.
    settings->setIntegerForKey(NetworkSettings::kHostedServerPort, 9);
    settings->setIntegerForKey(NetworkSettings::kClientPort, 0);
    settings->setStringForKey(NetworkSettings::kStoredServerList, "");
    RakNetDelegate* transport = manager.getRakNetInstance();
    // The transport gets its peers from the in-memory network, so connecting here opens no real
    // socket. The factory refers to the local network object, which must exist whenever a peer is
    // created.
    transport->setPeerFactory([&network] { return network.createPeer(); });
    std::vector<std::string> seen;
    auto* center = eng::NotificationCenter::sharedNotificationCenter();
    // Status texts are cut to six characters, enough to tell the two kinds apart without tying the
    // test to their full wording. A notice without text is recorded by its name.
    for (const char* name : {"ServerStatusUpdate", "AllServerConnectionsFailed"})
        center->addObserver(&seen, name, [&seen, name](eng::Ref* o) {
            auto* text = dynamic_cast<eng::String*>(o);
            seen.push_back(text ? std::string(text->getCString()).substr(0, 6) : std::string(name));
        });
    manager.useRakNetQP();
    manager.connectToServer(true);
    // A failed attempt is noticed in the update, which then moves on to the next server. Ten
    // frames are more than the three servers need, so a repeated attempt would show up as extra
    // entries.
    for (int frame = 0; frame < 10; ++frame) manager.updateNetworkObjects(0);
    EXPECT_EQ(seen, (std::vector<std::string>{"TRYING", "CONNEC", "TRYING", "CONNEC", "TRYING", "CONNEC",
                                              "AllServerConnectionsFailed"}));
    // No further attempt until the list is rebuilt.
    seen.clear();
    manager.connectToServer(false);
    EXPECT_EQ(seen, (std::vector<std::string>{"AllServerConnectionsFailed"}));
    // The callbacks write to a local vector, and the notification center outlives it.
    center->removeAllObservers(&seen);

    EXPECT_EQ(transport->getServerList().size(), 3u);
    // Index 2 is the last of three, so the next one wraps to 0. An index past the end, such as 7,
    // also becomes 0.
    transport->setServerIndex(2);
    transport->nextServerIndex();
    EXPECT_EQ(transport->getServerIndex(), 0);
    transport->setServerIndex(7);
    EXPECT_EQ(transport->getServerIndex(), 0);
    // Shut down while the in-memory network still exists: the manager, and the transport with it,
    // outlives this local.
    transport->shutdown();
    // The settings object is shared, so the list would otherwise still be there for later tests.
    settings->setStringForKey(NetworkSettings::kHostedServers, "");
}

TEST_F(NetworkManagerTest, AGunsHitIsWorkedOutFromTheGunNotFromTheByteSent) {
    Weapon* gun = WeaponFactory::sharedWeaponFactory()->getBulletWeaponInfoFromAmmoType(ItemType(7));
    ASSERT_NE(gun, nullptr);
    ASSERT_GT(gun->getRange(), 0);
    // The expected losses are worked out from the gun's own numbers, so the test holds when the
    // gun is rebalanced.
    const int full = gun->getDamage();
    const int range = gun->getRange();
    // Both gun cases send 99, which must not show in the result. A gun with damage 20 would take
    // 30 for the head shot and 10 beyond its range. The second form has two bytes for the
    // distance, low byte first: a range of 500 makes it 600, sent as 0x58 and 0x02.
    const struct {
        const char* name;
        Bytes bytes;
        int lost;
    } cases[] = {
        {"head shot within range",
         {protocol::MID_DAMAGE, 0, 0, 0, 99, 7, 10, 1, '3'},
         static_cast<int>(full * 1.5)},
        {"second form beyond range",
         {protocol::MID_DAMAGE2, 0, 0, 0, 99, 7, static_cast<uint8_t>((range + 100) & 0xff),
          static_cast<uint8_t>((range + 100) >> 8), 0, 1, '3'},
         static_cast<int>(full * 0.5)},
        // Not a gun: the byte counts.
        {"grenade", {protocol::MID_DAMAGE, 0, 0, 0, 12, 2, 10, 0, '3'}, 12},
    };
    manager.setInGame(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new soldier at full health for each case, taken out again at the end, so that no loss
        // carries over.
        SoldierRemoteController* soldier = addSoldier("3");
        soldier->setHP(100);
        queue("5", c.bytes);
        manager.updateNetworkObjects(0);
        EXPECT_EQ(soldier->getHP(), 100 - c.lost);
        soldiers->removeObjectForKey("3");
    }
}

TEST_F(NetworkManagerTest, LocalSessionsAreListedAsDiscoveryReportsThem) {
    manager.listenForGameEvents();
    manager.listenForGameEvents();
    auto* center = eng::NotificationCenter::sharedNotificationCenter();
    // An added session is announced as a pair of key and name, whereas its removal below needs
    // just the key.
    const auto session = [](const char* key, const char* name) {
        eng::Array* pair = eng::Array::create();
        pair->addObject(eng::String::create(key));
        pair->addObject(eng::String::create(name));
        return pair;
    };
    // Observed once although listened for twice; a listed key keeps its first name.
    center->postNotification("ADD_LOCAL_SESSION", session("10.0.0.2|9331", "FIRST"));
    center->postNotification("ADD_LOCAL_SESSION", session("10.0.0.2|9331", "SECOND"));
    center->postNotification("ADD_LOCAL_SESSION", session("10.0.0.3|9332", "OTHER"));
    // This is the manager's own table and not a snapshot, so the counts below follow later notices
    // without asking again.
    eng::Dictionary* sessions = manager.getAvailableSessions();
    ASSERT_EQ(sessions->count(), 2u);
    EXPECT_STREQ(sessions->objectAs<eng::String>("10.0.0.2|9331")->getCString(), "FIRST");
    center->postNotification("REMOVE_LOCAL_SESSION", eng::String::create("10.0.0.3|9332"));
    EXPECT_EQ(sessions->count(), 1u);
    center->postNotification("REMOVE_ALL_LOCAL_SESSIONS");
    EXPECT_EQ(sessions->count(), 0u);

    // The browser's chosen session is joined once, when the lobby opens.
    auto bridge = std::make_unique<FakeBridge>();
    FakeBridge* lan = bridge.get();
    manager.setLocalNetworkBridge(std::move(bridge));
    manager.useRakNetLAN();
    manager.setSessionToJoin("10.0.0.2|9331");
    manager.updateSession();
    manager.updateSession();
    EXPECT_EQ(lan->joined, (std::vector<std::string>{"10.0.0.2|9331"}));
    // The first update joins and clears the key, which leaves the second nothing to join.
    EXPECT_TRUE(manager.getSessionToJoin().empty());
}

TEST_F(NetworkManagerTest, AddSoldierIntroducesTheLocalSoldierToOnePeer) {
    auto bridge = std::make_unique<FakeBridge>();
    FakeBridge* lan = bridge.get();
    manager.setLocalNetworkBridge(std::move(bridge));
    manager.useRakNetLAN();
    eng::Array* items = eng::Array::create();
    for (int type : {7, 3}) {
        Weapon* item = WeaponFactory::sharedWeaponFactory()->createWeaponFromAmmoType(type);
        item->setUUID("1:" + std::to_string(type));
        items->addObject(item);
    }
    // Anything in the list that is not a weapon is skipped and sends nothing, hence four messages
    // and not five.
    items->addObject(eng::String::create("not an item"));
    manager.addSoldier(items, "4");
    ASSERT_EQ(lan->sent.size(), 4u);
    // As many peers as messages means that all four were addressed to peer 4: a broadcast would
    // have added bytes without a peer.
    EXPECT_EQ(lan->to, (std::vector<std::string>(4, "4")));
    const uint8_t kinds[] = {protocol::MID_PLAYER_SETUP, protocol::MID_WEAPON_CREATE,
                             protocol::MID_WEAPON_CREATE, protocol::MID_WEAPON_CHANGE};
    // The set-up comes first, then one create per weapon in list order, and the change last, when
    // both weapons have been introduced.
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(lan->sent[i][0], kinds[i]) << i;
    EXPECT_EQ(lan->sent[1][1], 7);
    EXPECT_EQ(lan->sent[2][1], 3);
}

TEST_F(NetworkManagerTest, ADestroyedNetworkSelectsNothingAndSendsNothing) {
    auto bridge = std::make_unique<FakeBridge>();
    manager.setLocalNetworkBridge(std::move(bridge));
    manager.useRakNetLAN();
    manager.listenForGameEvents();
    manager.addNewPeerID("4");
    queue("4", chat("hello"));
    // With this, the peer table, the queue and the session list all hold something, so the zeros
    // checked after destroyNetwork are its doing.
    eng::NotificationCenter::sharedNotificationCenter()->postNotification("ADD_LOCAL_SESSION", [] {
        eng::Array* pair = eng::Array::create();
        pair->addObject(eng::String::create("10.0.0.2|9331"));
        pair->addObject(eng::String::create("HOST"));
        return pair;
    }());
    manager.destroyNetwork();
    EXPECT_EQ(NetworkManager::getConnectionType(), kConnectionNone);
    EXPECT_FALSE(manager.isUsingHostedServer());
    EXPECT_EQ(manager.getCurrentBridge(), nullptr);
    EXPECT_EQ(manager.getLocalNetworkBridge(), nullptr);
    EXPECT_EQ(manager.getQueuedMessageCount(), 0u);
    EXPECT_EQ(manager.getPeerPlayers()->count(), 0u);
    EXPECT_EQ(manager.getAvailableSessions()->count(), 0u);
    // Nothing observed, nothing sent, and the pump still runs.
    Posts posts{"PeerConnected"};
    auto* center = eng::NotificationCenter::sharedNotificationCenter();
    // Posted after the destruction to show that the manager no longer reacts: the chat line is not
    // sent and the session list stays empty.
    center->postNotification("SendInstantMessage", eng::String::create("anyone?"));
    center->postNotification("ADD_LOCAL_SESSION", eng::Array::create());
    manager.sendWeaponChange();
    manager.updateNetworkObjects(0.1f);
    EXPECT_EQ(manager.getAvailableSessions()->count(), 0u);
    EXPECT_EQ(manager.getMatchPeersCount(), 0);
    EXPECT_TRUE(manager.getPeerPlayerKeys().empty());
    // The manager can still be used afterwards: the table takes a new peer.
    manager.addNewPeerID("5");
    EXPECT_EQ(manager.getPeerPlayerKeys(), (std::vector<std::string>{"5"}));
}

TEST_F(NetworkManagerTest, DroneMessagesCountOnlyFromTheCurrentLeader) {
    Posts posts{"EnemyDestroyed", "EnemySpawned"};
    manager.setInGame(true);
    manager.setLocalPeerID("3");
    manager.addNewPeerID("2");
    manager.addNewPeerID("5");
    ASSERT_EQ(manager.getLeaderPeerID(), "2");
    NetworkMessageDispatcher& d = *manager.getDispatcher();
    // Made by the dispatcher's own builder, so the record is well formed and the sender is the one
    // reason to refuse it.
    queue("5", d.getEnemyDestroyData("enemy5"));
    queue("5", d.getEnemySpawnData("enemy6", 0));
    manager.updateNetworkObjects(0);
    EXPECT_TRUE(posts.seen.empty()) << "a peer that is not the leader moves no drone";
    // The same record as before now counts, because "2" is the smallest of "2", "3" and "5".
    queue("2", d.getEnemyDestroyData("enemy5"));
    manager.updateNetworkObjects(0);
    EXPECT_EQ(posts.seen, (std::vector<std::string>{"EnemyDestroyed:enemy5"}));
    // Once the leader leaves, the next smallest id leads; the leader itself follows no one.
    manager.removePeerID("2");
    ASSERT_EQ(manager.getLeaderPeerID(), "3");
    queue("5", d.getEnemyDestroyData("enemy7"));
    manager.updateNetworkObjects(0);
    // With "3" leading, the local player is the leader, and a drone message from peer 5 is refused
    // just as it was under peer 2.
    EXPECT_EQ(posts.seen.size(), 1u);
}
