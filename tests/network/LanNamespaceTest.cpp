// Discovery across machines: the searcher and two hosts live in network
// namespaces of their own, joined by virtual Ethernet pairs to a bridge in a
// fourth, so that the broadcast pings really leave one interface and arrive
// on others. The namespaces are made and removed by the test; without the
// rights to make them the test is skipped.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "LanTestSupport.h"
#include "NetNamespaces.h"

TEST(LanAcrossMachines, TwoHostsOnOnePortAreFoundApartAndEachIsRemovedWhenItStops) {
    netns::Namespaces net({"seek", "alpha", "beta"});
    if (!net.whyNot().empty()) GTEST_SKIP() << "network namespaces unavailable: " << net.whyNot();

    // The real settings: limited broadcast to 255.255.255.255, ports 9330 to 9341.
    eng::RefPtr<RakNetLAN> searcher(RakNetLAN::create());
    eng::RefPtr<RakNetLAN> alpha(RakNetLAN::create());
    eng::RefPtr<RakNetLAN> beta(RakNetLAN::create());
    {
        netns::Inside in(net.path("alpha"));
        ASSERT_TRUE(in.entered());
        alpha->hostSession(4, "Alpha");
    }
    {
        netns::Inside in(net.path("beta"));
        ASSERT_TRUE(in.entered());
        beta->hostSession(4, "Beta");
    }
    ASSERT_TRUE(alpha->isHosting());
    ASSERT_TRUE(beta->isHosting());
    EXPECT_EQ(alpha->getServer()->getBoundPort(), 9331);
    EXPECT_EQ(beta->getServer()->getBoundPort(), 9331);

    SessionEvents events;
    {
        netns::Inside in(net.path("seek"));
        ASSERT_TRUE(in.entered());
        searcher->findSessions();
    }
    ASSERT_TRUE(searcher->isDiscovering());

    const auto pump = [&](const std::function<bool()>& done, int ms) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!done() && std::chrono::steady_clock::now() < end) {
            for (RakNetLAN* lan : {searcher.get(), alpha.get(), beta.get()}) lan->updateNetwork(0.016f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    // One round of the 11 ports; waits for the answers expected on 9331.
    const auto round = [&](size_t answers) {
        for (int port = 9331; port <= 9341; ++port) {
            const size_t before = events.count(RakNetLAN::kAddLocalSession);
            searcher->pingStep(0.25f);
            const size_t expected = port == 9331 ? answers : 0;
            pump(
                [&] {
                    return events.count(RakNetLAN::kAddLocalSession) >= before + expected && expected > 0;
                },
                expected ? 3000 : 5);
            EXPECT_EQ(events.count(RakNetLAN::kAddLocalSession), before + expected) << "port " << port;
        }
    };

    const std::string alphaKey = net.address("alpha") + "|9331";
    const std::string betaKey = net.address("beta") + "|9331";
    round(2);
    EXPECT_EQ(events.adds(alphaKey), (std::vector<std::string>{"Alpha"}));
    EXPECT_EQ(events.adds(betaKey), (std::vector<std::string>{"Beta"}));
    EXPECT_EQ(searcher->getMissedPings().size(), 2u);
    EXPECT_EQ(searcher->getHostPort(), 9332);

    beta->shutdown();
    for (int missed = 0; missed < 4; ++missed) round(1);
    EXPECT_EQ(events.removes, (std::vector<std::string>{betaKey}));
    EXPECT_EQ(events.adds(alphaKey).size(), 5u);

    alpha->shutdown();
    for (int missed = 0; missed < 4; ++missed) round(0);
    EXPECT_EQ(events.removes, (std::vector<std::string>{betaKey, alphaKey}));
    EXPECT_TRUE(searcher->getMissedPings().empty());
    searcher->shutdown();
}
