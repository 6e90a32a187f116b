#pragma once
// A network manager that keeps what the match world asks of it: the sends
// as the stage makes them, the messages handed to the transport and those
// the pump applies. Installed as the shared manager for its lifetime.
#include <functional>
#include <string>
#include <vector>

#include "network/NetworkManager.h"

class RecordingNetwork : public NetworkManager {
  public:
    RecordingNetwork() { NetworkManager::setSharedNetworkManager(this); }
    ~RecordingNetwork() override { NetworkManager::setSharedNetworkManager(nullptr); }

    bool isUsingHostedServer() const override { return hosted; }
    void sendPositionData(float dt, bool keyUpdate) override {
        locations.push_back(keyUpdate);
        NetworkManager::sendPositionData(dt, keyUpdate);
    }
    void sendPing() override {
        ++pings;
        NetworkManager::sendPing();
    }
    void sendPlayerEnteredGame() override {
        ++entered;
        NetworkManager::sendPlayerEnteredGame();
    }
    void sendWeaponChange() override {
        ++weaponChanges;
        NetworkManager::sendWeaponChange();
    }
    void updateNetworkObjects(float dt) override {
        if (onPump) onPump();
        NetworkManager::updateNetworkObjects(dt);
    }

    bool hosted = false;
    // The key-update flag of each location send.
    std::vector<bool> locations;
    int pings = 0, entered = 0, weaponChanges = 0;
    std::vector<Outgoing> transmitted;
    std::vector<std::string> applied;
    std::function<void()> onPump;
    // Called for each applied message (after it is recorded).
    std::function<void(const GameMessage&)> onApply;

  protected:
    void transmit(const Outgoing& message) override { transmitted.push_back(message); }
    void applyGameMessage(const GameMessage& message) override {
        applied.push_back(message.peerId);
        if (onApply) onApply(message);
    }
};
