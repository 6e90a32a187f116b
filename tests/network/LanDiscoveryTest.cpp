// Local-network discovery and hosting over real UDP on loopback: the
// broadcast address is a setting, here the loopback address, and each test
// uses its own port range, above the ports the system hands out to sockets
// bound to any port, so that tests can run side by side.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "LanTestSupport.h"
#include "engine/Director.h"
#include "engine/Scheduler.h"
#include "engine/UserDefault.h"
#include "network/NetworkManager.h"
#include "network/PeerNetworkBridgeLAN.h"

namespace {

// Each RakNetLAN stands for one machine on the network, all served from the test's thread. The
// events record is fed by the shared notification center, so it mixes what all searchers post and
// does not tell them apart.
class LanDiscovery : public ::testing::Test {
  protected:
    LanDiscoverySettings settingsAt(int firstPort) {
        LanDiscoverySettings settings;
        settings.broadcastAddress = "127.0.0.1";
        settings.firstPort = firstPort;
        // Eleven ports are pinged, but the last one is never hosted on: games use firstPort to
        // firstPort + 9.
        settings.lastPingPort = firstPort + 10;
        settings.discoveryPort = 0;
        return settings;
    }
    eng::RefPtr<RakNetLAN> make(int firstPort) {
        eng::RefPtr<RakNetLAN> lan(RakNetLAN::create(settingsAt(firstPort)));
        // An instance must be in this list to be served by pumpUntil, without which a host would
        // not answer, and to be shut down in TearDown.
        lans.push_back(lan);
        return lan;
    }
    // One ping of the searcher; when answered is true, waits for the answer.
    void step(RakNetLAN& searcher, bool answered) {
        // Taken before the ping, so that an earlier announcement is not mistaken for its answer.
        const size_t adds = events.count(RakNetLAN::kAddLocalSession);
        // Called directly instead of through the scheduler, so that one step is exactly one ping
        // and moves the cursor on by one port.
        searcher.pingStep(0.25f);
        // An unanswered ping gets only 5 ms, which keeps long rounds short. That case asserts
        // nothing here; the tests look at the recorded removals instead.
        pumpUntil([&] { return events.count(RakNetLAN::kAddLocalSession) > adds; }, answered ? 2000 : 5);
        if (answered) {
            EXPECT_GT(events.count(RakNetLAN::kAddLocalSession), adds);
        }
    }
    // Returns nothing on timeout, so callers check the state themselves. Hosts and searchers are
    // served alike, since an answer needs both sides to run.
    void pumpUntil(const std::function<bool()>& done, int ms) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!done() && std::chrono::steady_clock::now() < end) {
            for (auto& lan : lans) lan->updateNetwork(0.016f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    void TearDown() override {
        for (auto& lan : lans) lan->shutdown();
        lans.clear();
    }

    // Declared before the instances and so destroyed after them, which lets it hear whatever they
    // post while going away.
    SessionEvents events;
    std::vector<eng::RefPtr<RakNetLAN>> lans;
};

}  // namespace

TEST_F(LanDiscovery, FindsTwoHostsAnnouncesEveryAnswerAndChoosesTheNextFreePort) {
    const int first = drawFreePortRange();
    ASSERT_NE(first, 0) << "no eleven free UDP ports in a row";
    auto alpha = make(first);
    alpha->hostSession(4, "Alpha");
    ASSERT_TRUE(alpha->isHosting());
    EXPECT_EQ(alpha->getServer()->getBoundPort(), first);

    // The second host searches first and so avoids the port it heard.
    auto beta = make(first);
    beta->findSessions();
    step(*beta, true);
    // Hearing Alpha on the first port moves the port to host on to the next one.
    EXPECT_EQ(beta->getHostPort(), first + 1);
    beta->hostSession(4, "Beta");
    EXPECT_EQ(beta->getServer()->getBoundPort(), first + 1);

    auto searcher = make(first);
    // Drops the announcement of Alpha that beta's search caused, so that only the new searcher's
    // rounds are counted.
    events.clear();
    searcher->findSessions();
    // Two full rounds of eleven pings, of which only the first two ports answer. Each host is
    // therefore announced twice: a repeated answer is posted again, not swallowed.
    for (int cycle = 0; cycle < 2; ++cycle)
        for (int port = first; port <= first + 10; ++port) step(*searcher, port <= first + 1);
    const std::string alphaAddress = "127.0.0.1|" + std::to_string(first);
    const std::string betaAddress = "127.0.0.1|" + std::to_string(first + 1);
    EXPECT_EQ(events.adds(alphaAddress), (std::vector<std::string>{"Alpha", "Alpha"}));
    EXPECT_EQ(events.adds(betaAddress), (std::vector<std::string>{"Beta", "Beta"}));
    EXPECT_EQ(searcher->getHostPort(), first + 2);
    EXPECT_EQ(events.count(RakNetLAN::kRemoveLocalSession), 0u);
}

TEST_F(LanDiscovery, AHostThatStopsAnsweringIsRemovedOnTheFourthMissedPing) {
    const int first = drawFreePortRange();
    ASSERT_NE(first, 0) << "no eleven free UDP ports in a row";
    auto host = make(first);
    host->hostSession(4, "Gone Soon");
    auto searcher = make(first);
    searcher->findSessions();
    // The first ping goes to the host's port, which puts the host under watch and leaves the
    // cursor at first + 1.
    step(*searcher, true);
    host->shutdown();
    const std::string address = "127.0.0.1|" + std::to_string(first);
    for (int missed = 1; missed <= 3; ++missed) {
        // Ten pings pass the other ports and bring the cursor back to the host's port; the step
        // after the loop is the one that counts as a miss.
        for (int port = first + 1; port <= first + 10; ++port) step(*searcher, false);
        step(*searcher, false);
        EXPECT_TRUE(events.removes.empty()) << "after miss " << missed;
    }
    for (int port = first + 1; port <= first + 10; ++port) step(*searcher, false);
    // The fourth ping in a row that the host leaves unanswered, and the one that removes it.
    step(*searcher, false);
    EXPECT_EQ(events.removes, (std::vector<std::string>{address}));
    EXPECT_TRUE(searcher->getMissedPings().empty());
    EXPECT_EQ(searcher->getHostPort(), first + 1) << "the port stays avoided until another answer is heard";
}

TEST_F(LanDiscovery, AFullSessionStopsAnsweringAndDropsOutOfTheList) {
    const int first = drawFreePortRange();
    ASSERT_NE(first, 0) << "no eleven free UDP ports in a row";
    auto host = make(first);
    host->hostSession(1, "Small Room");
    auto searcher = make(first);
    searcher->findSessions();
    step(*searcher, true);
    // Someone takes the one place.
    transport::EnetPeer guest;
    ASSERT_TRUE(guest.startup(1, 0));
    guest.connect("127.0.0.1", static_cast<uint16_t>(first), "lanternsFoghorns&", 12, 500);
    pumpUntil(
        [&] {
            // The guest is a bare transport peer outside the list that pumpUntil serves, so its
            // own side of the connection is driven here, inside the condition.
            while (guest.receive()) {
            }
            return host->getServer()->getClients().size() == 1;
        },
        2000);
    ASSERT_EQ(host->getServer()->getClients().size(), 1u);
    // The cursor starts at first + 1, so the host's port is pinged at steps 11, 22, 33 and 44. The
    // last of these 44 steps is the fourth miss.
    for (int ping = 0; ping < 4 * 11; ++ping) step(*searcher, false);
    EXPECT_EQ(events.removes, (std::vector<std::string>{"127.0.0.1|" + std::to_string(first)}));
}

TEST_F(LanDiscovery, HostingWithEveryPortTakenIsRefusedAndTheBridgeSaysSo) {
    const int first = drawFreePortRange();
    ASSERT_NE(first, 0) << "no eleven free UDP ports in a row";
    // Games are hosted on the first two ports of the range only.
    LanDiscoverySettings narrow = settingsAt(first);
    narrow.lastPingPort = first + 2;
    const auto makeNarrow = [&] {
        lans.emplace_back(RakNetLAN::create(narrow));
        return lans.back();
    };
    // A port bound on this machine by a game not heard yet is passed over.
    auto one = makeNarrow();
    ASSERT_TRUE(one->hostSession(4, "One"));
    auto two = makeNarrow();
    ASSERT_TRUE(two->hostSession(4, "Two"));
    // This host has not searched, so it first tries the port that One holds and moves on when that
    // cannot be bound.
    EXPECT_EQ(two->getServer()->getBoundPort(), first + 1);

    // Neither heard nor free: nothing is hosted.
    auto third = makeNarrow();
    EXPECT_FALSE(third->hostSession(4, "Three"));
    EXPECT_FALSE(third->isHosting());
    // Both heard by a search: refused without trying.
    third->findSessions();
    for (int port = first; port <= first + 1; ++port) step(*third, true);
    // A host gets its entry as soon as it is heard, before it has missed any ping.
    EXPECT_EQ(third->getMissedPings().size(), 2u);
    // Zero means that no port is left to host on.
    EXPECT_EQ(third->getHostPort(), 0);
    EXPECT_FALSE(third->hostSession(4, "Three"));

    // The bridge and the network manager report it; the transport connects nowhere.
    NetworkManager manager;
    // The bridge makes its own local-network object, which is not in the fixture's list; that is
    // why the test ends the match itself below.
    manager.setLocalNetworkBridge(std::make_unique<PeerNetworkBridgeLAN>(manager, narrow));
    manager.useRakNetLAN();
    EXPECT_FALSE(manager.hostSession(4, "Four"));
    EXPECT_FALSE(manager.isConnected());
    // Once a port is free again, hosting works.
    two->shutdown();
    EXPECT_TRUE(manager.hostSession(4, "Four"));
    manager.endMatch();
    NetworkManager plain;
    EXPECT_FALSE(plain.hostSession(4, "No bridge chosen")) << "no current bridge";
}

TEST_F(LanDiscovery, ShutdownStopsThePingsAndANewSearchGoesOnWhereTheCursorStopped) {
    const int first = drawFreePortRange();
    ASSERT_NE(first, 0) << "no eleven free UDP ports in a row";
    auto searcher = make(first);
    eng::Scheduler* scheduler = eng::Director::sharedDirector()->getScheduler();
    searcher->findSessions();
    EXPECT_TRUE(scheduler->isScheduled(searcher.get(), &RakNetLAN::pingStep));
    // The shared timer pings every quarter second.
    for (int frame = 0; frame < 32; ++frame) scheduler->update(1.0f / 64);
    EXPECT_EQ(searcher->getPingPort(), first + 2);

    // Leaves only what shutdown posts for the count of 1 below.
    events.clear();
    searcher->shutdown();
    EXPECT_EQ(events.count(RakNetLAN::kRemoveAllLocalSessions), 1u);
    EXPECT_FALSE(scheduler->isScheduled(searcher.get(), &RakNetLAN::pingStep));
    EXPECT_FALSE(searcher->isDiscovering());
    // The same half second as before, now without a ping: the cursor must not move.
    for (int frame = 0; frame < 32; ++frame) scheduler->update(1.0f / 64);
    EXPECT_EQ(searcher->getPingPort(), first + 2);
    searcher->findSessions();
    searcher->pingStep(0.25f);
    EXPECT_EQ(searcher->getPingPort(), first + 3);
    // The cursor wraps after the last pinged port.
    for (int port = first + 3; port <= first + 10; ++port) searcher->pingStep(0.25f);
    EXPECT_EQ(searcher->getPingPort(), first);
}

TEST(LanDiscoveryCreate, RefusesABroadcastAddressThatIsNotNumericAndARangeTheWrongWayRound) {
    LanDiscoverySettings named;
    named.broadcastAddress = "everyone";
    EXPECT_EQ(RakNetLAN::create(named), nullptr);
    LanDiscoverySettings backwards;
    backwards.firstPort = 9341;
    backwards.lastPingPort = 9331;
    EXPECT_EQ(RakNetLAN::create(backwards), nullptr);
    eng::RefPtr<RakNetLAN> idle(RakNetLAN::create());
    ASSERT_TRUE(idle);
    // Nothing is hosted or searched for yet; an idle object must accept the call and report empty
    // answers.
    idle->disconnectPeer("2");
    EXPECT_EQ(idle->getLocalIP(), "");
    EXPECT_FALSE(idle->isSearching());
    EXPECT_FALSE(idle->canSearch());
    idle.reset();
    // This test has no SessionEvents, whose destructor empties the pool for the fixture's tests,
    // so it does so itself.
    eng::AutoreleasePool::sharedPool()->clear();
}

TEST(LanDiscoverySettingsTest, StoredSettingsMoveTheBroadcastAddressAndPortsAndBadPortsKeepTheDefaults) {
    auto* stored = eng::UserDefault::sharedUserDefault();
    struct Case {
        int first, discovery;
        int expectFirst, expectLast, expectDiscovery;
    };
    // The last port is the first plus 10, as in 62511 to 62521. In the second row 65530 + 10 gives
    // 65540, so both ends fall back together. The discovery port is judged on its own, and there 0
    // is accepted, while a first port of 0 is not.
    const Case cases[] = {
        {62511, 0, 62511, 62521, 0},
        {65530, 70000, 9331, 9341, 9330},  // the range would pass 65535; no such port
        {0, -1, 9331, 9341, 9330},
    };
    for (const Case& c : cases) {
        stored->setStringForKey(LanDiscoverySettings::kBroadcastAddressKey, "127.0.0.1");
        stored->setIntegerForKey(LanDiscoverySettings::kFirstPortKey, c.first);
        stored->setIntegerForKey(LanDiscoverySettings::kDiscoveryPortKey, c.discovery);
        const LanDiscoverySettings settings = LanDiscoverySettings::fromStoredSettings();
        EXPECT_EQ(settings.broadcastAddress, "127.0.0.1");
        EXPECT_EQ(settings.firstPort, c.expectFirst) << c.first;
        EXPECT_EQ(settings.lastPingPort, c.expectLast) << c.first;
        EXPECT_EQ(settings.discoveryPort, c.expectDiscovery) << c.discovery;
    }
    // The store is shared by the whole process, so the keys are removed lest later tests read
    // them. The check below then sees the default broadcast address again.
    for (const char* key : {LanDiscoverySettings::kBroadcastAddressKey, LanDiscoverySettings::kFirstPortKey,
                            LanDiscoverySettings::kDiscoveryPortKey})
        stored->removeKey(key);
    EXPECT_EQ(LanDiscoverySettings::fromStoredSettings().broadcastAddress, "255.255.255.255");
}
