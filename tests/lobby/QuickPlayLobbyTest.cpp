// The quick-play lobby and its map vote without a game server: it follows the
// server's countdown and start, shows the server's map offer, sends votes,
// retries its server list, leaves the network manager's request listeners
// when it is left, and the lobby scene picks it for hosted quick play.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LobbyTestSupport.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "frontend/QuickPlayRoute.h"
#include "frontend/TOSLayer.h"
#include "lobby/LobbyDelegate.h"
#include "lobby/LobbyLayer.h"
#include "lobby/MapVoteLayer.h"
#include "lobby/PlayerLobbyOnlineHosted.h"
#include "network/protocol/GameMessageId.h"
#include "shell/NotificationNames.h"

namespace {

// Counts start calls instead of loading a match, so a test can tell no start, one start and a
// repeated start apart.
struct CountingDelegate : LobbyDelegate {
    int starts = 0;
    void onStartGame() override { ++starts; }
};

// Stands in for the server's messages. The tests read the lobby's state straight after a call, so
// they rely on the observers having run by the time it returns. The payload stays null for
// notifications that carry no data.
void post(const char* name, eng::Ref* payload = nullptr) {
    eng::NotificationCenter::sharedNotificationCenter()->postNotification(name, payload);
}

// Holds one hosted quick-play lobby per test. Tests feed it peers through the network object and
// server events through post(), then move time on by hand with viewUpdateStep() and
// labelUpdateStep(), so no test waits on a real clock.
class QuickPlayLobbyTest : public LobbyTest {
  protected:
    void SetUp() override {
        LobbyTest::SetUp();
        // The connection kind and the local id are set before the lobby is created, so the lobby
        // already finds them during its own set-up. Any peer "5" in the tests below therefore
        // means the local player himself.
        network.useRakNetQP();
        network.setLocalPeerID("5");
        lobby = PlayerLobbyOnlineHosted::create();
        ASSERT_TRUE(lobby);
        lobby->setLobbyDelegate(&delegate);
    }
    void TearDown() override {
        // The lobby goes first, while the connection type and the base fixture it was built on are
        // still in place. The reset does nothing when a test has already dropped the lobby.
        lobby.reset();
        NetworkManager::setConnectionType(kConnectionNone);
        LobbyTest::TearDown();
    }
    // Lists the open alerts in the lobby's own order, newest last; the retry test depends on that
    // order when it reads back().
    std::vector<std::string> alertTitles() const {
        std::vector<std::string> titles;
        for (AMessageBox* box : lobby->getOpenAlerts()) titles.push_back(box->getTitleLabel()->getString());
        return titles;
    }
    std::string statusText() const { return lobby->getStatusLabel()->getString(); }

    // Declared before the lobby, so it is destroyed after it and the delegate pointer given to the
    // lobby stays valid for the lobby's whole life.
    CountingDelegate delegate;
    eng::RefPtr<PlayerLobbyOnlineHosted> lobby;
};

TEST_F(QuickPlayLobbyTest, TheServerRunsTheCountdownAndTheStart) {
    // A second player is needed here, because a lobby with nobody else in it hides the ready
    // button.
    network.addPeer("7", "SEVEN");
    lobby->updateLabels();
    lobby->viewUpdateStep(0.2f);
    EXPECT_TRUE(lobby->getReadyButton()->isVisible());
    EXPECT_TRUE(lobby->getVoteButton()->isVisible()) << "VOTE shows with OPTIONS";
    lobby->afterReady();
    // Everybody ready counts nothing here: the server decides.
    post(notification::ReceivedLobbyStatus,
         arrayOf({eng::String::create("R"), eng::String::create("7"), eng::Integer::create(0),
                  eng::String::create(""), eng::Integer::create(0)}));
    // 60 steps of 0.2 s are 12 s, longer than the ten-second countdown, so a countdown started
    // locally by the two ready players would have run out and shown up in both checks.
    for (int i = 0; i < 60; ++i) lobby->viewUpdateStep(0.2f);
    EXPECT_EQ(delegate.starts, 0);
    EXPECT_EQ(lobby->getCountdown(), PlayerLobby::kCountdownSeconds);

    post(notification::StartCountDown);
    lobby->viewUpdateStep(0.2f);
    EXPECT_EQ(statusText(), "GAME STARTS IN: 9");
    // Together with the step above this makes 36 steps, or 7.2 s of the countdown: late enough for
    // the red text and for the vote button to be gone.
    for (int i = 0; i < 35; ++i) lobby->viewUpdateStep(0.2f);
    EXPECT_EQ(lobby->getStatusLabel()->getColor(), eng::Color3B(255, 0, 0));
    EXPECT_FALSE(lobby->getVoteButton()->isVisible());
    // A cancel at 3 s left: back to 10, the controls come back on the next step.
    post(notification::CancelCountDown);
    lobby->viewUpdateStep(0.2f);
    EXPECT_EQ(lobby->getCountdown(), PlayerLobby::kCountdownSeconds);
    lobby->afterReady();
    lobby->viewUpdateStep(0.2f);
    EXPECT_TRUE(lobby->getVoteButton()->isVisible());
    EXPECT_EQ(lobby->getStatusLabel()->getColor(), eng::Color3B(255, 255, 255));
    // Reaching 0 starts nothing; the server's start does, once.
    post(notification::StartCountDown);
    // 80 steps are 16 s, well past the end of the countdown, and the delegate must still not have
    // been called.
    for (int i = 0; i < 80; ++i) lobby->viewUpdateStep(0.2f);
    EXPECT_EQ(delegate.starts, 0);
    // A copy, not a reference: hostMapName is global, and the last check needs its value from
    // before the start and the late offer.
    const std::string map = hostMapName;
    post(notification::StartHostedGame);
    // The start is posted twice on purpose; the second one must not reach the delegate.
    post(notification::StartHostedGame);
    EXPECT_EQ(delegate.starts, 1);
    // An offer that comes with the start does not change the map of the match.
    eng::Array* next = eng::Array::create();
    // An offer is seven integers: the current map, then three pairs of candidate map and votes.
    // This one makes map 7 current and offers 7, 8 and 9 without votes.
    for (int v : {7, 7, 0, 8, 0, 9, 0}) next->addObject(eng::Integer::create(v));
    post(notification::SetServerMap, next);
    EXPECT_EQ(hostMapName, map);
}

TEST_F(QuickPlayLobbyTest, TheOwnRowKeepsThePlayersStateWhenTheLocalIdIsAmongThePeers) {
    // The peer table can hold the local id too (an echo of the player's own set-up);
    // that makes no second row for him, and the peer time-out never greys him out.
    network.addPeer("7", "SEVEN");
    network.addPeer("5", "ME");
    // Puts the echoed id one second past the time-out; the time-out is in seconds and the silence
    // in milliseconds. A row treated as an ordinary peer's would turn UNKNOWN.
    network.silentMs["5"] = 1000.0 * (network.getPlayerTimeout() + 1);
    // Returns a text when the own row is missing, so the comparison fails with a readable message
    // instead of dereferencing null.
    const auto ownState = [&] {
        LobbyRow* own = lobby->getHostLobbyRow();
        return own ? own->getStateLabel()->getString() : std::string("no own row");
    };
    const auto rowsOfTheLocalId = [&] {
        int n = 0;
        for (LobbyRow* row : lobby->getPlacedRows()) n += row->getPeerId() == "5";
        return n;
    };
    // Three separate one-second updates, so a row that is right at first and then duplicated or
    // greyed out by a later update is caught as well.
    for (int second = 0; second < 3; ++second) lobby->labelUpdateStep(1.0f);
    // The peer table has two entries and the lobby two rows, but they are not the same pairs: one
    // row is the player's own and one belongs to peer 7. The entry for "5" adds none.
    EXPECT_EQ(lobby->getRows().size(), 2u);
    EXPECT_EQ(lobby->getPlacedRows().size(), 2u);
    EXPECT_EQ(rowsOfTheLocalId(), 1);
    EXPECT_EQ(ownState(), "NOT READY");

    // A status under the local id is not the player's to take.
    post(notification::ReceivedLobbyStatus,
         arrayOf({eng::String::create("X"), eng::String::create("5"), eng::Integer::create(0),
                  eng::String::create(""), eng::Integer::create(0)}));
    lobby->labelUpdateStep(1.0f);
    EXPECT_EQ(ownState(), "NOT READY");

    lobby->viewUpdateStep(0.2f);
    lobby->afterReady();
    for (int second = 0; second < 3; ++second) lobby->labelUpdateStep(1.0f);
    EXPECT_EQ(ownState(), "READY TO PLAY");
    EXPECT_EQ(rowsOfTheLocalId(), 1);
    for (LobbyRow* row : lobby->getPlacedRows())
        EXPECT_NE(row->getStateLabel()->getString(), "UNKNOWN") << row->getPeerId();
    const auto sent = network.ofKind(protocol::MID_LOBBY_STATUS);
    // back() on an empty vector is undefined, so the test has to stop here if no status was sent.
    // The byte at index 2 carries the same letter that a received status has as its first value.
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().bytes[2], 'R');
}

TEST_F(QuickPlayLobbyTest, AloneTheReadyButtonHidesAndTheStatusLineAlternates) {
    // With nobody else present the press has no effect: the own row stays NotReady and the
    // button's label still says READY.
    lobby->afterReady();
    lobby->viewUpdateStep(0.2f);
    EXPECT_FALSE(lobby->getReadyButton()->isVisible());
    EXPECT_EQ(lobby->getRows().at(PlayerLobby::kOwnRowKey)->state, LobbyRowState::NotReady);
    EXPECT_EQ(lobby->getReadyLabel()->getString(), "READY");
    std::vector<std::string> lines;
    for (int i = 0; i < 80; ++i) {
        lobby->viewUpdateStep(0.2f);
        // Stores a line only when it differs from the one before, so 80 steps shrink to the
        // sequence of changes. The count reads 0 because the server has not reported a population
        // yet.
        if (lines.empty() || lines.back() != statusText()) lines.push_back(statusText());
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"SEARCHING...", "PLAYERS ONLINE: 0", "SEARCHING...",
                                               "PLAYERS ONLINE: 0"}));
    post(notification::ServerPlayerCount, eng::Integer::create(12));
    EXPECT_EQ(lobby->getPopulationCount(), 12);
}

TEST_F(QuickPlayLobbyTest, TheServersMapOfferAndTheVotes) {
    MapVoteLayer* vote = lobby->getMapVoteLayer();
    ASSERT_TRUE(vote);
    // Before any offer: maps 0, 1, 2 without votes, the first current, none voted.
    vote->updateMapVote();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(vote->getVotesLabel(i)->getString(), "VOTES:0");
        EXPECT_EQ(vote->getNameLabel(i)->getOpacity(), 100);
    }
    // The green tint marks the current map, while opacity marks the player's own vote: 255 for the
    // voted candidate and 100 for the others. The two marks are independent.
    EXPECT_EQ(vote->getCandidateButton(0)->getColor(), eng::Color3B(150, 255, 150));
    EXPECT_EQ(vote->getCandidateButton(1)->getColor(), eng::Color3B(255, 255, 255));

    std::vector<int> sentVotes;
    // The callback writes into a local vector by reference, so the observer has to be removed
    // before this test returns. The fixture's TearDown does not do it.
    eng::NotificationCenter::sharedNotificationCenter()->addObserver(
        this, notification::SendMapVote,
        [&](eng::Ref* o) { sentVotes.push_back(dynamic_cast<eng::Integer*>(o)->getValue()); });
    // One row is one action, either a server offer or a tap on a candidate, followed by what the
    // lobby must show afterwards. Rows build on each other, so their order matters.
    struct Step {
        std::vector<int> offer;  // empty: a tap instead
        int tap;
        const char* onButton;        // the VOTE button's votes line
        std::vector<uint8_t> solid;  // the candidates drawn solid
    };
    // In the first row map 4 is current and maps 4, 5 and 6 have 1, 0 and 2 votes, so the button
    // shows 1. The tap on the third candidate votes for map 6. When the fourth row lists 6 first,
    // the solid mark moves to the first place: the vote is remembered by map, not by position.
    const Step steps[] = {
        {{4, 4, 1, 5, 0, 6, 2}, -1, "VOTES:1", {0, 0, 0}},
        {{}, 2, "VOTES:1", {0, 0, 1}},
        {{}, 2, "VOTES:1", {0, 0, 1}},                       // the same again sends nothing
        {{6, 6, 3, 4, 1, 5, 0}, -1, "VOTES:3", {1, 0, 0}},   // the voted map moved first
        {{9, 1, 0, 2, 0, 3, 0}, -1, "VOTES:0", {0, 0, 0}},   // current map not a candidate
        {{4, 4, 1, 5, 0, 99, 2}, -1, "VOTES:0", {0, 0, 0}},  // a map outside the table: ignored
    };
    for (const Step& s : steps) {
        if (!s.offer.empty()) {
            eng::Array* values = eng::Array::create();
            for (int v : s.offer) values->addObject(eng::Integer::create(v));
            post(notification::SetServerMap, values);
        } else if (s.tap == 0) {
            vote->onMap1(nullptr);
        } else if (s.tap == 1) {
            vote->onMap2(nullptr);
        } else {
            vote->onMap3(nullptr);
        }
        vote->updateMapVote();
        EXPECT_EQ(lobby->getMapVotesLabel()->getString(), s.onButton);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(vote->getNameLabel(i)->getOpacity(), s.solid[i] ? 255 : 100) << "candidate " << i;
    }
    // Two taps on the same candidate sent one vote, and its value is the map number 6, not the
    // candidate's position 2.
    EXPECT_EQ(sentVotes, (std::vector<int>{6}));
    // 9 comes from the fifth row. The last offer would have made map 4 current, so this also shows
    // that an offer with one unknown map is dropped as a whole.
    EXPECT_EQ(hostMapIndex, 9);
    EXPECT_EQ(lobby->getMapNameLabel()->getString(), toUpperString(hostMapName));
    EXPECT_EQ(vote->getMapVote(42), 0);
    // Candidates 2, 2 and 3 get 5, 7 and 1 votes. Map 2 must answer 5, neither the 7 of its second
    // entry nor the sum of 12.
    vote->updateMaps(1, 2, 2, 3);
    vote->updateVotes(5, 7, 1);
    EXPECT_EQ(vote->getMapVote(2), 5) << "the first candidate of a map";
    eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);

    // VOTE opens the overlay in place of the controls; DONE brings them back.
    lobby->onVote(nullptr);
    EXPECT_TRUE(vote->isVisible());
    EXPECT_FALSE(lobby->getControls()->isVisible());
    vote->onDone(nullptr);
    EXPECT_FALSE(vote->isVisible());
    EXPECT_TRUE(lobby->getControls()->isVisible());
}

TEST_F(QuickPlayLobbyTest, AFailedListIsAskedForTwiceMoreThenConnectsAnyway) {
    lobby->onQuickServerRequestComplete(false, 503);
    ASSERT_EQ(alertTitles(), (std::vector<std::string>{"Server List Failed 503"}));
    // The handler is called directly with 1, the index of RETRY. The first two calls ask for the
    // list again and leave it not ready; the third gives up asking.
    lobby->messageBoxHandlerServerList(1);
    EXPECT_FALSE(lobby->isListReady());
    lobby->messageBoxHandlerServerList(1);
    EXPECT_FALSE(lobby->isListReady());
    lobby->messageBoxHandlerServerList(1);
    EXPECT_TRUE(lobby->isListReady()) << "the third RETRY connects with what is held";
    EXPECT_EQ(lobby->getServerPollTime(), 20);
    // A success without servers fails too, with its status.
    lobby->onQuickServerRequestComplete(true, 204);
    EXPECT_EQ(alertTitles().back(), "Server List Failed 204");
    // Two connection failures open one alert; its RETRY starts the count over.
    post(notification::AllServerConnectionsFailed);
    post(notification::AllServerConnectionsFailed);
    const std::vector<std::string> titles = alertTitles();
    // Counts this title among all open alerts, because alerts from the failed list may still be
    // open beside it.
    EXPECT_EQ(std::count(titles.begin(), titles.end(), "Server Connection Failed"), 1);
    lobby->messageBoxHandlerHosted(1);
    EXPECT_EQ(lobby->getListRetries(), 0);
}

TEST_F(QuickPlayLobbyTest, LeavingLetsGoOfTheRequestListenersAndTheAlerts) {
    EXPECT_TRUE(lobby->isRequestDelegate());
    post(notification::ConnectionLost);
    ASSERT_EQ(alertTitles(), (std::vector<std::string>{"Server Connection Lost"}));
    AMessageBox* lost = lobby->getOpenAlerts()[0];
    // Keeps the alert alive through exited(), which may drop the lobby's own reference; without it
    // isDismissed() could read a destroyed object.
    eng::RefPtr<AMessageBox> keep(lost);
    // The fixture still holds the lobby at this point, so its destructor has not run and the
    // checks below see only what leaving does.
    lobby->exited();
    EXPECT_FALSE(lobby->isRequestDelegate()) << "left when the lobby leaves, not only at destruction";
    EXPECT_TRUE(lost->isDismissed());
}

TEST_F(QuickPlayLobbyTest, ThePlayerOptionsOfARowNeedASignedInAccountAndALivePlayer) {
    network.addPeer("7", "SEVEN", 0, "");
    lobby->updateLabels();
    // A pointer borrowed from the lobby's row table, which has an entry for peer 7 only after
    // updateLabels() has run.
    LobbyRow* seven = lobby->getRows().at("7").get();
    lobby->onLobbyRowSelected(seven);
    EXPECT_FALSE(lobby->getPlayerOptionsMenu()->isVisible()) << "signed out";
    lobby->onLobbyRowSelected(lobby->getRows().at(PlayerLobby::kOwnRowKey).get());
    EXPECT_FALSE(lobby->getPlayerOptionsMenu()->isVisible());
    // FRIEND on a player who left.
    lobby->messageBoxHandlerDetail(1);
    EXPECT_EQ(alertTitles(), (std::vector<std::string>{"Friend Request Failed"}));
    EXPECT_EQ(lobby->getOpenAlerts()[0]->getMessageLabel()->getString(),
              "The selected player cannot accept friend requests at this time.");
}

TEST_F(QuickPlayLobbyTest, TheLobbySceneAndTheWayInPickTheLobbyOfTheRoute) {
    // Drops the fixture's lobby so that it does not listen to the same notifications as the one
    // the route builds.
    lobby.reset();
    TOS_ACCEPTED = true;
    PQ_AD_SHOWN = WLT_AD_SHOWN = KV_AD_SHOWN = true;
    // Connection type and hosted flag start out wrong on purpose, so the checks below prove that
    // begin() sets them itself.
    NetworkManager::setConnectionType(kConnectionNone);
    network.setUseHostedServer(false);
    eng::RefPtr<eng::Scene> scene(QuickPlayRoute::begin());
    EXPECT_EQ(gameType, kGameTypeOnlineMatch);
    EXPECT_EQ(mapType, kMapTypeMultiplayer);
    EXPECT_TRUE(network.isUsingHostedServer());
    EXPECT_EQ(NetworkManager::getConnectionType(), kConnectionHostedQuickPlay);
    ASSERT_TRUE(scene);
    auto* layer = dynamic_cast<LobbyLayer*>(scene->getChildren()->objectAtIndex(0));
    ASSERT_TRUE(layer);
    EXPECT_TRUE(dynamic_cast<PlayerLobbyOnlineHosted*>(layer->getLobby()));
    EXPECT_EQ(multiplayerGameTime, LobbyLayer::kLobbyMatchSeconds);
    // The terms first while they are not accepted, then the promotion while one is due.
    TOS_ACCEPTED = false;
    eng::RefPtr<eng::Scene> terms(QuickPlayRoute::begin());
    auto* gate = dynamic_cast<TOSLayer*>(terms->getChildren()->objectAtIndex(0));
    ASSERT_TRUE(gate);
    ASSERT_TRUE(gate->getAlert());
    EXPECT_EQ(gate->getAlert()->getTitleLabel()->getString(), "Terms of Service Update");
    gate->getAlert()->dismiss();
    TOS_ACCEPTED = true;
    // One promotion not yet shown is enough to put it ahead of the lobby. The count of 1 below
    // also shows that the two earlier calls of begin() counted nothing.
    KV_AD_SHOWN = false;
    eng::RefPtr<eng::Scene> promotion(QuickPlayRoute::begin());
    EXPECT_TRUE(dynamic_cast<AdLayer*>(promotion->getChildren()->objectAtIndex(0)));
    EXPECT_EQ(StoredSettings::getInt(settings::kAdCount4), 1) << "a showing is counted";
    KV_AD_SHOWN = true;
    // Hosted quick play only: otherwise the base lobby.
    network.setUseHostedServer(false);
    NetworkManager::setConnectionType(kConnectionLocalNetwork);
    gameType = kGameTypeLocalMatch;
    eng::RefPtr<LobbyLayer> local(LobbyLayer::create());
    EXPECT_FALSE(dynamic_cast<PlayerLobbyOnlineHosted*>(local->getLobby()));
    EXPECT_TRUE(local->getLobby());
}

}  // namespace
