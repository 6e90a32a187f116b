#pragma once
// A network manager that keeps what the match world asks of it: the sends
// as the stage makes them, the messages handed to a carrier and those the
// pump applies. Installed as the shared manager for its lifetime.
#include <functional>
#include <string>
#include <vector>

#include "network/NetworkManager.h"

class RecordingNetwork : public NetworkManager {
  public:
    // One message as it went to a carrier.
    struct Sent {
        std::vector<uint8_t> bytes;
        bool reliable;
        uint8_t kind() const { return bytes.empty() ? 0 : bytes[0]; }
    };

    RecordingNetwork() { NetworkManager::setSharedNetworkManager(this); }
    ~RecordingNetwork() override { NetworkManager::setSharedNetworkManager(nullptr); }

    void sendPositionData(float dt, bool withMotion) override {
        locations.push_back(withMotion);
        NetworkManager::sendPositionData(dt, withMotion);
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
    void sendMapTest(bool solid) override { mapTests.push_back(solid); }
    // What the routing hands to a carrier; nothing leaves the process.
    void sendDataMessageToAll(const void* data, int length, bool reliable) override {
        if (!isUsingHostedServer() && getConnectionType() == kConnectionNone) return;
        const auto* bytes = static_cast<const uint8_t*>(data);
        transmitted.push_back({std::vector<uint8_t>(bytes, bytes + length), reliable});
    }

    // The motion-block mark of each location send.
    std::vector<bool> locations;
    int pings = 0, entered = 0, weaponChanges = 0;
    std::vector<Sent> transmitted;
    std::vector<bool> mapTests;
    std::vector<std::string> applied;
    std::function<void()> onPump;
    // Called for each applied message (after it is recorded).
    std::function<void(const GameMessage&)> onApply;

  protected:
    void applyGameMessage(const GameMessage& message) override {
        applied.push_back(message.peerId);
        if (onApply) onApply(message);
    }
};
