/*
 * Adapts the platform's realtime rooms to the peer network interface, with nearly every call
 * forwarded to the shared room manager or the sign-in state. Incoming traffic is pulled rather
 * than pushed: updateNetwork must run each frame to advance the timers, hand received messages to
 * the network manager and turn participant events into added and removed players. The host's id is
 * learned only from such an event and is kept in file-wide state, which getHostID and
 * refreshPlayersList read.
 */
#include "PlatformClasses/PeerNetworkBridgeGP.h"

#include <cstdio>
#include <cstdlib>

#include "PlatformClasses/GPGSRealtimeMultiplayerManager.h"
#include "PlatformClasses/GPGSStateManager.h"
#include "engine/Array.h"
#include "engine/NotificationCenter.h"
#include "engine/Number.h"
#include "engine/String.h"
#include "network/NetworkManager.h"
#include "shell/AMessageBox.h"
#include "shell/NotificationNames.h"
#include "shell/WebServiceRequest.h"

namespace {

// The room's host participant and the searched-player count, for the program.
std::string hostParticipantId;
int searchedPlayerCount = 0;

GPGSRealtimeMultiplayerManager* room() {
    return GPGSRealtimeMultiplayerManager::sharedInstance();
}

// Used for the refused invitation and for the connect time-out; OK is its only button.
void alert(const std::string& title, const std::string& text) {
    eng::Array* buttons = eng::Array::create();
    buttons->addObject(eng::String::create("OK"));
    AMessageBox::showAlert(nullptr, title, text, buttons, nullptr, nullptr);
}

}  // namespace

// Only a reference is kept, so the manager must outlive this bridge.
PeerNetworkBridgeGP::PeerNetworkBridgeGP(NetworkManager& manager) : manager_(manager) {}

bool PeerNetworkBridgeGP::isPlayerPlatformAuthenticated() {
    return GPGSStateManager::IsAuthorized();
}

// Gives the same answer as isPlayerPlatformAuthenticated, since this carrier keeps no account
// state of its own.
bool PeerNetworkBridgeGP::isPlayerAuthenticated() {
    return GPGSStateManager::IsAuthorized();
}

void PeerNetworkBridgeGP::authenticateLocalPlayer() {
    GPGSStateManager::BeginUserInitiatedSignIn();
}

void PeerNetworkBridgeGP::unauthenticateLocalPlayer() {
    GPGSStateManager::SignOut();
}

bool PeerNetworkBridgeGP::isMatchActive() {
    return room()->isRoomValid();
}

bool PeerNetworkBridgeGP::isOnline() {
    return room()->isRoomValid();
}

std::string PeerNetworkBridgeGP::getHostID() {
    // The stored id is not cleared when a room ends, so it is given out only while a room is
    // valid.
    return room()->isRoomValid() ? hostParticipantId : std::string();
}

int PeerNetworkBridgeGP::getPeerCount() {
    return room()->getRoomCount();
}

int PeerNetworkBridgeGP::getPlayerCount() {
    return room()->getRoomCount();
}

void PeerNetworkBridgeGP::sendData(const void* data, int length, bool reliable) {
    room()->sendMessage(data, length, reliable);
}

void PeerNetworkBridgeGP::sendDataToPeer(const void* data, int length, const std::string& peerId,
                                         bool reliable) {
    // peerId is the participant id that addPlayer was given, so no lookup is needed.
    room()->sendMessageToPlayer(data, length, peerId, reliable);
}

int PeerNetworkBridgeGP::getPlayersOnline() {
    // The token is one path segment, percent-encoded so that it can be nothing else.
    const std::string token = WebServiceRequest::encodePathSegment(manager_.getPrivateClientToken());
    char path[256];
    // The path constant is itself the format string, and its single %s takes the encoded token.
    std::snprintf(path, sizeof path, kSearchCountPath, token.c_str());
    // The callback captures nothing and calls a static method, so it does not touch the bridge;
    // alive_ is what ties the reply to the bridge's lifetime.
    WebServiceRequest::send(
        WebServiceRequest::Method::Get, path, "", kSearchCountTimeout, "gpgSearchCount", alive_,
        [](const WebServiceReply& reply) { onSearchCountReply(reply.status, reply.body); });
    return searchedPlayerCount;
}

void PeerNetworkBridgeGP::onSearchCountReply(int status, const std::string& body) {
    if (status >= 200 && status <= 299) {
        searchedPlayerCount = body.empty() ? 0 : std::atoi(body.c_str());
        eng::NotificationCenter::sharedNotificationCenter()->postNotification(
            notification::ServerPlayerCount, eng::Integer::create(searchedPlayerCount));
    }
    searchedPlayerCount = 0;
}

void PeerNetworkBridgeGP::refreshPlayersList() {
    // With a count of 1 or less there is nobody to add.
    if (room()->getRoomCount() <= 1) return;
    // Adds the participants connected to the room, leaving out the host, with an empty name
    // because only the id is passed on here.
    for (const gpg::MultiplayerParticipant& p : room()->getRoomParticipants())
        if (p.IsConnectedToRoom() && p.Id() != hostParticipantId) manager_.addPlayer(p.Id(), "");
}

void PeerNetworkBridgeGP::addPlayersToMatch(bool invite, int, int variant) {
    if (invite) {
        alert("Coming Soon!", "The Google+ invitation feature will be released in a future update.");
        return;
    }
    // The caller's maximum is not used: quickMatch gets 1 and 5 whatever was asked for, and only
    // the variant is passed through.
    room()->quickMatch(1, 5, variant);
}

bool PeerNetworkBridgeGP::isSearching() {
    return room()->isPlayerSearchInProgress();
}

bool PeerNetworkBridgeGP::canSearch() {
    return room()->canSearch();
}

void PeerNetworkBridgeGP::cancelSearch() {
    // The same call as in shutdown; there is no separate step here that ends just the search.
    room()->disconnect();
}

void PeerNetworkBridgeGP::shutdown() {
    room()->disconnect();
}

std::string PeerNetworkBridgeGP::getStatusText() {
    return room()->getStatus();
}

void PeerNetworkBridgeGP::updateNetwork(float dt) {
    GPGSRealtimeMultiplayerManager* rooms = room();
    rooms->advanceRefreshTimer(dt);
    // The order of the tests matters: the connect timer advances only when a search is in progress
    // and the room is connecting, because && stops at the first false. Moving the timer call
    // forward would let it run at other times too.
    if (rooms->isPlayerSearchInProgress() && rooms->isConnecting() &&
        rooms->advanceConnectTimer(dt) > GPGSRealtimeMultiplayerManager::kConnectTimeout) {
        rooms->disconnect();
        alert("Lobby Creation Failed",
              "The connection between you and another player was lost. Please try your search again for "
              "another "
              "opponent.");
    }
    // Participants in ascending order of their ids, each one's messages in arrival order.
    for (const auto& [id, blocks] : rooms->readMessages())
        for (const std::vector<uint8_t>& block : blocks)
            manager_.readMessage(block.data(), static_cast<int>(block.size()), id);
    // Events are handled after the messages, so what a peer sent before leaving still reaches the
    // manager before kLeft removes that peer.
    for (const GPGSEventObject& event : rooms->readEvents()) {
        // Events of a type other than the three tested here are passed over.
        if (event.type == GPGSEventObject::kConnected)
            manager_.addPlayer(event.id, event.name);
        else if (event.type == GPGSEventObject::kLeft)
            manager_.removePlayer(event.id);
        else if (event.type == GPGSEventObject::kRoomCreator)
            hostParticipantId = event.id;
    }
}
