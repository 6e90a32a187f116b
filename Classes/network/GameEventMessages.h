#pragma once
// The game's notifications that other devices must hear, turned into game
// messages: each observer reads its payload, has the dispatcher write the
// message and sends it through the network manager's routing, which drops it
// when no carrier is selected. It also keeps the list of local-network
// sessions that discovery reports and the host of a custom room.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Dictionary.h"
#include "engine/Ref.h"

class NetworkManager;

class GameEventMessages {
  public:
    explicit GameEventMessages(NetworkManager& manager);
    ~GameEventMessages();
    GameEventMessages(const GameEventMessages&) = delete;
    GameEventMessages& operator=(const GameEventMessages&) = delete;

    // Every earlier observer of this object removed, then one per name.
    void listen();
    // Observes nothing more and forgets the sessions.
    void stopListening();
    // Session key ("address|port") -> session name, as discovery reports them.
    eng::Dictionary* getAvailableSessions();
    const std::string& getCustomHostId() const { return customHostId_; }

  private:
    void send(const std::vector<uint8_t>& bytes, bool reliable) const;

    NetworkManager& manager_;
    eng::RefPtr<eng::Dictionary> sessions_;
    std::string customHostId_;
};
