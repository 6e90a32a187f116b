#pragma once
// The stored settings of the hosted-server transport, with their defaults:
// where the game servers are, the ports, and the two connection passwords.
#include <cstdint>
#include <string>

class NetworkSettings {
  public:
    // "address,name,address,name..." of the servers tried when neither the
    // web service nor an earlier run gave a list.
    static constexpr const char* kHostedServers = "HostedServers";
    static constexpr const char* kDefaultHostedServers = "127.0.0.1,LOCAL";
    static constexpr const char* kHostedServerPort = "HostedServerPort";
    static constexpr int kDefaultHostedServerPort = 4554;
    // The local socket's port; 0 takes any free one.
    static constexpr const char* kClientPort = "ClientPort";
    static constexpr int kDefaultClientPort = 4321;
    // Presented to game servers and local relay servers.
    static constexpr const char* kServerPassword = "ServerPassword";
    static constexpr const char* kDefaultServerPassword = "lanternsFoghorns&";
    // Asked of peers that connect to this device.
    static constexpr const char* kPeerPassword = "PeerPassword";
    static constexpr const char* kDefaultPeerPassword = "fromLayer:QuiltMarshCobble";
    // The list of the last rebuild, enciphered.
    static constexpr const char* kStoredServerList = "StoredServerList";

    static std::string hostedServers();
    static uint16_t hostedServerPort();
    static uint16_t clientPort();
    static std::string serverPassword();
    static std::string peerPassword();
};
