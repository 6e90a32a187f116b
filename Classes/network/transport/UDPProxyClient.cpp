#include "network/transport/UDPProxyClient.h"

#include <optional>
#include <string>
#include <vector>

#include "network/transport/NatTraversalProtocol.h"

namespace transport {

bool UDPProxyClient::requestForwarding(Guid coordinator, const Address& target, uint32_t timeoutOnNoDataMs) {
    if (!peer_.isConnected(coordinator)) return false;
    NatControl request;
    request.id = NatControlId::ForwardRequest;
    request.address = target;
    request.timeoutMs = timeoutOnNoDataMs;
    const std::vector<uint8_t> bytes = NatTraversalProtocol::write(request);
    if (!peer_.send(bytes.data(), bytes.size(), Reliability::ReliableOrdered, coordinator)) return false;
    coordinator_ = coordinator;
    return true;
}

bool UDPProxyClient::onPacket(const Packet& packet) {
    if (packet.data.empty()) return false;
    const uint8_t id = packet.data[0];
    if (id != static_cast<uint8_t>(NatControlId::ForwardReply) &&
        id != static_cast<uint8_t>(NatControlId::ForwardNotice))
        return false;
    if (!coordinator_.isAssigned() || !(packet.guid == coordinator_) || !handler_) return true;
    const std::optional<NatControl> m = NatTraversalProtocol::read(packet.data.data(), packet.data.size());
    if (!m) return true;
    // The proxy runs on the coordinator's host, which this side reaches at the link's address.
    const Address coordinator = packet.address;
    const std::string proxyHost = coordinator.toString(false);
    if (m->id == NatControlId::ForwardNotice) {
        handler_->OnForwardingNotification(proxyHost.c_str(), m->proxyPort, coordinator, m->source, Address{},
                                           m->guid, this);
        return true;
    }
    switch (m->outcome) {
        case ForwardOutcome::Success:
            handler_->OnForwardingSuccess(proxyHost.c_str(), m->proxyPort, coordinator, m->source, m->address,
                                          m->guid, this);
            break;
        case ForwardOutcome::NoServersOnline:
            handler_->OnNoServersOnline(coordinator, m->source, m->address, m->guid, this);
            break;
        case ForwardOutcome::RecipientNotConnected:
            handler_->OnRecipientNotConnected(coordinator, m->source, m->address, m->guid, this);
            break;
        case ForwardOutcome::AllServersBusy:
            handler_->OnAllServersBusy(coordinator, m->source, m->address, m->guid, this);
            break;
        case ForwardOutcome::InProgress:
            handler_->OnForwardingInProgress(proxyHost.c_str(), m->proxyPort, coordinator, m->source,
                                             m->address, m->guid, this);
            break;
    }
    return true;
}

}  // namespace transport
