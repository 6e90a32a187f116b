/*
 * Holds the process-wide reachability flag and lists the IPv4 addresses of the interfaces that are
 * up, loopback included.
 */
#include "network/transport/Peer.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <atomic>

namespace transport {

namespace {

std::atomic<bool> inetReachable{true};

}  // namespace

void Peer::setInetReachable(bool reachable) {
    inetReachable = reachable;
}

bool Peer::isInetReachable() {
    return inetReachable;
}

std::vector<Address> Peer::listInterfaceAddresses() {
    std::vector<Address> addresses;
    ifaddrs* list = nullptr;
    // A failure looks the same to the caller as having no interfaces.
    if (getifaddrs(&list) != 0) return addresses;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        // An entry may have no address, so the null test comes first.
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET || !(entry->ifa_flags & IFF_UP))
            continue;
        const auto* inet = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
        // Stored in host byte order, with port 0.
        addresses.push_back(Address{ntohl(inet->sin_addr.s_addr), 0});
    }
    freeifaddrs(list);
    return addresses;
}

}  // namespace transport
