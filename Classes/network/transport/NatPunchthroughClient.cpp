/*
 * Runs punches as a map keyed by the other side's GUID, and queues their outcomes until takeResult
 * drains them. A go message creates or restarts an entry and pings at once. After that the owner
 * has to keep calling update, on the same clock as timeMs, for further pings and for the timeout.
 * An entry leaves the map with one outcome, success from onPacket or failure from update.
 */
#include "network/transport/NatPunchthroughClient.h"

#include "network/transport/MessageIdentifier.h"
#include "network/transport/NatTraversalProtocol.h"

namespace transport {

namespace {

// The signed difference keeps the comparison right when the 32-bit clock wraps, while the two
// times are less than 2^31 ms apart: now 5 and deadline 0xFFFFFFFB differ by 10, so the deadline
// is reached.
bool timeReached(uint32_t now, uint32_t deadline) {
    return static_cast<int32_t>(now - deadline) >= 0;
}

}  // namespace

bool NatPunchthroughClient::openNAT(Guid target, Guid facilitator) {
    if (!peer_.isConnected(facilitator) || !target.isAssigned()) return false;
    NatControl request;
    request.id = NatControlId::PunchRequest;
    request.guid = target;
    const std::vector<uint8_t> bytes = NatTraversalProtocol::write(request);
    if (!peer_.send(bytes.data(), bytes.size(), Reliability::ReliableOrdered, facilitator)) return false;
    // Replaced only once the request was accepted for sending, so a failed call leaves the earlier
    // facilitator in force.
    facilitator_ = facilitator;
    return true;
}

bool NatPunchthroughClient::onPacket(const Packet& packet) {
    if (packet.data.empty()) return false;
    if (packet.data[0] == ID_UNCONNECTED_PONG) {
        // Only punches ping on this peer; an answer from the other side opens the route.
        const auto punch = punches_.find(packet.guid);
        if (punch != punches_.end()) {
            // Copied first, because erasing invalidates the iterator. A later pong from the same
            // GUID finds no entry and is swallowed without a second result.
            const bool initiator = punch->second.initiator;
            punches_.erase(punch);
            result(ID_NAT_PUNCHTHROUGH_SUCCEEDED, initiator, packet.address, packet.guid);
        }
        return true;
    }
    if (!NatTraversalProtocol::isControl(packet.data.data(), packet.data.size())) return false;
    const uint8_t id = packet.data[0];
    if (id != static_cast<uint8_t>(NatControlId::PunchGo) &&
        id != static_cast<uint8_t>(NatControlId::PunchRefused))
        return false;
    // Only the facilitator may start punches or refuse them.
    if (!facilitator_.isAssigned() || !(packet.guid == facilitator_)) return true;
    const std::optional<NatControl> message =
        NatTraversalProtocol::read(packet.data.data(), packet.data.size());
    if (!message) return true;
    if (message->id == NatControlId::PunchRefused) {
        result(message->refusal, true, Address{}, message->guid);
        return true;
    }
    if (!message->guid.isAssigned() || message->guid == peer_.getMyGuid()) return true;
    const uint32_t now = timeMs();
    Punch& punch = punches_[message->guid];
    punch.address = message->address;
    punch.initiator = message->initiator;
    punch.deadline = now + NatTraversalProtocol::kPunchTimeoutMs;
    punch.nextSend = now;
    update(now);
    return true;
}

void NatPunchthroughClient::update(uint32_t nowMs) {
    for (auto it = punches_.begin(); it != punches_.end();) {
        Punch& punch = it->second;
        // Checked before sending: a punch begun at 1000 fails in the first update at 3000 or
        // later, with no last ping.
        if (timeReached(nowMs, punch.deadline)) {
            result(ID_NAT_PUNCHTHROUGH_FAILED, punch.initiator, punch.address, it->first);
            it = punches_.erase(it);
            continue;
        }
        if (timeReached(nowMs, punch.nextSend)) {
            peer_.pingUnconnected(punch.address);
            // Counted from now rather than from the missed time, so a late update sends one ping
            // and no burst.
            punch.nextSend = nowMs + NatTraversalProtocol::kPunchIntervalMs;
        }
        ++it;
    }
}

std::optional<Packet> NatPunchthroughClient::takeResult() {
    if (results_.empty()) return std::nullopt;
    Packet packet = std::move(results_.front());
    results_.pop_front();
    return packet;
}

void NatPunchthroughClient::result(uint8_t identifier, bool initiator, const Address& address, Guid guid) {
    Packet packet;
    packet.data = {identifier, static_cast<uint8_t>(initiator ? 1 : 0)};
    packet.address = address;
    packet.guid = guid;
    results_.push_back(std::move(packet));
}

}  // namespace transport
