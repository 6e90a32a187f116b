#pragma once
// Root of the network manager: reachability and the web-session report, both
// answered by the activity (which watches reachability itself).
// The platform facade's diagnostics reach the network manager through
// existing() without depending on the networking layer.
class NetworkManagerBridge {
  public:
    NetworkManagerBridge();
    NetworkManagerBridge(const NetworkManagerBridge&) = delete;
    NetworkManagerBridge& operator=(const NetworkManagerBridge&) = delete;
    virtual ~NetworkManagerBridge();

    // The network manager, once made; null before.
    static NetworkManagerBridge* existing();

    // The activity's isConnected; false when it lacks the method.
    static bool isInternetReachable();
    // A web session was asked for and its token arrived.
    virtual bool hasCompletedSessionRequest() const { return false; }
    static void notifySessionRequestCompleted(bool success);
    void startReachability() {}
    void stopReachability() {}
};
