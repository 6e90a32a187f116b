#pragma once
// The peer layer: one UDP endpoint that connects to and accepts other peers
// with a password, sends reliable-ordered or unreliable-sequenced datagrams on
// one channel, answers offline pings with reply data and reports everything
// that happens as packets whose first byte is a MessageIdentifier. It is
// polled: nothing moves unless receive() or waitForTraffic() runs, and every
// call is made on the thread that owns the peer.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "network/transport/Address.h"
#include "network/transport/DropHook.h"
#include "network/transport/Guid.h"
#include "network/transport/Packet.h"

namespace transport {

enum class Reliability { ReliableOrdered, UnreliableSequenced };

enum class ConnectResult {
    Started = 0,
    InvalidParameter = 1,
    CannotResolve = 2,
    AlreadyConnected = 3,
    AlreadyInProgress = 4,
};

// Reasons carried by a refused or closed link.
enum class CloseReason : uint32_t {
    Lost = 0,
    Notice = 1,
    BadPassword = 2,
    Full = 3,
    Version = 4,
    NoHandshake = 5,
};

class Peer {
  public:
    virtual ~Peer() = default;

    // Binds the socket on the port (0: any free one) with room for
    // maxConnections links, incoming and outgoing together.
    virtual bool startup(unsigned maxConnections, uint16_t port) = 0;
    // Tells every linked peer, waits up to blockMs for the notices to leave,
    // then closes the socket. Nothing is reported afterwards.
    virtual void shutdown(uint32_t blockMs) = 0;
    virtual bool isActive() const = 0;
    virtual uint16_t getBoundPort() const = 0;
    virtual Guid getMyGuid() const = 0;

    // Peers that connect must present it; empty accepts an empty password only.
    virtual void setIncomingPassword(const std::string& password) = 0;
    virtual void setMaximumIncomingConnections(unsigned count) = 0;
    // Silence after which an established link counts as lost.
    virtual void setTimeoutTime(uint32_t ms) = 0;
    virtual void setOfflinePingResponse(const std::vector<uint8_t>& data) = 0;
    // A share of incoming datagrams thrown away (loss tests); empty for none.
    virtual void setDropHook(DropHook hook) = 0;

    // The outcome arrives later as ID_CONNECTION_REQUEST_ACCEPTED, or as
    // ID_CONNECTION_ATTEMPT_FAILED once attempts × intervalMs have passed, or
    // as ID_INVALID_PASSWORD, ID_NO_FREE_INCOMING_CONNECTIONS or
    // ID_INCOMPATIBLE_PROTOCOL_VERSION.
    virtual ConnectResult connect(const std::string& host, uint16_t port, const std::string& password,
                                  unsigned attempts, uint32_t intervalMs) = 0;
    // With a notice the other side hears ID_DISCONNECTION_NOTIFICATION; this
    // side reports nothing more about the link.
    virtual void closeConnection(Guid peer, bool sendNotice) = 0;
    virtual bool isConnected(Guid peer) const = 0;
    virtual size_t getConnectionCount() const = 0;

    // False when there is no established link to target.
    virtual bool send(const uint8_t* data, size_t length, Reliability reliability, Guid target) = 0;
    // The next packet, serving the socket first when none is waiting.
    virtual std::optional<Packet> receive() = 0;
    // Serves the socket until traffic arrives or ms have passed.
    virtual void waitForTraffic(uint32_t ms) = 0;
    // Sends what is waiting to go out now, reading nothing.
    virtual void flush() {}

    // Mean round trip to the peer in ms; -1 when unknown.
    virtual int getAveragePing(Guid peer) const = 0;
    // Answered, when the target runs a peer, by ID_UNCONNECTED_PONG; with
    // onlyWhenOpen only by a peer that still accepts incoming connections.
    // The target may be a broadcast address: every peer bound to the port on
    // the segment answers.
    virtual void pingUnconnected(const Address& target, bool onlyWhenOpen = false) = 0;

    // The device's own IPv4 addresses, listed when the peer started while the
    // process counted as reachable; empty otherwise (and for in-memory peers).
    virtual std::vector<Address> getLocalAddresses() const { return {}; }

    // Whether a peer that starts lists the device's own addresses. One value
    // for the process, initially true; a peer that has started keeps its list.
    static void setInetReachable(bool reachable);
    static bool isInetReachable();
    // The addresses of the device's IPv4 interfaces that are up.
    static std::vector<Address> listInterfaceAddresses();
};

// Milliseconds of the peer layer's clock.
uint32_t timeMs();

}  // namespace transport
