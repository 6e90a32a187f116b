// The player lobby's rules without a network: the order of the rows and the
// status letters, readiness and the countdown, capture-the-flag team
// balancing, chat lines with taunts and server lines, friend requests, and
// the alerts a lobby leaves behind (none) and its exit (once).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LobbyTestSupport.h"
#include "engine/AudioEngine.h"
#include "engine/EditBox.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/Menu.h"
#include "lobby/LobbyDelegate.h"
#include "lobby/LobbyOptionsLayer.h"
#include "lobby/LobbyRow.h"
#include "lobby/PlayerLobby.h"
#include "network/protocol/GameMessageId.h"
#include "shell/NotificationNames.h"
#include "shell/Random.h"
#include "shell/Sound.h"

namespace {

// Exercises the base player lobby and its options overlay with peers placed directly in the
// network object. Statuses, chat lines and friend requests arrive as notifications, and what the
// lobby sends is read from the messages the network keeps. labelUpdateStep() and updateLabels()
// refresh rows and teams, while viewUpdateStep() judges readiness and runs the countdown; both
// steps take seconds. A peer needs a row before its status counts, so tests add the peer, run a
// row pass and then post the status. LobbyChatTest adds a sound engine and a listener for typed
// lines.
class PlayerLobbyTest : public LobbyTest {
  protected:
    void SetUp() override {
        LobbyTest::SetUp();
        // Id "5" falls among the peer ids used below, so the own row's place in the order is
        // tested too.
        network.setLocalPeerID("5");
        lobby = PlayerLobby::create();
        ASSERT_TRUE(lobby);
        lobby->setLobbyDelegate(&delegate);
    }
    void TearDown() override {
        lobby.reset();
        LobbyTest::TearDown();
    }
    void status(const std::string& peerId, const char* letter, int team = 0) {
        // The values go by position: letter, sender's id, team, map name and a number. Nothing
        // here checks that the sender is a known peer, which lets a test post for a stranger.
        eng::NotificationCenter::sharedNotificationCenter()->postNotification(
            notification::ReceivedLobbyStatus,
            arrayOf({eng::String::create(letter), eng::String::create(peerId), eng::Integer::create(team),
                     eng::String::create(""), eng::Integer::create(0)}));
    }
    std::vector<std::string> order() const {
        std::vector<std::string> ids;
        for (LobbyRow* row : lobby->getPlacedRows()) ids.push_back(row->getPeerId());
        return ids;
    }
    std::string statusText() const { return lobby->getStatusLabel()->getString(); }
    LobbyRow* own() const { return lobby->getRows().at(PlayerLobby::kOwnRowKey).get(); }
    // The titles of the alerts the lobby holds open.
    std::vector<std::string> alertTitles() const {
        std::vector<std::string> titles;
        for (AMessageBox* box : lobby->getOpenAlerts()) titles.push_back(box->getTitleLabel()->getString());
        return titles;
    }

    CountingDelegate delegate;
    eng::RefPtr<PlayerLobby> lobby;
};

TEST_F(PlayerLobbyTest, RowsSortByPeerIdAsTextDescendingAndSendTheirLetters) {
    // Sending and reading are not mirror images: an unknown state goes out as 'N', while a
    // received "X" is read as Unknown.
    struct Letter {
        LobbyRowState state;
        char sent;
        const char* received;
        LobbyRowState read;
    };
    const Letter letters[] = {
        {LobbyRowState::NotReady, 'N', "N", LobbyRowState::NotReady},
        {LobbyRowState::Searching, 'S', "S", LobbyRowState::Searching},
        {LobbyRowState::Ready, 'R', "R", LobbyRowState::Ready},
        {LobbyRowState::Unknown, 'N', "X", LobbyRowState::Unknown},
    };
    for (const Letter& l : letters) {
        EXPECT_EQ(PlayerLobby::letterFor(l.state), l.sent);
        EXPECT_EQ(PlayerLobby::stateFor(l.received), l.read) << l.received;
    }
    EXPECT_EQ(PlayerLobby::stateFor(""), LobbyRowState::Unknown);

    // As text "10" sorts below "2", because '1' comes before '2'; by number it would stand first.
    for (const char* id : {"9", "10", "2"}) network.addPeer(id, std::string("P") + id);
    lobby->updateLabels();
    EXPECT_EQ(order(), (std::vector<std::string>{"9", "5", "2", "10"})) << "the own row by its own id";
    // Rows go down the list in that order.
    const auto placed = lobby->getPlacedRows();
    for (size_t i = 1; i < placed.size(); ++i)
        EXPECT_LT(placed[i]->getPositionY(), placed[i - 1]->getPositionY());
    EXPECT_EQ(lobbyPosition, 1);

    const auto sent = network.ofKind(protocol::MID_LOBBY_STATUS);
    ASSERT_EQ(sent.size(), 1u) << "one status a pass";
    EXPECT_EQ(sent[0].bytes[2], 'N');

    // A received status sets the row and the peer record; one for no row is dropped.
    status("9", "R", 3);
    EXPECT_EQ(lobby->getRows().at("9")->state, LobbyRowState::Ready);
    EXPECT_EQ(lobby->getRows().at("9")->getTeamId(), 3);
    status("77", "R");
    EXPECT_EQ(lobby->getRows().count("77"), 0u);
    // A team index out of the table is kept inside it.
    status("2", "R", 99);
    // 99 is cut to the last valid index, so a look-up by this team stays inside the table.
    EXPECT_EQ(lobby->getRows().at("2")->getTeamId(), kTeamCount - 1);

    // A departed peer's row goes within a pass; a silent one shows UNKNOWN.
    network.dropPeer("10");
    // silentMs is in milliseconds and the timeout in seconds, so this is one second past the
    // limit.
    network.silentMs["2"] = 1000.0 * (network.getPlayerTimeout() + 1);
    lobby->updateLabels();
    EXPECT_EQ(order(), (std::vector<std::string>{"9", "5", "2"}));
    // Silence overrides the "R" received earlier, but unlike a departure it leaves the row in
    // place.
    EXPECT_EQ(lobby->getRows().at("2")->state, LobbyRowState::Unknown);
    EXPECT_EQ(lobby->getRows().at("2")->getStateLabel()->getString(), "UNKNOWN");
}

TEST_F(PlayerLobbyTest, EveryoneReadyCountsDownFromTenAndStartsOnce) {
    // Alone: never a countdown.
    lobby->afterReady();
    lobby->viewUpdateStep(0.2f);
    EXPECT_FALSE(lobby->isAllReady());
    // afterReady() is a toggle: this second call takes the own row back to not ready, which the
    // check further down relies on.
    lobby->afterReady();

    network.addPeer("7", "SEVEN");
    lobby->updateLabels();
    status("7", "R");
    lobby->viewUpdateStep(0.2f);
    EXPECT_FALSE(lobby->isAllReady()) << "the own row is not ready";
    lobby->afterReady();
    EXPECT_EQ(own()->state, LobbyRowState::Ready);
    EXPECT_EQ(lobby->getReadyLabel()->getString(), "NOT READY");
    lobby->viewUpdateStep(0.2f);
    EXPECT_EQ(statusText(), "GAME STARTS IN: 9") << "the fraction is dropped";
    // Un-readying at 6 s left starts over.
    for (int i = 0; i < 19; ++i) lobby->viewUpdateStep(0.2f);
    // The step above and these 19 make 20 steps of 0.2 s, or 4 s off the 10. The sum of rounded
    // floats is not exact, hence the tolerance.
    EXPECT_NEAR(lobby->getCountdown(), 6.0f, 0.01f);
    lobby->afterReady();
    lobby->viewUpdateStep(0.2f);
    // Exact equality holds because the countdown is set back to the constant, not counted up.
    EXPECT_EQ(lobby->getCountdown(), PlayerLobby::kCountdownSeconds);
    // Ready again; at 4 s left the ready button is gone and un-readying is refused.
    lobby->afterReady();
    // 30 steps take 6 s, leaving about 4 s. Below 5 s the toggle is locked, so a start that close
    // cannot be withdrawn.
    for (int i = 0; i < 30; ++i) lobby->viewUpdateStep(0.2f);
    EXPECT_LT(lobby->getCountdown(), 5.0f);
    EXPECT_FALSE(lobby->getReadyButton()->isVisible());
    lobby->afterReady();
    EXPECT_EQ(own()->state, LobbyRowState::Ready);
    // 40 steps are 8 s, twice what is left, so the countdown passes 0 with steps to spare; the
    // lobby is leaving by then and must not report a second start.
    for (int i = 0; i < 40; ++i) lobby->viewUpdateStep(0.2f);
    EXPECT_EQ(delegate.starts, 1) << "one start at 0";
    EXPECT_TRUE(lobby->isLeaving());
}

TEST_F(PlayerLobbyTest, CaptureTheFlagPutsTheUndecidedOnTheSmallerTeam) {
    struct Case {
        std::vector<int> peerTeams;
        // 0 means no team chosen yet, -1 spectating.
        int ownTeam;
        int expected;
    };
    const Case cases[] = {
        {{CTF_TEAM_A, CTF_TEAM_A}, 0, CTF_TEAM_B},
        {{CTF_TEAM_B}, 0, CTF_TEAM_A},
        {{CTF_TEAM_A}, CTF_TEAM_B, CTF_TEAM_B},  // a chosen team stays
        {{CTF_TEAM_A}, -1, -1},                  // so does spectating
    };
    for (const Case& c : cases) {
        // A new lobby for each case starts the 5 s wait afresh.
        eng::RefPtr<PlayerLobby> fresh(PlayerLobby::create());
        // The flag mode comes from the server while the lobby is open.
        CTF_MODE = true;
        network.removeAllPlayers();
        for (size_t i = 0; i < c.peerTeams.size(); ++i)
            network.addPeer(std::to_string(i + 1), "P", c.peerTeams[i]);
        playerTeam = c.ownTeam;
        // 3 s is within the wait, and the second call brings it to 6 s, past it. In the first case
        // two peers are on A and none on B, so the own player goes to B.
        fresh->labelUpdateStep(3);
        EXPECT_EQ(playerTeam, c.ownTeam) << "nobody is moved in the first 5 s";
        fresh->labelUpdateStep(3);
        EXPECT_EQ(playerTeam, c.expected) << "own team " << c.ownTeam;
    }
    // A tie is decided by the seeded draw, either way.
    network.removeAllPlayers();
    network.addPeer("1", "P", CTF_TEAM_A);
    network.addPeer("2", "Q", CTF_TEAM_B);
    std::vector<int> picks;
    // One peer on each team is a tie. Random::seed fixes the draw, so the six picks are the same
    // in each run, and together they must contain both teams.
    for (long seed : {1L, 2L, 3L, 4L, 5L, 6L}) {
        Random::seed(seed);
        eng::RefPtr<PlayerLobby> fresh(PlayerLobby::create());
        CTF_MODE = true;
        playerTeam = 0;
        fresh->labelUpdateStep(6);
        picks.push_back(playerTeam);
    }
    EXPECT_NE(std::find(picks.begin(), picks.end(), CTF_TEAM_A), picks.end());
    EXPECT_NE(std::find(picks.begin(), picks.end(), CTF_TEAM_B), picks.end());
}

TEST_F(PlayerLobbyTest, ADepartedRowDoesNotCutTheTeamCountShort) {
    CTF_MODE = true;
    playerTeam = CTF_TEAM_A;
    network.setLocalPeerID("0");
    network.addPeer("1", "GOING", CTF_TEAM_B);
    network.addPeer("3", "ALPHA", CTF_TEAM_A);
    network.addPeer("7", "BRAVO", CTF_TEAM_B);
    // This one call both makes the rows, without which the statuses below would be dropped, and
    // takes the lobby past the 5 s wait.
    lobby->labelUpdateStep(6);
    // Peer "3" joins the own player on A; "1" and "7" are on B.
    for (const char* id : {"1", "3", "7"}) status(id, "R", id[0] == '3' ? CTF_TEAM_A : CTF_TEAM_B);
    lobby->afterReady();
    lobby->viewUpdateStep(0.2f);
    ASSERT_TRUE(lobby->isAllReady());
    // Peer "1" sorts right after the own row in the table and leaves: the rest still count.
    network.dropPeer("1");
    // With "1" gone, "0" and "3" on A still face "7" on B. A count that stopped at the departed
    // row would miss "7" and see one team.
    lobby->labelUpdateStep(1);
    EXPECT_EQ(order(), (std::vector<std::string>{"7", "3", "0"}));
    EXPECT_TRUE(alertTitles().empty()) << "no false \"Teams Required\"";
    EXPECT_EQ(own()->state, LobbyRowState::Ready);
    // With everybody truly on one team the start is refused.
    status("7", "R", CTF_TEAM_A);
    lobby->viewUpdateStep(0.2f);
    lobby->labelUpdateStep(1);
    EXPECT_EQ(alertTitles(), (std::vector<std::string>{"Teams Required"}));
    // Withdrawing readiness stops the countdown; the alert alone would let the game start with one
    // team.
    EXPECT_EQ(own()->state, LobbyRowState::NotReady);
}

class LobbyChatTest : public PlayerLobbyTest {
  protected:
    void SetUp() override {
        PlayerLobbyTest::SetUp();
        // The engine is ended first so that no earlier sounds remain, and the log is cleared after
        // Sound is made, so it holds nothing from the set-up.
        eng::AudioEngine::end();
        sndEng = new Sound();
        eng::AudioEngine::sharedAudioEngine()->clearCallLog();
        // Collects what the lobby sends out, which is the typed text without the player's name.
        eng::NotificationCenter::sharedNotificationCenter()->addObserver(
            this, notification::SendInstantMessage,
            [this](eng::Ref* o) { posted.push_back(dynamic_cast<eng::String*>(o)->getString()); });
    }
    void TearDown() override {
        // The listener captures this, so it must be gone before the fixture is. Sound is deleted
        // while the audio engine still exists.
        eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
        delete sndEng;
        sndEng = nullptr;
        eng::AudioEngine::end();
        PlayerLobbyTest::TearDown();
    }
    void receive(const std::string& sender, const std::string& text) {
        eng::NotificationCenter::sharedNotificationCenter()->postNotification(
            notification::ReceivedInstantMessage,
            arrayOf({eng::String::create(sender), eng::String::create(text)}));
    }
    // Whether the line sound played since the last call.
    static bool lineSound() {
        // Looks for a playEffect entry naming "ricochet", the effect of a new chat line. Clearing
        // the log makes the next call cover just what follows.
        bool played = false;
        for (const std::string& line : eng::AudioEngine::sharedAudioEngine()->callLog())
            if (line.rfind("playEffect(", 0) == 0 && line.find("ricochet") != std::string::npos)
                played = true;
        eng::AudioEngine::sharedAudioEngine()->clearCallLog();
        return played;
    }
    const eng::LabelTTF* line(size_t i) const {
        return dynamic_cast<const eng::LabelTTF*>(lobby->getChatLines()->objectAtIndex(i));
    }
    std::vector<std::string> posted;
};

TEST_F(LobbyChatTest, LinesTauntsAndServerLines) {
    network.addPeer("7", "SEVEN");
    // The name is stored before this lobby is made, so its own lines start with "ME: ".
    StoredSettings::setString(settings::kPlayerName, "ME");
    eng::RefPtr<PlayerLobby> named(PlayerLobby::create());
    // Replacing the fixture's lobby releases it; two live lobbies would both take the posted
    // notifications.
    lobby = named;
    struct Line {
        const char* sender;  // nullptr: typed here
        const char* text;
        const char* shown;  // nullptr: no line
        bool sound;
        bool yellow;
    };
    // Each colon becomes one blank, so "hi: there:" turns into "hi  there " with two blanks inside
    // and one at the end. An empty sender is shown as the server, an unknown one is dropped.
    const Line lines[] = {
        {nullptr, "hi: there:", "ME: hi  there ", true, false},
        {nullptr, "HH", "ME: HH", false, false},  // a taunt plays itself, not the line sound
        {"7", "hello", "SEVEN: hello", true, false},
        {"7", "GG", "SEVEN: GG", false, false},
        {"Server", "Match starts soon", "Server: Match starts soon", true, true},
        {"", "from nowhere", "Server: from nowhere", true, true},
        {"99", "a stranger", nullptr, false, false},  // not in the peer table
        {"7", "", nullptr, false, false},
    };
    size_t count = 0;
    for (const Line& l : lines) {
        if (!l.sender) {
            lobby->onChat(nullptr);
            EXPECT_TRUE(lobby->getChatBox()->isVisible());
            // The result is dropped on purpose: the call empties the log, so a sound made by
            // opening the input is not taken for the line sound.
            lineSound();
            lobby->getChatBox()->setText(l.text);
            lobby->editBoxReturn(lobby->getChatBox());
            EXPECT_FALSE(lobby->getChatBox()->isVisible());
        } else {
            receive(l.sender, l.text);
        }
        if (!l.shown) {
            EXPECT_EQ(lobby->getChatLines()->count(), count) << l.text;
            continue;
        }
        ASSERT_EQ(lobby->getChatLines()->count(), ++count) << l.text;
        EXPECT_EQ(line(count - 1)->getString(), l.shown);
        EXPECT_EQ(lineSound(), l.sound) << l.text;
        EXPECT_EQ(line(count - 1)->getColor(),
                  l.yellow ? eng::Color3B(255, 255, 0) : eng::Color3B(255, 255, 255));
    }
    EXPECT_EQ(posted, (std::vector<std::string>{"hi  there ", "HH"})) << "colons become blanks";
    // An empty line only closes the input.
    lobby->onChat(nullptr);
    lobby->getChatBox()->setText("");
    lobby->editBoxReturn(lobby->getChatBox());
    EXPECT_EQ(posted.size(), 2u);
    EXPECT_FALSE(lobby->getChatBox()->isVisible());
}

TEST_F(LobbyChatTest, FriendRequestsOpenOnePromptPerPlayerAndAnswerOnce) {
    network.addPeer("7", "SEVEN", 0, "gid-7");
    auto request = [](const char* peerId) {
        eng::NotificationCenter::sharedNotificationCenter()->postNotification(notification::PeerFriendRequest,
                                                                              eng::String::create(peerId));
    };
    request("7");
    request("7");
    request("7");
    EXPECT_EQ(alertTitles(), (std::vector<std::string>{"Friend Request"})) << "repeats while it is open";
    EXPECT_EQ(lobby->getOpenAlerts()[0]->getMessageLabel()->getString(), "SEVEN wants to be friends!");
    request("8");
    EXPECT_EQ(alertTitles().size(), 1u) << "a stranger's request is ignored";
    // Declining answers 0 and the next request may open a prompt again.
    lobby->messageBoxHandlerFriendRequest(0, "7");
    // The handler was called directly, not through a button, so the prompt is closed by hand;
    // while it stayed open a further request would be swallowed.
    lobby->getOpenAlerts()[0]->dismiss();
    auto answers = network.ofKind(protocol::MID_FRIEND_RESPONSE);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].to, "7");
    EXPECT_EQ(answers[0].bytes, (std::vector<uint8_t>{protocol::MID_FRIEND_RESPONSE, 0}));
    request("7");
    EXPECT_EQ(alertTitles().size(), 1u);
    // Accepting after the requester left sends a refusal.
    network.dropPeer("7");
    // The earlier refusal is cleared away, so the one answer counted next belongs to this
    // acceptance.
    network.sent.clear();
    // The button says yes, but the player is no longer in the peer table, so 0 goes out instead of
    // 1.
    lobby->messageBoxHandlerFriendRequest(1, "7");
    answers = network.ofKind(protocol::MID_FRIEND_RESPONSE);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].bytes[1], 0);

    // An answer from the other side: a line, " NOT" for no.
    network.addPeer("7", "SEVEN", 0, "gid-7");
    eng::NotificationCenter::sharedNotificationCenter()->postNotification(
        notification::PeerFriendRequestResponse,
        arrayOf({eng::String::create("7"), eng::Integer::create(0)}));
    ASSERT_EQ(lobby->getChatLines()->count(), 1u);
    EXPECT_EQ(line(0)->getString(), "SEVEN has NOT accepted your Friend Request!");
}

TEST_F(PlayerLobbyTest, LeavingDismissesItsAlertsAndActsOnce) {
    network.addPeer("7", "SEVEN", 0, "gid-7");
    lobby->onExitGame(nullptr);
    ASSERT_EQ(alertTitles(), (std::vector<std::string>{"Confirm Exit"}));
    AMessageBox* confirm = lobby->getOpenAlerts()[0];
    // Keeps the box alive after the lobby lets go of it, so its state can still be read.
    eng::RefPtr<AMessageBox> keep(confirm);
    // A friend request opens over it; the start of the match closes both.
    eng::NotificationCenter::sharedNotificationCenter()->postNotification(notification::PeerFriendRequest,
                                                                          eng::String::create("7"));
    ASSERT_EQ(alertTitles().size(), 2u);
    lobby->startGame();
    EXPECT_TRUE(lobby->getOpenAlerts().empty());
    EXPECT_TRUE(confirm->isDismissed());
    // A press that comes late reaches nothing: no exit after the start.
    confirm->onButtonClicked(nullptr);
    // startGame() has marked the lobby as leaving, and from then on neither an exit nor a second
    // start reaches the delegate.
    lobby->onConfirmedExitGame();
    lobby->startGame();
    EXPECT_EQ(delegate.starts, 1);
    EXPECT_EQ(delegate.exits, 0);

    // Exit by its confirmation: once, however often it is pressed.
    eng::RefPtr<PlayerLobby> other(PlayerLobby::create());
    other->setLobbyDelegate(&delegate);
    std::vector<std::string> said;
    eng::NotificationCenter::sharedNotificationCenter()->addObserver(
        this, notification::SendInstantMessage,
        [&](eng::Ref* o) { said.push_back(dynamic_cast<eng::String*>(o)->getString()); });
    other->onExitGame(nullptr);
    // alertResponse(1) is the confirmation. Of the three confirming calls here the first one wins:
    // one exit and one farewell line.
    other->alertResponse(1);
    other->alertResponse(1);
    other->onConfirmedExitGame();
    // The listener holds said by reference and must not outlive it.
    eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
    EXPECT_EQ(delegate.exits, 1);
    EXPECT_EQ(said, (std::vector<std::string>{"Left the lobby"}));
    // Leaving the screen dismisses what is still open.
    network.addPeer("7", "SEVEN");
    other = PlayerLobby::create();
    other->onExitGame(nullptr);
    ASSERT_EQ(other->getOpenAlerts().size(), 1u);
    AMessageBox* left = other->getOpenAlerts()[0];
    eng::RefPtr<AMessageBox> held(left);
    // No answer was given, so leaving the screen has to close the prompt, or a press could reach a
    // lobby that is gone.
    other->exited();
    EXPECT_TRUE(left->isDismissed());
}

TEST_F(PlayerLobbyTest, TheOptionsOverlayCyclesTheFilterAndTheTeams) {
    LobbyOptionsLayer* options = lobby->getOptionsLayer();
    ASSERT_TRUE(options);
    std::vector<std::string> filters;
    for (int i = 0; i < 3; ++i) {
        options->onChat(nullptr);
        filters.push_back(options->getFilterLabel()->getString());
    }
    EXPECT_EQ(filters, (std::vector<std::string>{"FILTER:SEMI", "FILTER:FULL", "FILTER:NONE"}));
    // A fourth press goes from NONE to SEMI again, stored as 1.
    options->onChat(nullptr);
    EXPECT_EQ(StoredSettings::getInt(settings::kChatMask), 1) << "kept for the next launch";
    lobby->viewUpdateStep(0.2f);
    EXPECT_TRUE(lobby->getChatFilterNotice()->isVisible());

    // Team cycles: from 0, six presses forwards and backwards.
    struct Cycle {
        bool spectate;
        bool ctf;
        bool forwards;
        std::vector<int> teams;
    };
    // Without flags the ring is 0 to 6. With spectating, 6 is followed by -1 instead of 0. In
    // capture the flag just teams 1 and 3 are offered, with -1 between 3 and 1 if spectating is
    // allowed; the starting 0 is left at the first press and does not come back.
    const Cycle cycles[] = {
        {false, false, true, {1, 2, 3, 4, 5, 6, 0}}, {false, false, false, {6, 5, 4, 3, 2, 1, 0}},
        {true, false, true, {1, 2, 3, 4, 5, 6, -1}}, {true, false, false, {-1, 6, 5, 4, 3, 2, 1}},
        {false, true, true, {1, 3, 1, 3, 1, 3, 1}},  {false, true, false, {3, 1, 3, 1, 3, 1, 3}},
        {true, true, true, {1, 3, -1, 1, 3, -1, 1}}, {true, true, false, {-1, 3, 1, -1, 3, 1, -1}},
    };
    for (const Cycle& c : cycles) {
        std::vector<int> seen;
        int team = 0;
        for (size_t i = 0; i < c.teams.size(); ++i) {
            team = c.forwards ? LobbyOptionsLayer::nextTeam(team, c.spectate, c.ctf)
                              : LobbyOptionsLayer::prevTeam(team, c.spectate, c.ctf);
            seen.push_back(team);
        }
        EXPECT_EQ(seen, c.teams) << "spectate " << c.spectate << " ctf " << c.ctf << " forwards "
                                 << c.forwards;
    }
    // The overlay shows the team it moves to.
    playerTeam = 0;
    // playerTeam was set by hand, so the overlay has to be told to redraw.
    options->updateTeamColor();
    EXPECT_EQ(options->getTeamLabel()->getString(), "SOLO");
    EXPECT_FALSE(options->getTeamMask()->isVisible());
    options->setAllowSpectate(true);
    options->onPrevTeam(nullptr);
    EXPECT_EQ(playerTeam, -1);
    EXPECT_EQ(options->getTeamLabel()->getString(), "SPECTATE");
    // Two presses on from -1 reach a numbered team, where the label reads TEAM and the mask is
    // shown.
    options->onNextTeam(nullptr);
    options->onNextTeam(nullptr);
    EXPECT_EQ(options->getTeamLabel()->getString(), "TEAM");
    EXPECT_TRUE(options->getTeamMask()->isVisible());
}

}  // namespace
