// The custom room lobby in this process against a custom game server over
// real UDP on loopback, the other players reduced to their wire: creating a
// room as its host, a second player joining it, settings relayed to the
// room, the host booting a player, a guest who is booted or refused and
// goes back to the custom server list once; the host is the server's word
// alone, never a local-network flag left over; the room password goes only
// to the room's server; out-of-range maps announce nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "HostedServer.h"
#include "LobbyTestSupport.h"
#include "RoomClient.h"
#include "engine/LabelTTF.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "lobby/GameCustomizeLayer.h"
#include "lobby/LobbyDelegate.h"
#include "lobby/LobbyLayer.h"
#include "lobby/PlayerLobbyOnlineHostedCustom.h"
#include "network/RakNetDelegate.h"
#include "shell/AMessageBox.h"
#include "shell/NotificationNames.h"

namespace {

using roomtest::RoomClient;

// Counts the ways out of the lobby separately, so a test can tell that the right one was taken,
// that it was taken once and that the others were not.
struct ExitCounter : LobbyDelegate {
    int starts = 0, exits = 0, customGames = 0;
    void onStartGame() override { ++starts; }
    void onExitGame() override { ++exits; }
    void onCustomGames() override { ++customGames; }
};

void post(const char* name, eng::Ref* payload = nullptr) {
    eng::NotificationCenter::sharedNotificationCenter()->postNotification(name, payload);
}

// The lobby over the recording network: no server, the notifications posted by the test.
class CustomRoomLobbyTest : public LobbyTest {
  protected:
    // The connection and the local id are set before the lobby is made. In these tests "4" is the
    // local player and "7" another one.
    void SetUp() override {
        LobbyTest::SetUp();
        network.useRakNetCustom();
        network.setLocalPeerID("4");
        lobby = PlayerLobbyOnlineHostedCustom::create();
        ASSERT_TRUE(lobby);
        lobby->setLobbyDelegate(&delegate);
    }
    void TearDown() override {
        lobby->exited();
        lobby.reset();
        // This flag and the connection type outlive the fixture, so they are put back for the
        // tests that follow.
        s_bLocalHost = false;
        NetworkManager::setConnectionType(kConnectionNone);
        LobbyTest::TearDown();
    }
    // Posts the room's settings as the network would. The first value is the map, the second the
    // most players, the third the match time in seconds and the fifth the seconds left of a match
    // already running: {1, 8, 300, 0, 90, 0} is map 1 for 8 players, 300 seconds long, with 90
    // still to wait.
    void announce(std::initializer_list<int> values) {
        eng::Array* list = eng::Array::create();
        for (int v : values) list->addObject(eng::Integer::create(v));
        post(notification::SetCustomGameData, list);
    }
    // The titles come in the order the alerts were opened.
    std::vector<std::string> alertTitles() const {
        std::vector<std::string> titles;
        for (AMessageBox* box : lobby->getOpenAlerts()) titles.push_back(box->getTitleLabel()->getString());
        return titles;
    }

    ExitCounter delegate;
    eng::RefPtr<PlayerLobbyOnlineHostedCustom> lobby;
};

TEST_F(CustomRoomLobbyTest, TheLobbySceneMakesThisLobbyForCustomRooms) {
    gameType = kGameTypeOnlineMatch;
    LobbyLayer* layer = LobbyLayer::create();
    ASSERT_TRUE(layer);
    // The cast gives null for any other kind of lobby, which fails the check.
    EXPECT_TRUE(dynamic_cast<PlayerLobbyOnlineHostedCustom*>(layer->getLobby()));
}

TEST_F(CustomRoomLobbyTest, TheRoomRequestCarriesWhatTheNetworkManagerHolds) {
    // A creator sends the account's e-mail, the name and the password; a joiner the key and password.
    network.setCustomRoomInfo(true, "ignored", "DEN", "s3cret");
    // The lobby answers this notification with a create or a join message, chosen by the first
    // argument of setCustomRoomInfo.
    post(notification::RequestCustomStatus);
    ASSERT_EQ(network.ofKind(protocol::MID_ROOM_CREATE).size(), 1u);
    network.setCustomRoomInfo(false, "0badf00d", "DEN", "s3cret");
    post(notification::RequestCustomStatus);
    const auto joins = network.ofKind(protocol::MID_ROOM_JOIN);
    ASSERT_EQ(joins.size(), 1u);
    // [49][u16 8][key][u16 8][base64 of "s3cret"], to the server like every message.
    const std::string expected =
        std::string("\x31\x08\x00", 3) + "0badf00d" + std::string("\x08\x00", 2) + "czNjcmV0";
    // The lengths are little-endian, so 08 00 is 8: the key has 8 characters, and the 6 bytes of
    // the password become 8 in base64. The explicit sizes 3 and 2 keep the zero bytes, at which a
    // plain literal would be cut. The pieces are joined with + because a hex escape would
    // otherwise swallow the key's first digits.
    EXPECT_EQ(std::string(joins[0].bytes.begin(), joins[0].bytes.end()), expected);
}

TEST_F(CustomRoomLobbyTest, ASummaryFillsFromTheAnnouncementAndBadMapsAnnounceNothing) {
    // Labels and buttons are refreshed by a step, so one has to run before the waiting state can
    // be read, and again after each announcement.
    lobby->viewUpdateStep(0.2f);
    EXPECT_EQ(lobby->getMapNameLabel()->getString(), "LOADING...");
    EXPECT_EQ(lobby->getGameTimeLabel()->getString(), "GAME TIME:");
    EXPECT_FALSE(lobby->getMapMinimap()->isVisible());
    EXPECT_FALSE(lobby->getOptionsButton()->isVisible()) << "OPTIONS waits for the room";
    // The other five values are good, so the map alone causes the refusal. The whole announcement
    // is dropped with it: the most players stays 0 and not 4.
    for (int bad : {16, -1, 255}) announce({bad, 4, 600, 1, 0, 0});
    lobby->viewUpdateStep(0.2f);
    EXPECT_EQ(lobby->getMapNameLabel()->getString(), "LOADING...");
    EXPECT_EQ(lobby->getRoomMaxPlayers(), 0);
    announce({3, 6, 390, 1, 0, 0});
    lobby->viewUpdateStep(0.2f);
    EXPECT_NE(lobby->getMapNameLabel()->getString(), "LOADING...");
    // 390 seconds are 6 minutes and 30 seconds. Map 3 is taken after three refusals, so a bad
    // announcement does not block a later good one.
    EXPECT_EQ(lobby->getGameTimeLabel()->getString(), "GAME TIME: 06:30");
    EXPECT_EQ(lobby->getPlayersLabel()->getString(), "PLAYERS: 1/6") << "the own row counts";
    EXPECT_TRUE(lobby->getMapMinimap()->isVisible());
    EXPECT_TRUE(lobby->getOptionsButton()->isVisible());
    // This global holds the length the match will be played at, apart from the room's setting that
    // the label shows. The two differ once matches are shortened, as below.
    EXPECT_EQ(multiplayerGameTime, 390);

    // A desktop host that shortens matches for trying shortens the room's match, not its settings.
    LobbyLayer::setMatchSeconds(20);
    announce({3, 6, 390, 1, 0, 0});
    // The override counts when the announcement arrives, so it can be cleared straight afterwards.
    // It is static and would otherwise carry over into later tests.
    LobbyLayer::setMatchSeconds(0);
    lobby->viewUpdateStep(0.2f);
    EXPECT_EQ(multiplayerGameTime, 20);
    EXPECT_EQ(lobby->getGameTimeLabel()->getString(), "GAME TIME: 06:30");
    EXPECT_EQ(lobby->getCustomizeLayer()->settings.time, 390);
}

TEST_F(CustomRoomLobbyTest, AStaleLocalNetworkFlagMakesNobodyTheRoomsHost) {
    // The flag says this player hosts while the server's word is "7"; the server's word has to
    // win.
    s_bLocalHost = true;
    network.setCustomHostID("7");
    network.addPeer("7", "HOSTY");
    lobby->updateLabels();
    lobby->viewUpdateStep(0.2f);
    EXPECT_FALSE(lobby->isRoomHost());
    EXPECT_FALSE(lobby->getCustomizeButton()->isVisible());
    EXPECT_EQ(lobby->getHostLine(), "HOST: HOSTY");
    // His player options offer no BOOT or BAN.
    LobbyRow* row = lobby->getRows().at("7").get();
    lobby->onLobbyRowSelected(row);
    lobby->onPlayerDetail(nullptr);
    ASSERT_EQ(lobby->getOpenAlerts().size(), 1u);
    // The two are EXIT and FRIEND; the room's host would see four.
    EXPECT_EQ(lobby->getOpenAlerts()[0]->getButtonMenu()->getChildrenCount(), 2u);

    // Once the server names him, he hosts; ready, he does not see CUSTOMIZE.
    network.setCustomHostID("4");
    // The step is what brings the button in line with the new host id.
    lobby->viewUpdateStep(0.2f);
    EXPECT_TRUE(lobby->isRoomHost());
    EXPECT_TRUE(lobby->getCustomizeButton()->isVisible());
    // Being ready hides CUSTOMIZE even though he is still the host.
    lobby->afterReady();
    lobby->viewUpdateStep(0.2f);
    EXPECT_FALSE(lobby->getCustomizeButton()->isVisible());
}

TEST_F(CustomRoomLobbyTest, AMatchInProgressShowsTheWaitThenJoining) {
    network.setCustomHostID("7");
    announce({1, 8, 300, 0, 90, 0});
    lobby->viewUpdateStep(0.2f);
    EXPECT_TRUE(lobby->isJoining());
    // One step of 0.2 s leaves 89.8 of the 90 seconds, and the part of a second is cut off: 01:29.
    EXPECT_EQ(lobby->getCentreNotice()->getString(), "Game in progress, waiting to join: 01:29");
    EXPECT_EQ(lobby->getCentreNotice()->getColor(), eng::Color3B(255, 255, 0));
    // 450 steps of 0.2 s are 90 seconds; with the step already taken the count is surely past
    // zero, whatever the rounding of the floats.
    for (int i = 0; i < 450; ++i) lobby->viewUpdateStep(0.2f);
    EXPECT_EQ(lobby->getCentreNotice()->getString(), "Joining...");
    EXPECT_EQ(lobby->getCentreNotice()->getColor(), eng::Color3B(0, 255, 0));
    // The notice still reads "Joining..." when the count has run out. It is gone once the host has
    // come in as a peer and two more steps have run.
    network.addPeer("7", "HOSTY");
    lobby->updateLabels();
    lobby->viewUpdateStep(0.2f);
    lobby->viewUpdateStep(0.2f);
    EXPECT_FALSE(lobby->isJoining());
    EXPECT_FALSE(lobby->getCentreNotice()->isVisible());
}

TEST_F(CustomRoomLobbyTest, FailureAlertsLeadBackToTheServerListOnceAndGoWithTheLobby) {
    post(notification::DisconnectedByServer,
         arrayOf({eng::String::create("Booted"), eng::String::create("The host has removed you.")}));
    post(notification::ConnectionLost);
    // The second failure adds its alert and leaves the first one open.
    EXPECT_EQ(alertTitles(), (std::vector<std::string>{"Booted", "Server Connection Lost"}));
    EXPECT_TRUE(lobby->isServerLost());
    // The poll does not reconnect once a failure was shown.
    network.sent.clear();
    // These steps cover 40 seconds of lobby time. What they sent is judged at the end of the test,
    // where no join message may be found.
    for (int i = 0; i < 200; ++i) lobby->viewUpdateStep(0.2f);
    AMessageBox* first = lobby->getOpenAlerts()[0];
    // The press takes the lobby's alerts down, this one included; the extra reference keeps the
    // box alive until its handler has returned.
    eng::RefPtr<AMessageBox> keep(first);
    first->onButtonClicked(nullptr);
    EXPECT_EQ(delegate.customGames, 1);
    // A failure in a custom room leads to the server list, not out to where a plain exit goes.
    EXPECT_EQ(delegate.exits, 0);
    // Leaving took the other alert down; a late press or a second failure does nothing.
    EXPECT_TRUE(lobby->getOpenAlerts().empty());
    post(notification::AllServerConnectionsFailed);
    // Stands for the press that comes too late; the count must stay at 1.
    lobby->alertResponse(0);
    EXPECT_EQ(delegate.customGames, 1);
    EXPECT_TRUE(lobby->getOpenAlerts().empty());
    // A server that asks for the room again while the lobby slides away (a
    // reconnect) does not take the booted player back into the room.
    network.setCustomRoomInfo(false, "0badf00d", "DEN", "s3cret");
    post(notification::RequestCustomStatus);
    // The room info was set to a valid join just before, so an empty list means the lobby held
    // back and not that it had nothing to send.
    EXPECT_TRUE(network.ofKind(protocol::MID_ROOM_JOIN).empty());
}

TEST_F(CustomRoomLobbyTest, TheHostBootsOrBansOnlyAPlayerWhoIsStillThere) {
    network.setCustomHostID("4");
    network.addPeer("7", "GUEST");
    lobby->updateLabels();
    LobbyRow* row = lobby->getRows().at("7").get();
    lobby->onLobbyRowSelected(row);
    // 1 boots and 2 bans; the number goes out as the message's second byte.
    lobby->messageBoxHandlerKick(1);
    lobby->messageBoxHandlerKick(2);
    const auto kicks = network.ofKind(protocol::MID_ROOM_KICK);
    ASSERT_EQ(kicks.size(), 2u);
    // Message kind 51, then the action, then the player's id, which turns from the text "7" into
    // the byte 7.
    EXPECT_EQ(kicks[0].bytes, (std::vector<uint8_t>{51, 1, 7}));
    EXPECT_EQ(kicks[1].bytes, (std::vector<uint8_t>{51, 2, 7}));
    // Posted while the peer is still listed, and followed by his removal.
    post(notification::BeforePeerDisconnected, eng::String::create("7"));
    network.dropPeer("7");
    lobby->updateLabels();
    // The row was selected before he left, so the handler has to check that the player is still
    // there. It sends no third message and shows an alert instead.
    lobby->messageBoxHandlerKick(1);
    EXPECT_EQ(network.ofKind(protocol::MID_ROOM_KICK).size(), 2u);
    EXPECT_EQ(alertTitles(), (std::vector<std::string>{"Boot Failed"}));
}

// The lobby against a custom game server started here; the lobby's network
// manager is real, the other players are RoomClients.
class CustomRoomLiveTest : public LobbyTest {
  protected:
    // Port 0 lets the system pick a free one, so the server must be started before its port is
    // read and stored in the settings where the lobby's side finds it. The live manager takes the
    // recording one's place before it starts listening and gets its custom server. The lobby is
    // not made here, as each test first chooses its room.
    void SetUp() override {
        LobbyTest::SetUp();
        server.setCustomRooms(true);
        ASSERT_TRUE(server.start(0, NetworkSettings::kDefaultServerPassword));
        eng::UserDefault::sharedUserDefault()->setIntegerForKey(NetworkSettings::kHostedServerPort,
                                                                server.getPort());
        NetworkManager::setSharedNetworkManager(&live);
        live.listenForGameEvents();
        live.useRakNetCustom();
        live.getRakNetInstance()->setCustomServer({"127.0.0.1", "ROOM SERVER"});
        ASSERT_TRUE(other.start(server.getPort(), NetworkSettings::kDefaultServerPassword));
    }
    // The lobby leaves first, while its manager and the server still run, and the server stops
    // last. The shared pointer then goes back to the recording manager, because live is destroyed
    // with the fixture and the pointer would dangle.
    void TearDown() override {
        if (lobby) lobby->exited();
        lobby.reset();
        other.stop();
        live.endMatch();
        server.stop();
        NetworkManager::setSharedNetworkManager(&network);
        NetworkManager::setConnectionType(kConnectionNone);
        LobbyTest::TearDown();
    }
    // Called after setCustomRoomInfo, since the lobby asks for the room that the network manager
    // holds at that time.
    void openLobby() {
        lobby = PlayerLobbyOnlineHostedCustom::create();
        ASSERT_TRUE(lobby);
        lobby->setLobbyDelegate(&delegate);
        lobby->entered();
    }
    // The server, the lobby's frames and the other player, until done.
    bool runUntil(const std::function<bool()>& done, int ms = 8000) {
        // Nothing here moves by itself: the server, the other player and the lobby advance in this
        // loop alone, so a test must wait through it for anything that crosses the network. The
        // limit is real time, while the lobby's time grows by 0.02 s a pass however long the pass
        // takes.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        float second = 0;
        // The condition is tried before the clock, so one that holds already returns true without
        // a pass.
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            server.update(1);
            other.poll();
            // Lets a test connect the other player, or have him make a room, before a lobby is
            // open.
            if (!lobby) continue;
            lobby->updateNetworkStep(0.02f);
            lobby->viewUpdateStep(0.02f);
            // The lobby's once-a-second step, reached after about 50 passes of 0.02 s.
            if ((second += 0.02f) >= 1) {
                second = 0;
                lobby->labelUpdateStep(1);
            }
        }
        return true;
    }
    // Reads one value of the last room settings the other player received: entry 1 is the map,
    // entry 2 the most players. "none" equals no number, so a wait on it goes on until a message
    // has come.
    std::string lastSetting(int index) const {
        const auto settings = other.ofKind(protocol::MID_CUSTOM_ROOM_SETUP, -1);
        return settings.empty() ? "none" : std::to_string(settings.back()[index]);
    }

    HostedServer server;
    NetworkManager live;
    RoomClient other;
    ExitCounter delegate;
    eng::RefPtr<PlayerLobbyOnlineHostedCustom> lobby;
};

TEST_F(CustomRoomLiveTest, TheHostMakesTheRoomAGuestJoinsSettingsReachHimAndTheHostBootsHim) {
    // A creator has no key yet, hence the empty text; the server hands one out.
    live.setCustomRoomInfo(true, "", "DEN OF FOXES", "pa55");
    openLobby();
    // The minimap shows once the room's settings have arrived, so waiting for it as well as for
    // the host role means both answers are in.
    ASSERT_TRUE(runUntil([&] { return lobby->isRoomHost() && lobby->getMapMinimap()->isVisible(); }))
        << live.getLocalPeerID() << " host " << live.getCustomHostID() << " key " << live.getCustomRoomKey()
        << " type " << NetworkManager::getConnectionType() << " map " << lobby->getMapMinimap()->isVisible();
    const std::string key = live.getCustomRoomKey();
    EXPECT_EQ(key.size(), 8u) << "the server's key replaces the empty one";
    // Asks the server too, so the key is not just what the client believes.
    EXPECT_EQ(server.getRooms()->roomOf(std::stoi(live.getLocalPeerID())), key);
    EXPECT_TRUE(lobby->getCustomizeButton()->isVisible());
    EXPECT_EQ(lobby->getRoomLine(), "PRIVATE ROOM: DEN OF FOXES");

    // The id is above 0 once the server has let the player in; his set-up and join come after
    // that.
    ASSERT_TRUE(runUntil([&] { return other.id > 0; }));
    other.setupName("GUEST");
    other.join(key, "pa55");
    ASSERT_TRUE(runUntil([&] { return lobby->getRows().size() == 2; }));
    // A separate wait, because the row and the players label need not change in the same pass.
    ASSERT_TRUE(runUntil([&] { return lobby->getPlayersLabel()->getString() == "PLAYERS: 2/8"; }));

    // CUSTOMIZE: the overlay starts from the room as announced; DONE sends it to the room.
    lobby->onCustomize(nullptr);
    GameCustomizeLayer* overlay = lobby->getCustomizeLayer();
    ASSERT_TRUE(overlay->isVisible());
    EXPECT_FALSE(lobby->getControls()->isVisible());
    EXPECT_EQ(overlay->settings.players, 8);
    EXPECT_EQ(overlay->getRoomPassword(), "pa55");
    // Five presses end on map 5, and four bring the most players from 8 down to 4. The presses
    // change the overlay's copy; the room hears of them through DONE.
    for (int i = 0; i < 5; ++i) overlay->onMapNext(nullptr);
    for (int i = 0; i < 4; ++i) overlay->subPlayer(nullptr);
    for (int i = 0; i < 10; ++i) overlay->addTime(nullptr);
    // The room was made private, so one press turns it public, as the room line checked below
    // shows.
    overlay->onPrivate(nullptr);
    overlay->onDone(nullptr);
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_TRUE(lobby->getControls()->isVisible());
    // Waits for the other player's copy, which proves that the settings went through the server
    // and did not just change on the host's screen.
    ASSERT_TRUE(runUntil([&] { return lastSetting(1) == "5"; }));
    EXPECT_EQ(lastSetting(2), "4");
    ASSERT_TRUE(runUntil([&] { return lobby->getGameTimeLabel()->getString() == "GAME TIME: 10:00"; }));
    EXPECT_EQ(lobby->getPlayersLabel()->getString(), "PLAYERS: 2/4");
    EXPECT_EQ(lobby->getRoomLine(), "PUBLIC ROOM: DEN OF FOXES");

    // Rows are keyed by the player's id as text.
    LobbyRow* guest = lobby->getRows().at(std::to_string(other.id)).get();
    lobby->onLobbyRowSelected(guest);
    lobby->onPlayerDetail(nullptr);
    ASSERT_EQ(lobby->getOpenAlerts().size(), 1u);
    AMessageBox* options = lobby->getOpenAlerts()[0];
    EXPECT_EQ(options->getButtonMenu()->getChildrenCount(), 4u) << "EXIT, BOOT, BAN, FRIEND";
    // Tag 1 is BOOT. Pressing it on the box itself tests the way from the button to the server,
    // and the guest's parting message confirms it.
    options->onButtonClicked(options->getButtonMenu()->getChildByTag(1));
    ASSERT_TRUE(runUntil([&] { return !other.partings().empty(); }));
    EXPECT_EQ(other.partings().back(), "Booted");
    ASSERT_TRUE(runUntil([&] { return lobby->getRows().size() == 1; }));
    // The counts can only grow, so a sum of 0 means that each is 0: booting a guest does not move
    // the host out of his lobby.
    EXPECT_EQ(delegate.customGames + delegate.exits + delegate.starts, 0);
}

TEST_F(CustomRoomLiveTest, AGuestIsRefusedOrBootedAndGoesBackToTheServerList) {
    ASSERT_TRUE(runUntil([&] { return other.id > 0; }));
    // The roles are turned round here: the other player makes the room and hosts it, and the lobby
    // under test is the guest.
    other.create("FOXHOLE", "abc");
    ASSERT_TRUE(runUntil([&] { return !other.roomKey().empty(); }));
    const std::string key = other.roomKey();

    // The password is one letter off "abc", while the key is right, so the password alone causes
    // the refusal.
    live.setCustomRoomInfo(false, key, "FOXHOLE", "abd");
    openLobby();
    ASSERT_TRUE(runUntil([&] { return !lobby->getOpenAlerts().empty(); }));
    EXPECT_EQ(lobby->getOpenAlerts()[0]->getTitleLabel()->getString(), "Wrong Password");
    // Refused, he still has an id on the server but belongs to no room.
    EXPECT_TRUE(server.getRooms()->roomOf(std::stoi(live.getLocalPeerID())).empty());
    lobby->getOpenAlerts()[0]->onButtonClicked(nullptr);
    EXPECT_EQ(delegate.customGames, 1);

    // A fresh lobby with the right password joins; the host's settings reach it; the host boots it.
    delegate = ExitCounter{};
    // The first lobby is closed before the room info changes, so it cannot act on the new
    // password.
    lobby->exited();
    lobby.reset();
    live.setCustomRoomInfo(false, key, "FOXHOLE", "abc");
    openLobby();
    // Getting the room's settings shows that the join was accepted.
    ASSERT_TRUE(runUntil([&] { return lobby->getMapMinimap()->isVisible(); }));
    EXPECT_FALSE(lobby->isRoomHost());
    EXPECT_FALSE(lobby->getCustomizeButton()->isVisible());
    // Calls the handler directly, as the button is hidden: the handler has to check for the host
    // itself.
    lobby->onCustomize(nullptr);
    EXPECT_FALSE(lobby->getCustomizeLayer()->isVisible()) << "a guest's press opens nothing";
    // Map 7, at most 3 players, 480 seconds (08:00), private, with the same password.
    other.setup(7, 3, 480, true, "abc");
    ASSERT_TRUE(runUntil([&] { return lobby->getGameTimeLabel()->getString() == "GAME TIME: 08:00"; }));
    EXPECT_EQ(lobby->getRoomMaxPlayers(), 3);
    // The host's name comes with his set-up, which reaches the room's players alone.
    other.setupName("HOST");
    ASSERT_TRUE(runUntil([&] { return lobby->getHostLine() == "HOST: HOST"; }));

    // The guest's id is the one the server gave the live manager; 1 is a boot, as in the lobby's
    // own kick.
    other.kick(std::stoi(live.getLocalPeerID()), 1);
    ASSERT_TRUE(runUntil([&] { return !lobby->getOpenAlerts().empty(); }));
    EXPECT_EQ(lobby->getOpenAlerts()[0]->getTitleLabel()->getString(), "Booted");
    lobby->getOpenAlerts()[0]->onButtonClicked(nullptr);
    // The counter was replaced before this lobby opened, so the 1 belongs to the boot and not to
    // the earlier refusal.
    EXPECT_EQ(delegate.customGames, 1);
    EXPECT_EQ(delegate.exits, 0);
}

}  // namespace
