#pragma once
// Root of the network manager: reachability and the web-session report, both
// answered by the activity (which watches reachability itself).
class NetworkManagerBridge {
  public:
    virtual ~NetworkManagerBridge() = default;

    // The activity's isConnected; false when it lacks the method.
    bool isInternetReachable() const;
    void notifySessionRequestCompleted(bool success) const;
    void startReachability() {}
    void stopReachability() {}
};
