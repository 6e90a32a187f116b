/*
 * Takes the lobby's place in a local-network match, in three stages: settings are stored before
 * launch, start() hosts or searches once the match is open, and finish() reports and leaves.
 * Between the last two everything is driven by notifications: a found session leads to a join, and
 * a connected peer gets this side's player setup. The started_ flag pairs start() with finish(),
 * and joining_ keeps the search to one join.
 */
#include "LocalNetworkPlay.h"

#include <cstdio>

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/NotificationCenter.h"
#include "engine/String.h"
#include "engine/UserDefault.h"
#include "network/NetworkManager.h"
#include "network/NetworkSettings.h"
#include "network/RakNetLAN.h"
#include "shell/NotificationNames.h"
#include "shell/StoredSettings.h"

namespace host {

namespace {

// Gives an empty string for a null array, an index past the end or an entry that yields no text,
// so the notification handlers can use a payload without checking it first.
std::string textOf(eng::Array* array, size_t index) {
    auto* text = array && index < array->count() ? array->objectAt<eng::String>(index) : nullptr;
    return text ? text->getString() : std::string();
}

}  // namespace

LocalNetworkPlay::~LocalNetworkPlay() {
    // Some observers capture this, so none may outlive the object.
    eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
}

void LocalNetworkPlay::store(const HostOptions& options) {
    // The name is kept whatever the LAN role, and playerArrived() reads it back from the same
    // setting.
    if (!options.playerName.empty()) StoredSettings::setString(settings::kPlayerName, options.playerName);
    // The search address and ports serve the menus' browser too, without --lan.
    if (options.lanRole == HostOptions::LanRole::None && options.lanBroadcast.empty() && options.lanPort <= 0)
        return;
    eng::UserDefault* settings = eng::UserDefault::sharedUserDefault();
    if (!options.lanBroadcast.empty())
        settings->setStringForKey(LanDiscoverySettings::kBroadcastAddressKey, options.lanBroadcast);
    // A port of zero or less counts as not given and leaves the stored value alone.
    if (options.lanPort > 0) settings->setIntegerForKey(LanDiscoverySettings::kFirstPortKey, options.lanPort);
    // The search and a second game on this machine take any free port of their own.
    settings->setIntegerForKey(LanDiscoverySettings::kDiscoveryPortKey, 0);
    settings->setIntegerForKey(NetworkSettings::kClientPort, 0);
}

// Does nothing without a LAN role, or when called again before finish(). The peer and chat
// observers are registered before hosting or searching begins, so that an early arrival is not
// missed.
void LocalNetworkPlay::start() {
    if (options_.lanRole == HostOptions::LanRole::None || started_) return;
    started_ = true;
    NetworkManager* network = NetworkManager::sharedNetworkManager();
    auto* center = eng::NotificationCenter::sharedNotificationCenter();
    center->addObserver(this, notification::PeerConnected, [this](eng::Ref* object) {
        if (auto* id = dynamic_cast<eng::String*>(object)) playerArrived(id->getString());
    });
    center->addObserver(this, notification::AfterPeerDisconnected, [](eng::Ref* object) {
        if (auto* id = dynamic_cast<eng::String*>(object))
            std::fprintf(stderr, "kv2host: player %s left the local-network game\n", id->getCString());
    });
    center->addObserver(this, notification::ReceivedInstantMessage, [](eng::Ref* object) {
        auto* line = dynamic_cast<eng::Array*>(object);
        std::fprintf(stderr, "kv2host: chat from player %s: %s\n", textOf(line, 0).c_str(),
                     textOf(line, 1).c_str());
    });
    network->useRakNetLAN();
    if (options_.lanRole == HostOptions::LanRole::Host) {
        network->hostSession(kMaxPlayers, kSessionName);
        std::fprintf(stderr, "kv2host: hosting the local-network game \"%s\"\n", kSessionName);
        return;
    }
    // Reached by the joining and watching sides alone, since the host has returned above. It is
    // registered before findSessions() so that the first answer already has a listener.
    center->addObserver(this, RakNetLAN::kAddLocalSession, [this](eng::Ref* object) {
        auto* session = dynamic_cast<eng::Array*>(object);
        const std::string key = textOf(session, 0);
        // The first session with a key wins: if games A and then B are announced, A is joined and
        // B is ignored. The flag is set before joinSession(), so an announcement raised during
        // that call cannot start a second join.
        if (joining_ || key.empty()) return;
        joining_ = true;
        std::fprintf(stderr, "kv2host: found the local-network game \"%s\" at %s; joining\n",
                     textOf(session, 1).c_str(), key.c_str());
        NetworkManager::sharedNetworkManager()->joinSession(key);
    });
    network->findSessions();
    std::fprintf(stderr, "kv2host: looking for local-network games%s\n",
                 options_.lanRole == HostOptions::LanRole::Watch ? " to watch as a spectator" : "");
}

void LocalNetworkPlay::playerArrived(const std::string& id) {
    NetworkManager* network = NetworkManager::sharedNetworkManager();
    std::fprintf(stderr, "kv2host: player %s joined the local-network game (I am player %s)\n", id.c_str(),
                 network->getLocalPeerID().c_str());
    // Who this side is, to the newcomer alone; it answers with its own.
    const bool watching = options_.lanRole == HostOptions::LanRole::Watch;
    // The name this player's own soldier and scoreboard row carry, as a lobby would send it.
    const std::string name = StoredSettings::getString(settings::kPlayerName);
    // The third argument is the team: -1 when watching, otherwise 0. The last one addresses the
    // message to the newcomer.
    network->sendPlayerSetup(name, 0, watching ? kSpectatorTeam : 0, 1, 0, id);
    // Only the host greets, so a newcomer does not get one welcome from each player present.
    if (options_.lanRole == HostOptions::LanRole::Host) network->sendIM("welcome, player " + id);
}

// The ids and the player list are read before endMatch(), while the session they describe still
// stands. A second call finds started_ cleared and returns.
void LocalNetworkPlay::finish() {
    if (!started_) return;
    NetworkManager* network = NetworkManager::sharedNetworkManager();
    std::string players;
    if (eng::Array* keys = network->getPeerPlayers()->allKeys()) {
        for (size_t i = 0; i < keys->count(); ++i) {
            // The separator depends on what is already there: keys 2 and 3 give "2 3", with no
            // leading blank.
            if (auto* key = keys->objectAt<eng::String>(i))
                players += (players.empty() ? "" : " ") + key->getString();
        }
    }
    std::fprintf(stderr, "kv2host: local-network game over: I am player %s, leader %s, with players: %s\n",
                 network->getLocalPeerID().c_str(), network->getLeaderPeerID().c_str(),
                 players.empty() ? "none" : players.c_str());
    // Removed before leaving, so that disconnects caused by endMatch() itself are not reported as
    // players going.
    eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
    network->endMatch();
    started_ = false;
}

}  // namespace host
