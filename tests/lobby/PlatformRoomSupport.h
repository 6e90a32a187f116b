#pragma once
// A platform room for the lobby tests: the stand-in game-services client with
// its rooms thread, signed in, carried by the room bridge of the given
// network manager. A frame lets what the rooms thread delivered reach the
// engine thread through its door and runs the manager's network step.
#include <memory>
#include <string>
#include <vector>

#include "PlatformClasses/GPGSRealtimeMultiplayerManager.h"
#include "PlatformClasses/GPGSStateManager.h"
#include "PlatformClasses/PeerNetworkBridgeGP.h"
#include "engine/EngineThread.h"
#include "network/NetworkManager.h"
#include "network/NetworkMessageDispatcher.h"
#include "platform/gpg/FakeRealTimeRooms.h"
#include "shell/SharedGlobals.h"

class PlatformRoomStage {
  public:
    PlatformRoomStage(NetworkManager& network, const std::string& localId, const std::string& localName)
        : network_(network), rooms_(localId, localName) {
        // A room left over from an earlier test is left before this service is in place.
        GPGSStateManager::SetGameServices(nullptr);
        reset();
        GPGSStateManager::SetGameServices(&rooms_);
        GPGSStateManager::setSignInCompletedionFlag(true);
        network_.setPlatformRoomBridge(std::make_unique<PeerNetworkBridgeGP>(network_));
        // As the shared manager does: received set-ups fill the peer table.
        network_.listenForGameEvents();
    }
    ~PlatformRoomStage() {
        reset();
        GPGSStateManager::SetGameServices(nullptr);
        GPGSStateManager::setSignInCompletedionFlag(false);
    }
    PlatformRoomStage(const PlatformRoomStage&) = delete;
    PlatformRoomStage& operator=(const PlatformRoomStage&) = delete;

    gpg::FakeRealTimeRooms& rooms() { return rooms_; }
    static GPGSRealtimeMultiplayerManager* room() { return GPGSRealtimeMultiplayerManager::sharedInstance(); }

    void frame(float dt = 1.0f / 60) {
        rooms_.waitUntilDelivered();
        eng::drainEngineThreadQueue();
        network_.updateNetworkObjects(dt);
    }
    // The participants join the room searched for, which becomes active.
    void join(const std::vector<std::pair<std::string, std::string>>& players) {
        for (const auto& [id, name] : players) rooms_.connectParticipant(id, name);
        rooms_.activate();
        frame();
    }
    // A participant's set-up and lobby status as its device sends them.
    void introduce(const std::string& id, const std::string& name, int team = 0) {
        rooms_.receive(id, network_.getDispatcher()->getPlayerSetupData(name, 1, team, 2, 30, ""), true);
    }
    void status(const std::string& id, const char* letter, const std::string& map, int team = 0) {
        const std::string own = hostMapName;
        hostMapName = map;
        rooms_.receive(id, network_.getDispatcher()->getLobbyStatusData(letter, team), true);
        hostMapName = own;
    }

  private:
    static void reset() {
        GPGSRealtimeMultiplayerManager* manager = room();
        manager->disconnect();
        eng::drainEngineThreadQueue();
        manager->setUp();
        manager->readMessages();
        manager->readEvents();
    }

    NetworkManager& network_;
    gpg::FakeRealTimeRooms rooms_;
};
