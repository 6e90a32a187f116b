// The local-network lobby on the host and on a joiner: the host's room
// defaults and its announcement every second, a joiner applying the host's
// announcement as it arrives on the wire, the host's lone start behind
// "Confirm Start", the version check (and who it spares), the room settings
// overlay round trip, the player options, the lost relay connection, and the
// custom-host test that must not take a stale local-host flag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LobbyTestSupport.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "lobby/GameCustomizeLayer.h"
#include "lobby/LobbyLayer.h"
#include "lobby/LobbyOptionsLayer.h"
#include "lobby/LobbyWidgets.h"
#include "lobby/PlayerLobbyLAN.h"
#include "network/NetworkMessageDispatcher.h"
#include "network/protocol/GameMessageId.h"
#include "shell/NotificationNames.h"
#include "shell/StoredSettings.h"

namespace {

// Drives a PlayerLobbyLAN by hand and checks its labels, alerts, shared globals and outgoing
// messages. A test adds peers to the recording network, calls open() as host or joiner, and
// advances time with second(), because rows, countdown and announcements move on with those steps.
// Incoming announcements go in as bytes through receiveAnnouncement, while other events are posted
// as notifications. The role comes from the global s_bLocalHost, which open() sets before it
// creates the lobby. A test that changes role calls exited() on the old lobby first.
void post(const char* name, eng::Ref* payload = nullptr) {
    eng::NotificationCenter::sharedNotificationCenter()->postNotification(name, payload);
}

class LanLobbyTest : public LobbyTest {
  protected:
    // The base set-up must come first: it points the stored settings at a fresh folder and sets
    // the game type to an online match, so the name and type written before it would be lost. The
    // local id "2" is what the custom-host cases at the end compare against.
    void SetUp() override {
        LobbyTest::SetUp();
        gameType = kGameTypeLocalMatch;
        StoredSettings::setString(settings::kPlayerName, "HOSTY");
        network.useRakNetLAN();
        network.setLocalPeerID("2");
        // Collects the lobby's outgoing chat in said. The lambda captures the fixture, which is
        // also the observer key that TearDown uses to remove it.
        eng::NotificationCenter::sharedNotificationCenter()->addObserver(
            this, notification::SendInstantMessage,
            [this](eng::Ref* o) { said.push_back(dynamic_cast<eng::String*>(o)->getString()); });
    }
    // The observer goes first, so that nothing said while the lobby closes reaches said. The base
    // tear-down comes last because it purges the director and caches that the lobby's nodes were
    // built with.
    void TearDown() override {
        eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
        if (lobby) lobby->exited();
        lobby.reset();
        s_bLocalHost = false;
        multiplayerGameType = kMultiplayerDeathmatch;
        NetworkManager::setConnectionType(kConnectionNone);
        LobbyTest::TearDown();
    }
    // The flag is set before create(), as the lobby takes its role while being built: the ready
    // label reads START or READY straight after. Assigning lobby drops the reference to an earlier
    // one. A failed assertion here leaves this helper, not the calling test.
    void open(bool host) {
        s_bLocalHost = host;
        lobby = PlayerLobbyLAN::create();
        ASSERT_TRUE(lobby);
        lobby->setLobbyDelegate(&delegate);
    }
    // One second of the lobby's timers: the row pass and five view steps.
    void second() {
        // Both timers cover the same second: one step of 1.0 and five of 0.2.
        lobby->labelUpdateStep(1.0f);
        for (int i = 0; i < 5; ++i) lobby->viewUpdateStep(0.2f);
    }
    std::vector<std::string> alertTitles() const {
        std::vector<std::string> titles;
        for (AMessageBox* box : lobby->getOpenAlerts()) titles.push_back(box->getTitleLabel()->getString());
        return titles;
    }
    std::vector<std::string> chatLines() const {
        std::vector<std::string> lines;
        const eng::Array* all = lobby->getChatLines();
        for (size_t i = 0; i < all->count(); ++i)
            lines.push_back(dynamic_cast<eng::LabelTTF*>(all->objectAtIndex(i))->getString());
        return lines;
    }
    // The player's own row is filed under a fixed key and the others under their peer ids. at()
    // throws if the row is not there yet, so tests call second() before asking for a peer's row.
    LobbyRow* own() const { return lobby->getRows().at(PlayerLobby::kOwnRowKey).get(); }
    LobbyRow* rowOf(const std::string& id) const { return lobby->getRows().at(id).get(); }
    // The host's announcement as a joiner receives it: bytes through the dispatcher.
    void receiveAnnouncement(int map, int players, int time, int type) {
        // The dispatcher that writes the bytes also reads them back, so writer and reader are
        // tested together. The sender "1" is neither the local id nor a peer added in these tests.
        const auto bytes = network.getDispatcher()->getLocalCustomRoomSetupData(map, players, time, type);
        network.readMessage(bytes.data(), bytes.size(), "1");
        network.updateNetworkObjects(0);
    }
    // A set-up from a client that sends no OS type and no version mark.
    void addOldPeer(const std::string& id, const std::string& name) {
        network.addPeer(id, name);
        // Edits the record held in the peer table. addPeer writes 11 entries; cutting to 8 keeps
        // indices 0 to 7 and removes the OS type, the version mark and the player id.
        auto* record = dynamic_cast<eng::Array*>(network.getPeerPlayers()->objectForKey(id));
        while (record->count() > 8) record->removeLastObject();
    }

    CountingDelegate delegate;
    eng::RefPtr<PlayerLobbyLAN> lobby;
    std::vector<std::string> said;
};

TEST_F(LanLobbyTest, TheHostStartsFromTheRoomDefaultsAndAnnouncesThemEverySecond) {
    // Both values differ from the room defaults on purpose, so the checks for 390 and false below
    // show that opening as host overwrote them.
    multiplayerGameTime = 400;
    CTF_MODE = true;
    open(true);
    const GameCustomizeLayer::RoomSettings& room = lobby->getCustomizeLayer()->settings;
    EXPECT_EQ(room.players, 12);
    EXPECT_EQ(room.time, 390);
    EXPECT_EQ(room.map, 0);
    EXPECT_FALSE(room.isPrivate);
    EXPECT_EQ(room.type, kMultiplayerDeathmatch);
    EXPECT_EQ(hostMapName, lobbyui::mapName(0));
    EXPECT_EQ(multiplayerGameTime, 390);
    EXPECT_FALSE(CTF_MODE);
    EXPECT_EQ(lobby->getMapNameLabel()->getString(), toUpperString(lobbyui::mapName(0)));
    // 390 seconds are 6 minutes and 30 seconds.
    EXPECT_EQ(lobby->getGameTimeLabel()->getString(), "GAME TIME: 06:30");
    EXPECT_EQ(lobby->getGameTypeLabel()->getString(), "DM");
    EXPECT_TRUE(lobby->getMapMinimap()->isVisible());
    EXPECT_EQ(lobby->getReadyLabel()->getString(), "START");
    EXPECT_EQ(lobby->getCustomizeLayer()->getMaxPlayers(), 16);
    // The private switch is hidden on the local network, and isPrivate stays false.
    EXPECT_FALSE(lobby->getCustomizeLayer()->getPrivateButton()->isVisible());

    // Drops whatever opening the lobby sent, so the count below covers exactly two seconds.
    network.sent.clear();
    second();
    second();
    EXPECT_EQ(lobby->getPlayersLabel()->getString(), "PLAYERS: 1/12");
    EXPECT_TRUE(lobby->getCustomizeButton()->isVisible());
    const auto announced = network.ofKind(protocol::MID_CUSTOM_ROOM_SETUP);
    ASSERT_EQ(announced.size(), 2u);
    // Byte 0 is the message kind, byte 2 the player limit, bytes 4 and 5 the time with the low
    // byte first, and byte 8 the match type. 390 is 0x0186, so the time goes out as 0x86, 0x01.
    const std::vector<uint8_t> wire = {
        protocol::MID_CUSTOM_ROOM_SETUP, 0, 12, 0, 390 & 0xff, 390 >> 8, 0, 0, 0};
    EXPECT_EQ(announced[0].bytes, wire);
    EXPECT_EQ(announced[0].to, "");
}

TEST_F(LanLobbyTest, AMatchTheDesktopHostShortenedKeepsItsLengthAndJoinersTakeIt) {
    // The length is a static setting read when the lobby opens. It is put back right after open(),
    // before any check can end the test, so later tests get the normal length. The open lobby
    // keeps its 15 seconds.
    LobbyLayer::setMatchSeconds(15);
    open(true);
    LobbyLayer::setMatchSeconds(LobbyLayer::kLobbyMatchSeconds);
    EXPECT_EQ(lobby->getCustomizeLayer()->settings.time, 15);
    EXPECT_EQ(multiplayerGameTime, 15);
    lobby->exited();
    open(false);
    // 15 seconds is a length a joiner must accept as in range, although it is far below the
    // default 390.
    receiveAnnouncement(0, 12, 15, kMultiplayerDeathmatch);
    EXPECT_FALSE(lobby->isRoomDataPending());
    EXPECT_EQ(multiplayerGameTime, 15);
}

TEST_F(LanLobbyTest, AHostAloneStartsOnlyAfterConfirming) {
    open(true);
    second();
    ASSERT_TRUE(lobby->getReadyButton()->isVisible());
    // With no peer in the network the press does not make the host ready; it opens the alert
    // first.
    lobby->onReady(nullptr);
    ASSERT_EQ(alertTitles(), (std::vector<std::string>{"Confirm Start"}));
    EXPECT_EQ(lobby->getOpenAlerts()[0]->getMessageLabel()->getString(),
              "No other players have joined the match.");
    pressAlertButton(lobby->getOpenAlerts()[0], 0);  // WAIT
    // WAIT leaves the row as it was, so a further second does not move the countdown from its full
    // value.
    EXPECT_EQ(own()->state, LobbyRowState::NotReady);
    second();
    EXPECT_FLOAT_EQ(lobby->getCountdown(), PlayerLobby::kCountdownSeconds);

    lobby->onReady(nullptr);
    pressAlertButton(lobby->getOpenAlerts()[0], 1);  // CONTINUE
    EXPECT_EQ(own()->state, LobbyRowState::Ready);
    second();
    // Expects both to be false: a ready host can neither see nor press the settings button.
    EXPECT_FALSE(lobby->getCustomizeButton()->isVisible() || lobby->getCustomizeButton()->isEnabled());
    EXPECT_EQ(lobby->getStatusLabel()->getString(), "GAME STARTS IN: 9");
    // Ten more seconds run the countdown from 9 past zero. The count must still be 1, so a start
    // that fired again on each later step would show up here.
    for (int i = 0; i < 10; ++i) second();
    EXPECT_EQ(delegate.starts, 1);
}

TEST_F(LanLobbyTest, AJoinerShowsLoadingUntilTheHostsAnnouncementArrivesThenAppliesEachOne) {
    open(false);
    EXPECT_EQ(lobby->getReadyLabel()->getString(), "READY");
    second();
    EXPECT_TRUE(lobby->isRoomDataPending());
    EXPECT_EQ(lobby->getMapNameLabel()->getString(), "LOADING...");
    EXPECT_FALSE(lobby->getMapMinimap()->isVisible());
    // Until the announcement arrives the limit shown is 12; afterwards it is the host's 8.
    EXPECT_EQ(lobby->getPlayersLabel()->getString(), "PLAYERS: 1/12");
    EXPECT_FALSE(lobby->getCustomizeButton()->isVisible());
    // A joiner never announces.
    EXPECT_TRUE(network.ofKind(protocol::MID_CUSTOM_ROOM_SETUP).empty());

    // A single announcement has to reach the labels, the globals that the match reads and the
    // settings in the overlay, so each of them is checked.
    receiveAnnouncement(5, 8, 600, kMultiplayerCaptureTheFlag);
    EXPECT_FALSE(lobby->isRoomDataPending());
    EXPECT_EQ(lobby->getMapNameLabel()->getString(), toUpperString(lobbyui::mapName(5)));
    EXPECT_TRUE(lobby->getMapMinimap()->isVisible());
    EXPECT_EQ(lobby->getGameTimeLabel()->getString(), "GAME TIME: 10:00");
    EXPECT_EQ(lobby->getGameTypeLabel()->getString(), "CTF");
    EXPECT_EQ(hostMapName, lobbyui::mapName(5));
    EXPECT_EQ(multiplayerGameTime, 600);
    EXPECT_EQ(multiplayerGameType, kMultiplayerCaptureTheFlag);
    EXPECT_TRUE(CTF_MODE);
    EXPECT_EQ(lobby->getCustomizeLayer()->settings.players, 8);
    EXPECT_EQ(lobby->getCustomizeLayer()->getTypeLabel()->getString(), "CTF");
    // The player count is refreshed by the row pass, so it needs a second before it shows the new
    // limit.
    second();
    EXPECT_EQ(lobby->getPlayersLabel()->getString(), "PLAYERS: 1/8");
    // Peers' map names no longer count once the host has spoken.
    lobby->setMapName(lobbyui::mapName(2), 0);
    EXPECT_EQ(hostMapName, lobbyui::mapName(5));

    // Announcements out of range are dropped whole: nothing is looked up or kept.
    for (auto [map, players, time, type] :
         {std::tuple{16, 8, 600, 0}, std::tuple{255, 8, 600, 0}, std::tuple{3, 40, 600, 0},
          std::tuple{3, 8, 0, 0}, std::tuple{3, 8, 901, 0}, std::tuple{3, 8, 600, 7}}) {
        // Each tuple has one bad field and the rest in range. With (3, 8, 901, 0), a lobby that
        // took the fields one by one would already have moved from map 5 to map 3 before it
        // refused the time.
        receiveAnnouncement(map, players, time, type);
        EXPECT_EQ(hostMapName, lobbyui::mapName(5)) << map;
        EXPECT_EQ(lobby->getRoomMaxPlayers(), 8) << players;
        EXPECT_EQ(multiplayerGameTime, 600) << time;
        EXPECT_EQ(multiplayerGameType, kMultiplayerCaptureTheFlag) << type;
    }
    // A valid announcement after the refused ones is still applied, and CTF_MODE follows the type
    // back to false.
    receiveAnnouncement(0, 12, 390, kMultiplayerDeathmatch);
    EXPECT_EQ(lobby->getGameTypeLabel()->getString(), "DM");
    EXPECT_FALSE(CTF_MODE);
}

TEST_F(LanLobbyTest, BeforeTheAnnouncementAJoinerTakesTheMapAPeerNames) {
    open(false);
    // The same call changes nothing once an announcement has been applied, as the test before this
    // one checks.
    lobby->setMapName(lobbyui::mapName(3), 1);
    EXPECT_EQ(hostMapName, lobbyui::mapName(3));
}

TEST_F(LanLobbyTest, TheHostIgnoresAnnouncementsOfOthersAndPeersMapNames) {
    open(true);
    // These bytes are valid and a joiner would apply them. On the host the room must stay at map 0
    // and 390 seconds, because its own settings are the source of what it announces.
    receiveAnnouncement(5, 8, 600, kMultiplayerCaptureTheFlag);
    lobby->setMapName(lobbyui::mapName(7), 0);
    EXPECT_EQ(hostMapName, lobbyui::mapName(0));
    EXPECT_EQ(lobby->getCustomizeLayer()->settings.map, 0);
    EXPECT_EQ(multiplayerGameTime, 390);
}

TEST_F(LanLobbyTest, TheHostTurnsAwayOldClientsButSparesThoseWhoseSetUpHasNotArrived) {
    // Four kinds of peer record. Current is complete, Old is cut to 8 entries, Connecting has an
    // id but no set-up yet, and NoOS has full length with an OS type of -1 and a version mark of
    // 0. Just the shortened record is to be turned away.
    struct Peer {
        const char* id;
        const char* name;
        enum { Current, Old, Connecting, NoOS } kind;
        bool turnedAway;
    };
    const Peer peers[] = {{"3", "CURRENT", Peer::Current, false},
                          {"4", "OLDTIMER", Peer::Old, true},
                          {"5", "", Peer::Connecting, false},
                          {"6", "NOOS", Peer::NoOS, false}};
    for (const Peer& p : peers) {
        switch (p.kind) {
            case Peer::Current:
                network.addPeer(p.id, p.name);
                break;
            case Peer::Old:
                addOldPeer(p.id, p.name);
                break;
            case Peer::Connecting:
                // Registers the id without a set-up. Such a peer must not be taken for an old
                // client, since its version is not known yet.
                network.addNewPeerID(p.id);
                break;
            case Peer::NoOS: {
                network.addPeer(p.id, p.name);
                auto* record = dynamic_cast<eng::Array*>(network.getPeerPlayers()->objectForKey(p.id));
                // Index 8 is the OS type and index 9 the version mark, in the order addPeer writes
                // them. The length stays 11, which sets this peer apart from the shortened record.
                record->replaceObjectAtIndex(8, eng::Integer::create(-1));
                record->replaceObjectAtIndex(9, eng::Integer::create(0));
                break;
            }
        }
    }
    for (const Peer& p : peers) {
        auto* record = dynamic_cast<eng::Array*>(network.getPeerPlayers()->objectForKey(p.id));
        // The check is static and needs no lobby, so it is tested on the bare records before one
        // is opened.
        EXPECT_EQ(PlayerLobbyLAN::isTooOld(record), p.turnedAway) << p.id;
    }
    open(true);
    // Two seconds, so that a line repeated on every row pass would appear twice.
    second();
    second();
    // Told once in the chat, here and to the others.
    const std::string line = "OLDTIMER must update the app version to join.";
    // said holds what was sent to the others, without a name. The host's own chat strip shows the
    // same line with the stored player name in front.
    EXPECT_EQ(said, (std::vector<std::string>{line}));
    EXPECT_EQ(chatLines(), (std::vector<std::string>{"HOSTY: " + line}));

    // A joiner judges nobody.
    said.clear();
    // The peers stay in the network, OLDTIMER among them, so the silence that follows comes from
    // the role and not from an empty room.
    lobby->exited();
    open(false);
    second();
    EXPECT_TRUE(said.empty());
}

TEST_F(LanLobbyTest, TheRoomSettingsOverlayReplacesTheButtonsAndDoneAppliesAndAnnounces) {
    // The guest also matters at the end of the test: a host who is alone would get the "Confirm
    // Start" alert there instead of becoming ready.
    network.addPeer("3", "GUEST");
    open(true);
    second();
    lobby->onCustomize(nullptr);
    EXPECT_FALSE(lobby->getControls()->isVisible());
    GameCustomizeLayer* overlay = lobby->getCustomizeLayer();
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(overlay->getPosition(), eng::Point(0, 0));
    // Starting from the defaults, this goes from deathmatch to capture the flag, from map 0 to map
    // 1 and from 12 players to 11.
    overlay->onType(nullptr);
    overlay->onMapNext(nullptr);
    overlay->subPlayer(nullptr);
    // Removes the announcement of the second above. No timer step follows before the check, so the
    // one message found there was sent by onDone itself.
    network.sent.clear();
    overlay->onDone(nullptr);
    EXPECT_TRUE(lobby->getControls()->isVisible());
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_EQ(overlay->getPosition(), offScreenPos);
    EXPECT_EQ(lobby->getGameTypeLabel()->getString(), "CTF");
    EXPECT_TRUE(CTF_MODE);
    EXPECT_EQ(hostMapName, lobbyui::mapName(1));
    EXPECT_EQ(lobby->getRoomMaxPlayers(), 11);
    const auto announced = network.ofKind(protocol::MID_CUSTOM_ROOM_SETUP);
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0].bytes.size(), 9u);
    EXPECT_EQ(announced[0].bytes[8], kMultiplayerCaptureTheFlag);

    // A ready host cannot open it.
    lobby->onReady(nullptr);
    ASSERT_EQ(own()->state, LobbyRowState::Ready);
    // The press must change nothing: the controls stay visible and the overlay stays hidden.
    lobby->onCustomize(nullptr);
    EXPECT_TRUE(lobby->getControls()->isVisible());
    EXPECT_FALSE(overlay->isVisible());
}

TEST_F(LanLobbyTest, ThePlayerOptionsOfferBootToTheHostAndFriendToEverybody) {
    network.addPeer("3", "GUEST");
    open(true);
    second();
    // Selecting one's own row brings up no cog.
    lobby->onLobbyRowSelected(own());
    EXPECT_FALSE(lobby->getPlayerOptionsMenu()->isVisible());
    lobby->onLobbyRowSelected(rowOf("3"));
    EXPECT_TRUE(lobby->getPlayerOptionsMenu()->isVisible());
    // There is one options menu, and it is moved under the row that was selected.
    EXPECT_EQ(lobby->getPlayerOptionsMenu()->getParent(), rowOf("3"));
    lobby->onPlayerDetail(nullptr);
    ASSERT_EQ(alertTitles(), (std::vector<std::string>{"Player Options"}));
    EXPECT_EQ(lobby->getOpenAlerts()[0]->getMessageLabel()->getString(), "GUEST");
    // The host gets three buttons: BOOT is index 1 and FRIEND index 2. A joiner gets two, as
    // checked at the end.
    EXPECT_EQ(lobby->getOpenAlerts()[0]->getButtonMenu()->getChildrenCount(), 3u);
    // FRIEND with a player who is not signed in.
    pressAlertButton(lobby->getOpenAlerts()[0], 2);
    // addPeer was called without a player id, so the request is refused with the peer's name in
    // the message.
    ASSERT_EQ(alertTitles(), (std::vector<std::string>{"Friend Request Failed"}));
    EXPECT_EQ(lobby->getOpenAlerts()[0]->getMessageLabel()->getString(),
              "GUEST must be logged in to accept friend requests.");
    pressAlertButton(lobby->getOpenAlerts()[0], 0);

    // The player leaves while the alert is open: BOOT fails.
    lobby->onLobbyRowSelected(rowOf("3"));
    lobby->onPlayerDetail(nullptr);
    // The options target is cleared while the alert stays open, so the press on BOOT has nobody to
    // act on and must answer with an alert of its own.
    post(notification::BeforePeerDisconnected, eng::String::create("3"));
    EXPECT_EQ(lobby->getPlayerOptionsTarget(), nullptr);
    pressAlertButton(lobby->getOpenAlerts()[0], 1);
    ASSERT_EQ(alertTitles(), (std::vector<std::string>{"Boot Failed"}));
    pressAlertButton(lobby->getOpenAlerts()[0], 0);

    // The cog goes away five seconds after it was placed.
    lobby->onLobbyRowSelected(rowOf("3"));
    // Five seconds are 25 view steps of 0.2, and the cog is still there after them. The one step
    // that follows takes it past the limit.
    for (int i = 0; i < 5; ++i) second();
    EXPECT_TRUE(lobby->getPlayerOptionsMenu()->isVisible());
    lobby->viewUpdateStep(0.2f);
    EXPECT_FALSE(lobby->getPlayerOptionsMenu()->isVisible());

    // A joiner is offered no boot.
    lobby->exited();
    open(false);
    // The new lobby has to build its rows before the row of peer 3 can be looked up.
    second();
    lobby->onLobbyRowSelected(rowOf("3"));
    lobby->onPlayerDetail(nullptr);
    ASSERT_EQ(alertTitles(), (std::vector<std::string>{"Player Options"}));
    EXPECT_EQ(lobby->getOpenAlerts()[0]->getButtonMenu()->getChildrenCount(), 2u);
}

TEST_F(LanLobbyTest, SpectatingIsOffered) {
    open(false);
    // The step is first checked on its own, then through the overlay's button, which stores the
    // result in the global playerTeam.
    EXPECT_EQ(LobbyOptionsLayer::prevTeam(0, true, false), -1);
    playerTeam = 0;
    lobby->getOptionsLayer()->onPrevTeam(nullptr);
    EXPECT_EQ(playerTeam, kTeamSpectator);
}

TEST_F(LanLobbyTest, TheRelayClosingTheConnectionLeadsToTheMainMenu) {
    open(false);
    post(notification::Disconnection);
    ASSERT_EQ(alertTitles(), (std::vector<std::string>{"Connection Lost"}));
    EXPECT_EQ(lobby->getOpenAlerts()[0]->getMessageLabel()->getString(),
              "The LAN Server connection was lost.");
    pressAlertButton(lobby->getOpenAlerts()[0], 0);
    EXPECT_EQ(delegate.exits, 1);
    EXPECT_TRUE(lobby->isLeaving());
    // A second notice after leaving must not open another alert.
    post(notification::Disconnection);
    EXPECT_TRUE(alertTitles().empty());
}

TEST_F(LanLobbyTest, TheLobbySceneMakesTheLocalNetworkLobbyForALocalMatch) {
    s_bLocalHost = true;
    // The game type set in SetUp makes the choice here, and the local-host flag gives START. This
    // lobby is not held in the lobby member, so TearDown does not close it and the test calls
    // exited() itself.
    eng::RefPtr<PlayerLobby> made(LobbyLayer::createLobby());
    auto* lan = dynamic_cast<PlayerLobbyLAN*>(made.get());
    ASSERT_TRUE(lan);
    EXPECT_EQ(lan->getReadyLabel()->getString(), "START");
    made->exited();
}

TEST_F(LanLobbyTest, OnlyTheLocalNetworkHonoursTheLocalHostFlag) {
    struct Case {
        bool localHost;
        bool hosted;
        ConnectionType connection;
        std::string customHost;
        bool expected;
    };
    // The local id is "2" from SetUp, so a custom host "2" is this player and "9" is somebody
    // else. With custom servers the id decides and the flag is ignored; on the local network it is
    // the other way round.
    const Case cases[] = {
        {true, false, kConnectionLocalNetwork, "", true},
        {false, false, kConnectionLocalNetwork, "2", false},
        // Left over from an earlier local game: a custom room's guest is no host.
        {true, true, kConnectionCustomServers, "9", false},
        {true, true, kConnectionCustomServers, "2", true},
        {false, true, kConnectionCustomServers, "2", true},
        {true, true, kConnectionHostedQuickPlay, "2", false},
        {true, false, kConnectionGooglePlay, "", false},
    };
    // All four inputs are set again for every case, so that nothing carries over from the case
    // before.
    for (const Case& c : cases) {
        s_bLocalHost = c.localHost;
        network.setUseHostedServer(c.hosted);
        NetworkManager::setConnectionType(c.connection);
        network.setCustomHostID(c.customHost);
        EXPECT_EQ(network.isCustomHost(), c.expected) << c.connection << " " << c.customHost;
    }
}

}  // namespace
