#pragma once
// Listener of the configuration and the three server and room list requests.
// The network manager keeps these pointers without owning them; implementers
// register when they start and unregister in their destructor.
class NetworkManagerRequestDelegate {
  public:
    virtual void onConfigRequestComplete(bool success) = 0;
    // status: the HTTP status, -1 for a transport failure.
    virtual void onQuickServerRequestComplete(bool success, int status) = 0;
    virtual void onCustomServerRequestComplete(bool success, int status) = 0;
    virtual void onCustomRoomRequestComplete(bool success, int status) = 0;

  protected:
    ~NetworkManagerRequestDelegate() = default;
};
