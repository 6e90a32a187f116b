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

namespace {

bool run(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// Names and addresses of the test's small network.
class Namespaces {
  public:
    explicit Namespaces(const std::vector<std::string>& members) {
        prefix_ = "kv2lan" + std::to_string(getpid());
        if (getuid() != 0) {
            why_ = "not running as root";
            return;
        }
        bridge_ = prefix_ + "br";
        if (!run("ip netns add " + bridge_)) {
            why_ = "ip netns add failed (no ip tool or no rights to make network namespaces)";
            return;
        }
        made_.push_back(bridge_);
        bool ok = run("ip -n " + bridge_ + " link add br0 type bridge") &&
                  run("ip -n " + bridge_ + " link set br0 up");
        for (size_t i = 0; ok && i < members.size(); ++i) {
            const std::string ns = prefix_ + members[i];
            const std::string side = "p" + std::to_string(i);
            const std::string address = "10.77.0." + std::to_string(i + 1);
            ok = run("ip netns add " + ns);
            if (ok) made_.push_back(ns);
            ok = ok &&
                 run("ip -n " + ns + " link add eth0 type veth peer name " + side + " netns " + bridge_) &&
                 run("ip -n " + bridge_ + " link set " + side + " master br0 up") &&
                 run("ip -n " + ns + " addr add " + address + "/24 brd + dev eth0") &&
                 run("ip -n " + ns + " link set eth0 up") && run("ip -n " + ns + " link set lo up") &&
                 run("ip -n " + ns + " route add default dev eth0");
            addresses_[members[i]] = address;
        }
        if (!ok) why_ = "the virtual Ethernet pairs or the bridge could not be made";
    }
    ~Namespaces() {
        for (const std::string& ns : made_) run("ip netns del " + ns);
    }
    const std::string& whyNot() const { return why_; }
    std::string path(const std::string& member) const { return "/var/run/netns/" + prefix_ + member; }
    const std::string& address(const std::string& member) { return addresses_[member]; }

  private:
    std::string prefix_, bridge_, why_;
    std::vector<std::string> made_;
    std::map<std::string, std::string> addresses_;
};

// Sockets opened while it lives belong to the member's namespace; they stay
// there after it ends and the thread returns to its own.
class Inside {
  public:
    explicit Inside(const std::string& path)
        : home_(open("/proc/self/ns/net", O_RDONLY)), target_(open(path.c_str(), O_RDONLY)) {
        entered_ = home_ >= 0 && target_ >= 0 && setns(target_, CLONE_NEWNET) == 0;
    }
    ~Inside() {
        if (entered_) setns(home_, CLONE_NEWNET);
        if (home_ >= 0) close(home_);
        if (target_ >= 0) close(target_);
    }
    bool entered() const { return entered_; }

  private:
    int home_, target_;
    bool entered_ = false;
};

}  // namespace

TEST(LanAcrossMachines, TwoHostsOnOnePortAreFoundApartAndEachIsRemovedWhenItStops) {
    Namespaces net({"seek", "alpha", "beta"});
    if (!net.whyNot().empty()) GTEST_SKIP() << "network namespaces unavailable: " << net.whyNot();

    // The real settings: limited broadcast to 255.255.255.255, ports 9330 to 9341.
    eng::RefPtr<RakNetLAN> searcher(RakNetLAN::create());
    eng::RefPtr<RakNetLAN> alpha(RakNetLAN::create());
    eng::RefPtr<RakNetLAN> beta(RakNetLAN::create());
    {
        Inside in(net.path("alpha"));
        ASSERT_TRUE(in.entered());
        alpha->hostSession(4, "Alpha");
    }
    {
        Inside in(net.path("beta"));
        ASSERT_TRUE(in.entered());
        beta->hostSession(4, "Beta");
    }
    ASSERT_TRUE(alpha->isHosting());
    ASSERT_TRUE(beta->isHosting());
    EXPECT_EQ(alpha->getServer()->getBoundPort(), 9331);
    EXPECT_EQ(beta->getServer()->getBoundPort(), 9331);

    SessionEvents events;
    {
        Inside in(net.path("seek"));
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
