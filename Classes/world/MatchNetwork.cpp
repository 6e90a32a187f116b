/*
 * Keeps no match state of its own: the in-game flag is read, set and ended through the shared
 * NetworkManager, while the hosted-server answer is fixed at false.
 */
#include "MatchNetwork.h"

#include "NetworkManager.h"

void MatchNetwork::sendPositionData(float, bool) {}

void MatchNetwork::sendPing() {}

void MatchNetwork::sendPlayerEnteredGame() {}

void MatchNetwork::updateNetworkObjects(float) {}

bool MatchNetwork::isInGame() {
    return NetworkManager::sharedNetworkManager()->isInGame();
}

void MatchNetwork::setInGame(bool inGame) {
    NetworkManager::sharedNetworkManager()->setInGame(inGame);
}

void MatchNetwork::endMatch() {
    NetworkManager::sharedNetworkManager()->endMatch();
}

bool MatchNetwork::isUsingHostedServer() {
    return false;
}
