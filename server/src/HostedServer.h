#pragma once
// A hosted game server for tests and for people trying the game on their own
// machines: it numbers its clients, tells each who came and went, relays
// their game messages to the others (or to one) with the sender's id, keeps
// the kinds that only a server consumes and stops those that only a server
// may send, answers keep-alives, player counts and spawn requests, and sends
// notices, the lobby countdown and map offers when told to.
//
// The quick-play lobby rule (LobbyRule.h) runs on the lobby statuses it relays
// and the map votes it takes.
//
// Ids are the smallest free number from 1; a newcomer hears of everyone
// already there. Spawn requests are always granted at the point asked for.
// Credentials are taken and not acted on.
//
// As a custom game server (setCustomRooms) it asks each newcomer for his
// room request and holds player-made rooms (CustomRooms.h): a player meets,
// hears and is heard by the members of his own room alone, and each room
// runs the lobby rule over its members without map offers. Otherwise room
// requests are taken and not acted on.
//
// With direct connections on, players are introduced to each other with
// their GUIDs and addresses so that they link directly: the server is then
// their punch-through facilitator and proxy coordinator (protocol in
// network/transport/NatTraversalProtocol.h), and a player that reports a
// failed direct link is introduced again for the relay.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CustomRooms.h"
#include "LobbyRule.h"
#include "UdpForwarder.h"
#include "network/transport/GuidTable.h"
#include "network/transport/NatTraversalProtocol.h"
#include "network/transport/Peer.h"
#include "network/transport/RateLimitedLog.h"

class HostedServer {
  public:
    using PeerFactory = std::function<std::unique_ptr<transport::Peer>()>;

    struct Counts {
        // Game messages relayed to other clients, and those kept or stopped.
        uint64_t relayed = 0;
        uint64_t consumed = 0;
        uint64_t stopped = 0;
        uint64_t malformed = 0;
        uint64_t punches = 0;
        uint64_t forwardings = 0;
    };
    static constexpr size_t kMaxForwarders = 32;
    // The longest forwarding time without data a client may ask for.
    static constexpr uint32_t kMaxForwardIdleMs = 60000;
    // A pair's punch counts as under way for this long.
    static constexpr uint32_t kPunchWindowMs = 10000;

    HostedServer();
    explicit HostedServer(PeerFactory factory);
    ~HostedServer();
    HostedServer(const HostedServer&) = delete;
    HostedServer& operator=(const HostedServer&) = delete;

    // Port 0 takes any free one (tests); false when the socket cannot be bound.
    bool start(uint16_t port, const std::string& password, unsigned maxClients = 24);
    void stop();
    uint16_t getPort() const;
    // Handles everything that arrived; waits up to waitMs for traffic first.
    void update(uint32_t waitMs = 0);

    // Cues, to every client.
    void sendNotice(const std::string& text);
    void startCountdown();
    void cancelCountdown();
    void startGame();
    // Current map, then three pairs of candidate map and votes.
    void offerMaps(const uint8_t (&values)[7]);
    void sendServerMessage(const std::vector<uint8_t>& payload, bool reliable = true);
    // To one client.
    void sendServerMessageTo(int clientId, const std::vector<uint8_t>& payload, bool reliable = true);
    void requestAuthentication(int clientId);

    const LobbyRule& getLobbyRule() const { return lobby_; }
    // Player-made rooms on (before start); null while off. Room keys come
    // from the seed (0: from the clock).
    void setCustomRooms(bool on, uint32_t keySeed = 0);
    const CustomRooms* getRooms() const { return rooms_.get(); }

    size_t getClientCount() const { return clients_.size(); }
    std::vector<int> getClientIds() const;
    const Counts& getCounts() const { return counts_; }
    // The e-mail of a client's answered credential request; never printed.
    std::string getAuthenticatedEmail(int clientId) const;
    transport::Peer* getPeer() const { return peer_.get(); }
    void setVerbose(bool verbose) {
        verbose_ = verbose;
        drops_.setEnabled(verbose);
    }
    // Introduce newcomers for direct links (off: every player through the relay).
    void setDirectConnections(bool on) { directConnections_ = on; }
    // Forwarding through proxy ports (on by default).
    void setProxyEnabled(bool on) { proxyEnabled_ = on; }
    size_t getForwarderCount() const { return forwarders_.size(); }

  private:
    struct Client {
        int id;
        transport::Guid guid;
        transport::Address address;
        std::string email;
    };

    void handle(const transport::Packet& packet);
    void join(transport::Guid guid, const transport::Address& address);
    void introduce(const Client& to, const Client& about);
    void handleNatControl(const transport::Packet& packet, Client& from);
    void punch(Client& from, const transport::NatControl& request);
    void forward(Client& from, const transport::NatControl& request);
    void sendControl(transport::Guid to, const transport::NatControl& message);
    void leave(transport::Guid guid);
    void handleFrame(const transport::Packet& packet, Client& from);
    // True when the server keeps the message instead of relaying it.
    bool consume(Client& from, const uint8_t* payload, size_t length);
    void consumeRoomRequest(Client& from, const uint8_t* payload, size_t length);
    void relay(const Client& from, int target, const uint8_t* payload, size_t length, bool reliable);
    void sendFrame(transport::Guid to, uint8_t frame, int peerByte, const uint8_t* payload, size_t length);
    // Fills frame_; sendFrame and a relay to many send it as it stands.
    void writeFrame(uint8_t frame, int peerByte, const uint8_t* payload, size_t length);
    void sendWrittenFrame(transport::Guid to);
    Client* byGuid(transport::Guid guid);
    void listRoster();
    Client* byAddress(const transport::Address& address);
    void say(const char* line) const;

    PeerFactory factory_;
    std::unique_ptr<transport::Peer> peer_;
    std::map<int, Client> clients_;
    // Each client's id by his GUID, looked up for every packet received.
    transport::GuidTable<int> ids_;
    // The clients in id order, walked for every message relayed to all.
    std::vector<const Client*> roster_;
    std::vector<uint8_t> frame_;
    Counts counts_;
    bool verbose_ = false;
    // Dropped messages, told only when verbose.
    transport::RateLimitedLog drops_;
    bool directConnections_ = false;
    bool proxyEnabled_ = true;
    // Punches under way, by the two GUIDs (smaller first), with their start.
    std::map<std::pair<transport::Guid, transport::Guid>, uint32_t> punches_;
    std::vector<std::unique_ptr<UdpForwarder>> forwarders_;
    LobbyRule lobby_;
    std::unique_ptr<CustomRooms> rooms_;
};
