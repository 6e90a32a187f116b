#pragma once
// A small network of network namespaces for tests: each member gets a
// namespace of its own with one virtual Ethernet end (10.77.0.N/24), and the
// other ends meet on a bridge in a further namespace, so that broadcasts
// really leave one interface and arrive on others. Made and removed by the
// test; without the rights to make them, whyNot() says why.
#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace netns {

inline bool run(const std::string& command) {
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

}  // namespace netns
