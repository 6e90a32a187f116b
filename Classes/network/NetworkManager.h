#pragma once
// The network facade as far as the shell uses it: match state, ending a
// match, the web session and URL escaping; the networking code completes it.
// Hosts and tests may put their own manager in place.
#include <string>

#include "NetworkManagerBridge.h"

class NetworkManager : public NetworkManagerBridge {
  public:
    static NetworkManager* sharedNetworkManager();
    // Makes manager the shared one (owned by the caller); nullptr goes back to the default.
    static void setSharedNetworkManager(NetworkManager* manager);

    NetworkManager();
    ~NetworkManager() override;

    // True when a platform room is open or a hosted-server connection is online.
    virtual bool onlineMatchExists() const { return false; }
    virtual void endMatch();
    bool isInGame() const { return inGame_; }
    void setInGame(bool inGame) { inGame_ = inGame; }
    // The platform room's sign-in state.
    virtual bool isPlayerAuthenticated() const { return false; }
    virtual void requestWebSession(float delay);

    // Kept in the credential store.
    std::string getPrivateClientToken() const;
    void setPrivateClientToken(const std::string& token);
    bool hasCompletedSessionRequest() const;
    std::string urlEncode(const std::string& text) const;

  private:
    void* curl_ = nullptr;
    bool inGame_ = false;
    bool sessionAcquired_ = false;
};
