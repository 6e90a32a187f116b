#pragma once
// What a proxy client tells its owner about a forwarding request, in the
// order the outcomes are listed.
#include <cstdint>

#include "network/transport/Address.h"
#include "network/transport/Guid.h"

namespace transport {

class UDPProxyClient;

class UDPProxyHandler {
  public:
    virtual ~UDPProxyHandler() = default;
    // This side asked: datagrams sent to the proxy now reach the target.
    virtual void OnForwardingSuccess(const char* proxyIPAddress, uint16_t proxyPort,
                                     const Address& proxyCoordinator, const Address& sourceAddress,
                                     const Address& targetAddress, Guid targetGuid,
                                     UDPProxyClient* proxyClient) = 0;
    // This side is the target of forwarding another client asked for.
    virtual void OnForwardingNotification(const char* proxyIPAddress, uint16_t proxyPort,
                                          const Address& proxyCoordinator, const Address& sourceAddress,
                                          const Address& targetAddress, Guid targetGuid,
                                          UDPProxyClient* proxyClient) = 0;
    virtual void OnNoServersOnline(const Address& proxyCoordinator, const Address& sourceAddress,
                                   const Address& targetAddress, Guid targetGuid,
                                   UDPProxyClient* proxyClient) = 0;
    virtual void OnRecipientNotConnected(const Address& proxyCoordinator, const Address& sourceAddress,
                                         const Address& targetAddress, Guid targetGuid,
                                         UDPProxyClient* proxyClient) = 0;
    virtual void OnAllServersBusy(const Address& proxyCoordinator, const Address& sourceAddress,
                                  const Address& targetAddress, Guid targetGuid,
                                  UDPProxyClient* proxyClient) = 0;
    virtual void OnForwardingInProgress(const char* proxyIPAddress, uint16_t proxyPort,
                                        const Address& proxyCoordinator, const Address& sourceAddress,
                                        const Address& targetAddress, Guid targetGuid,
                                        UDPProxyClient* proxyClient) = 0;
};

}  // namespace transport
