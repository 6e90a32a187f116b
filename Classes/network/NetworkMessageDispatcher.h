#pragma once
// Where received game messages turn into effects, and where the game's own
// messages are written. Each frame the network manager hands it the queue:
// entries are applied in arrival order, each read by its kind's layout from
// the message table. A message that does not read (truncated, over-long,
// unterminated), of a kind only servers send but from a peer, or about the
// match while none runs, is dropped with a log line and changes nothing; the
// entries behind it are applied as usual. Writers build each message from
// the local game's state into a growing buffer and refuse what does not fit.
#include <chipmunk/chipmunk.h>

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "network/NetworkManager.h"
#include "network/protocol/MessageCodec.h"

namespace eng {
class Array;
}

class CollisionObject;
class Item;
class SoldierRemoteController;
class SoldierHostController;

class NetworkMessageDispatcher {
  public:
    using Bytes = std::vector<uint8_t>;

    explicit NetworkMessageDispatcher(NetworkManager& manager);

    // Applies the queue in place; entries may be withdrawn (or all of them,
    // when the queue is emptied) or added while it runs.
    void updateNetworkObjects(const std::deque<NetworkManager::GameMessage>& queue);
    // One message from one sender; false when it was dropped.
    bool applyMessage(const uint8_t* data, size_t length, const std::string& senderId);

    SoldierRemoteController* getPeerSoldier(const std::string& peerId) const;
    // The match's drone of that id; none outside a match with drones.
    CollisionObject* getEnemy(const std::string& id) const;

    void setPlayerPingById(const std::string& peerId, int ms) { pings_[peerId] = ms; }
    int getPlayerPingById(const std::string& peerId) const;
    void updateServerMessageTime();
    void updatePeerMessageTime(const std::string& peerId);
    double getMessageElapsedFor(const std::string& peerId) const;
    // By the shared chatMask: 1 vowels masked, 2 the whole text replaced.
    std::string filterText(const std::string& text) const;

    // Writers of the local game's messages; empty when nothing can be written.
    Bytes getLocationData(bool withMotion);
    Bytes getPingData();
    Bytes getPlayerEnteredGameData() const;
    Bytes getWeaponChangeData() const;
    Bytes getWeaponRemoveData(const std::string& itemId) const;
    Bytes getWeaponUpdateData(Item* item) const;
    Bytes getWeaponCreateData(Item* item) const;
    Bytes getWeaponLockQueryData(Item* item) const;
    Bytes getPeerDamageData(const eng::Array* payload) const;
    Bytes getExplosionData(const eng::Array* payload) const;
    Bytes getExplosionRemoveData(const eng::Array* payload) const;
    Bytes getGasRemoveData(const eng::Array* payload) const;
    Bytes getWeaponLockReplyData(bool allowed, const std::string& itemId, const std::string& requester) const;
    Bytes getPlayerPunchData() const;
    Bytes getPlayerThrowData() const;
    Bytes getPlayerDiedData() const;
    Bytes getPlayerPowerUpData(int itemType, bool on) const;
    Bytes getPlayerFlagCaptureData(int team) const;
    Bytes getEnemySpawnData(const std::string& enemyId, int weaponType) const;
    Bytes getEnemyDestroyData(const std::string& enemyId) const;
    Bytes getEnemyPositionData(const eng::Array* payload) const;
    Bytes getIMData(const std::string& text) const;
    Bytes getMapVote(int map) const;
    Bytes getPlayerSetupData(const std::string& name, int skin, int team, int rank, int skill,
                             const std::string& playerId) const;
    Bytes getLobbyStatusData(const std::string& status, int team) const;
    Bytes getPlayerSetupDataRequest() const;
    Bytes getPlayerSpawnDataRequest(cpVect point) const;
    Bytes getPlayerFriendRequestData() const;
    Bytes getPlayerFriendRequestResponseData(int answer) const;
    Bytes getCustomRoomSetupData(int map, int players, int time, bool isPrivate,
                                 const std::string& password) const;
    Bytes getLocalCustomRoomSetupData(int map, int players, int time, int type) const;
    Bytes getCustomRoomKickData(const std::string& peerId, int reason) const;
    Bytes getRoomCreateData(const std::string& email, const std::string& roomName,
                            const std::string& password) const;
    Bytes getRoomJoinData(const std::string& roomKey, const std::string& password) const;
    Bytes getAuthenticationData(const std::string& email, const std::string& token,
                                const std::string& cluster) const;

    // Counter of location messages with the motion block (every 11th carries the ping).
    int getVelPosCount() const { return velPosCount_; }

  private:
    using Decoded = protocol::DecodedMessage;

    void dispatch(const Decoded& message, const uint8_t* data, size_t length, const std::string& sender);
    void serverMessage(const Decoded& message, const uint8_t* data, size_t length);
    void updatePeerLocation(const Decoded& message, size_t length, const std::string& sender);
    void updatePeerMotion(const Decoded& message, const std::string& sender);
    void updatePeerDamage(const Decoded& message, const std::string& sender, bool secondForm);
    void updatePeerWeaponUpdate(const uint8_t* data, size_t length, const std::string& sender);
    void peerWeaponLockQuery(const uint8_t* data, size_t length, const std::string& sender);
    void updatePeerWeaponChange(const Decoded& message, const std::string& sender);
    void updatePeerWeaponCreate(const Decoded& message, const std::string& sender);
    void updatePeerDied(const Decoded& message, const std::string& sender);
    void updatePeerSetup(const Decoded& message, const std::string& sender);
    void updatePeerPowerUp(const Decoded& message, const std::string& sender);
    void peerIM(const Decoded& message, const std::string& sender);
    void peerLobbyStatus(const Decoded& message, const std::string& sender);
    void peerWeaponLockReply(const Decoded& message, const std::string& sender);
    void updatePeerEnemyPosition(const Decoded& message);
    Bytes write(uint8_t kind, std::initializer_list<protocol::FieldValue> values) const;

    NetworkManager& manager_;
    std::map<std::string, int> pings_;
    std::map<std::string, double> messageTimes_;
    double lastMessageTime_ = 0;
    int velPosCount_ = 0;
};
