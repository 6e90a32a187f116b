/*
 * Turns received game messages into changes to soldiers, world items and notifications, and builds
 * the bytes of the messages this device sends. Incoming data takes one path: updateNetworkObjects
 * walks the queue, the manager's applyGameMessage leads by default to applyMessage, which filters
 * by sender, match state and leader, decodes against the kind's layout and calls dispatch.
 * Handlers look up soldiers, items or drones by id and leave them untouched when the lookup fails.
 * The outgoing builders mirror the handlers, so field order and scale factors must change on both
 * sides together. Pings and arrival times are kept between messages.
 */
#include "network/NetworkMessageDispatcher.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "PlatformClasses/ApplicationInterface.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/NotificationCenter.h"
#include "engine/Number.h"
#include "engine/String.h"
#include "network/RakNetDelegate.h"
#include "network/protocol/GameMessageId.h"
#include "network/protocol/MessageLayouts.h"
#include "network/protocol/MessageTable.h"
#include "network/protocol/Packing.h"
#include "network/protocol/WorldItemReaders.h"
#include "shell/AMessageBox.h"
#include "shell/Helpers.h"
#include "shell/NotificationNames.h"
#include "shell/Random.h"
#include "shell/SharedGlobals.h"
#include "shell/Sound.h"
#include "soldier/AvatarRenderer.h"
#include "soldier/CustomAvatarProperties.h"
#include "soldier/SoldierGlobals.h"
#include "soldier/SoldierHostController.h"
#include "soldier/SoldierRemoteController.h"
#include "soldier/SoldierView.h"
#include "weapons/ItemType.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponFactory.h"
#include "weapons/WeaponGlobals.h"
#include "world/DroneDamage.h"
#include "world/DroneGlobals.h"
#include "world/WorldGlobals.h"

using protocol::FieldValue;
namespace L = protocol::layouts;

namespace {

// The sender id that marks the server connection: applyMessage needs it for the kinds reserved to
// the server, and peerIM for the speaker's name. Peer ids given out by the server are decimal
// texts, so they cannot collide with it.
constexpr const char* kServerSender = "S";
constexpr int kBoostTank = 15;
constexpr double kDegreesToRadians = 0.017453292;

void post(const char* name, eng::Ref* object = nullptr) {
    eng::NotificationCenter::sharedNotificationCenter()->postNotification(name, object);
}

// A string view has no guaranteed terminating zero, so the characters are copied into a
// std::string first.
eng::String* text(std::string_view value) {
    return eng::String::create(std::string(value));
}

// The order of the items matters: payload entries carry no names, so an observer can tell them
// apart by position alone.
eng::Array* array(std::initializer_list<eng::Ref*> items) {
    eng::Array* result = eng::Array::create();
    for (eng::Ref* item : items) result->addObject(item);
    return result;
}

eng::Integer* integer(int value) {
    return eng::Integer::create(value);
}

eng::Float* real(double value) {
    return eng::Float::create(static_cast<float>(value));
}

// The unit vector of a heading in degrees.
cpVect headingVector(double degrees) {
    // The minus sets the turning direction: heading 0 gives (1, 0) and heading 90 gives (0, -1).
    const double radians = -degrees * kDegreesToRadians;
    return cpv(std::cos(radians), std::sin(radians));
}

// Truncated toward zero; the writer keeps the field's low bits.
int32_t whole(double value) {
    // NaN and infinity become 0, and the clamp below bounds finite values, because converting a
    // number outside the integer's range is undefined in C++. So 3.9 gives 3, -3.9 gives -3 and
    // 5e9 gives 2147483647.
    if (!std::isfinite(value)) return 0;
    return static_cast<int32_t>(std::clamp(value, -2147483648.0, 2147483647.0));
}

// The receiving handlers undo this scaling with char2Angle before they call headingVector.
int packedHeading(cpVect v) {
    return whole(vectorToHeading(v) * protocol::angle2Char);
}

// Null stands both for a missing payload and for an index past its end, so numberAt and textAt
// fall back to 0 and an empty text instead of reading outside the array.
const eng::Ref* at(const eng::Array* payload, size_t index) {
    return payload && index < payload->count() ? payload->objectAt<eng::Ref>(index) : nullptr;
}

// Payload numbers come boxed in one of four types and the callers do not say which, so the type is
// tried at run time. A missing entry fails the four casts as well, since dynamic_cast of a null
// pointer gives null, and reads as 0.
double numberAt(const eng::Array* payload, size_t index) {
    const eng::Ref* item = at(payload, index);
    if (auto* f = dynamic_cast<const eng::Float*>(item)) return f->getValue();
    if (auto* d = dynamic_cast<const eng::Double*>(item)) return d->getValue();
    if (auto* i = dynamic_cast<const eng::Integer*>(item)) return i->getValue();
    if (auto* b = dynamic_cast<const eng::Bool*>(item)) return b->getValue() ? 1 : 0;
    return 0;
}

// An entry that is a number gives an empty string here, not its digits.
std::string textAt(const eng::Array* payload, size_t index) {
    auto* s = dynamic_cast<const eng::String*>(at(payload, index));
    return s ? s->getCString() : std::string();
}

int shotsOf(Weapon* weapon) {
    return weapon ? weapon->getBulletsFired() : 0;
}

// The kind is printed as a number: a uint8_t is promoted to int when passed to printf, which is
// what %d expects.
void log(const char* what, uint8_t kind, const std::string& sender) {
    std::printf("Game message of kind %d from %s dropped: %s\n", kind, sender.c_str(), what);
}

// The co-op drones' spawn, position and destroy messages: only the leader
// simulates the drones.
bool isDroneKind(uint8_t kind) {
    return kind == protocol::MID_ENEMY_SPAWN || kind == protocol::MID_ENEMY_POSITION ||
           kind == protocol::MID_ENEMY_DESTROY;
}

}  // namespace

// Keeps a reference, so the manager has to outlive the dispatcher; it does so by owning it.
NetworkMessageDispatcher::NetworkMessageDispatcher(NetworkManager& manager) : manager_(manager) {}

// Goes through the manager's virtual applyGameMessage rather than straight to applyMessage, so
// that a derived manager can handle a message itself. The size is read anew at each step: a
// message queued by a handler is applied in this same pass, after those already waiting.
void NetworkMessageDispatcher::updateNetworkObjects(const std::deque<NetworkManager::GameMessage>& queue) {
    // By index: a handler may withdraw entries (marked in place) or queue more.
    for (size_t i = 0; i < queue.size(); ++i) {
        // A handler earlier in this pass may have removed the sender; applying its entry now would
        // act for a peer that has already left.
        if (queue[i].withdrawn) continue;
        if (queue[i].data.empty()) {
            // One empty entry is dropped alone; the ones behind it still count.
            log("empty", 0, queue[i].peerId);
            continue;
        }
        manager_.applyGameMessage(queue[i]);
    }
}

// The first byte is the kind, and its table entry decides what else is checked. True means the
// message was decoded and dispatched, even if the handler then found no soldier or item to change.
// Drops for a wrong sender, a wrong leader or a failed decode are logged; unknown, ignored and
// out-of-match kinds are dropped without a line.
bool NetworkMessageDispatcher::applyMessage(const uint8_t* data, size_t length, const std::string& sender) {
    if (!data || length == 0) return false;
    const uint8_t kind = data[0];
    const protocol::KindInfo* info = protocol::kindInfo(kind);
    if (!info || !info->layout || info->accepted == protocol::Accepted::Ignored) return false;
    // Handlers such as serverMessage do not look at the sender, so for kinds the table reserves to
    // the server this test is what keeps a peer from issuing them.
    if (!protocol::acceptsFrom(*info, sender == kServerSender)) {
        log("only the server sends this kind", kind, sender);
        return false;
    }
    // A match message that arrives while no match is running, such as a late one after its end, is
    // dropped here instead of reaching the soldier handlers.
    if (info->matchOnly && !manager_.isInGame()) return false;
    // The leader simulates the drones itself, so reports from others would disturb its own state.
    // By default isLocalLeader is also true while no leader is known, so drone messages are
    // dropped until one is set.
    if (isDroneKind(kind) && (manager_.isLocalLeader() || sender != manager_.getLeaderPeerID())) {
        log("drones follow the leader only", kind, sender);
        return false;
    }
    Decoded message;
    // The layout names the fields that follow and those that may be absent. On failure nothing
    // from the message is used, so handlers can rely on the required fields being there.
    const protocol::DecodeStatus status =
        protocol::decodeMessage(*info->layout, std::span<const uint8_t>(data, length), message);
    if (status != protocol::DecodeStatus::Ok) {
        log(protocol::describe(status), kind, sender);
        return false;
    }
    dispatch(message, data, length, sender);
    return true;
}

// The table itself may be null, hence the test. Callers check the result too, because a message
// can come from a peer that has no soldier on this device.
SoldierRemoteController* NetworkMessageDispatcher::getPeerSoldier(const std::string& peerId) const {
    return peerSoldiers ? peerSoldiers->objectAs<SoldierRemoteController>(peerId) : nullptr;
}

CollisionObject* NetworkMessageDispatcher::getEnemy(const std::string& id) const {
    return allEnemies ? allEnemies->objectAs<CollisionObject>(id) : nullptr;
}

// Kinds that need no more than a notification are answered in place; those that touch soldiers or
// items go to a method of their own. The raw bytes are passed along because some handlers read
// them instead of the decoded fields. A new kind needs a table entry with a layout, or
// applyMessage drops it, and a case here.
void NetworkMessageDispatcher::dispatch(const Decoded& m, const uint8_t* data, size_t length,
                                        const std::string& sender) {
    using namespace protocol;
    switch (m.kind) {
        case MID_SERVER_CLOSE:
        case MID_YOUR_PEERID:
        case MID_PEER_JOINED:
        case MID_PEER_LEFT:
        case MID_SERVER_NOTIFICATION:
            serverMessage(m, data, length);
            return;
        case MID_SERVER_PING:
            // A server ping names no peer, so just the common arrival time moves, not an entry of
            // the per-peer times.
            updateServerMessageTime();
            return;
        case MID_PLAYER_COUNT:
            post(notification::ServerPlayerCount, integer(m.number(0)));
            return;
        case MID_HOSTED_GAME_CLOSED:
            post(notification::HostedGameClosed);
            return;
        case MID_START_COUNTDOWN:
            post(notification::StartCountDown);
            return;
        case MID_CANCEL_COUNTDOWN:
            post(notification::CancelCountDown);
            return;
        case MID_START_HOSTED_GAME:
            post(notification::StartHostedGame);
            return;
        case MID_LOCATION:
        case MID_LOCATION_DUCKED:
        case MID_LOCATION_DUCKED_MOTION:
        case MID_LOCATION_MOTION:
            updatePeerLocation(m, length, sender);
            return;
        case MID_MOTION:
        case MID_MOTION_DEAD:
        case MID_MOTION_CONTACT:
            updatePeerMotion(m, sender);
            return;
        case MID_DAMAGE:
            updatePeerDamage(m, sender, false);
            return;
        case MID_DAMAGE2:
            updatePeerDamage(m, sender, true);
            return;
        case MID_EXPLOSION_CREATE:
            post(notification::Explosive,
                 array({real(m.number(L::kExpX)), real(m.number(L::kExpY)), real(m.number(L::kExpVx)),
                        real(m.number(L::kExpVy)), integer(m.number(L::kExpType)),
                        real(m.number(L::kExpScale)), integer(m.number(L::kExpSeed)),
                        text(m.text(L::kExpOwner))}));
            return;
        case MID_WEAPON_UPDATE:
            // This kind and the lock query are read from the raw bytes by readers of their own;
            // the decoded fields are not used for them.
            updatePeerWeaponUpdate(data, length, sender);
            return;
        case MID_WEAPON_LOCK_QUERY:
            peerWeaponLockQuery(data, length, sender);
            return;
        case MID_WEAPON_CHANGE:
            updatePeerWeaponChange(m, sender);
            return;
        case MID_WEAPON_CREATE:
            updatePeerWeaponCreate(m, sender);
            return;
        case MID_WEAPON_REMOVE:
            post(notification::PeerWeaponRemoved, text(m.text(0)));
            return;
        case MID_WEAPON_LOCK_REPLY:
            peerWeaponLockReply(m, sender);
            return;
        case MID_PUNCH:
            if (SoldierRemoteController* soldier = getPeerSoldier(sender)) soldier->meleeAttack();
            return;
        case MID_THROW_DUAL:
            if (SoldierRemoteController* soldier = getPeerSoldier(sender)) soldier->throwDual();
            return;
        case MID_PLAYER_DIED:
            updatePeerDied(m, sender);
            return;
        case MID_PLAYER_SETUP:
            updatePeerSetup(m, sender);
            return;
        case MID_POWERUP:
            updatePeerPowerUp(m, sender);
            return;
        case MID_ENTERED_GAME:
            post(notification::PlayerEnteredGame, text(sender));
            return;
        case MID_PEER_PING:
            updatePeerMessageTime(sender);
            return;
        case MID_CHAT:
            peerIM(m, sender);
            return;
        case MID_LOBBY_STATUS:
            peerLobbyStatus(m, sender);
            return;
        case MID_ENEMY_SPAWN:
            post(notification::EnemySpawned,
                 array({text(m.text(L::kSpnId)), integer(m.number(L::kSpnWeapon))}));
            return;
        case MID_ENEMY_POSITION:
            updatePeerEnemyPosition(m);
            return;
        case MID_ENEMY_DESTROY:
            post(notification::EnemyDestroyed, text(m.text(0)));
            return;
        case MID_SETUP_REQUEST:
            post(notification::PeerRequestedSetupData, text(sender));
            return;
        case MID_EXPLOSION_REMOVE:
            post(notification::PeerExplosiveRemove,
                 array({integer(m.number(L::kRemType)), integer(m.number(L::kRemMine)),
                        text(m.text(L::kRemOwner))}));
            return;
        case MID_SERVER_MAP: {
            eng::Array* values = eng::Array::create();
            // Seven numbers are passed on in the order of their field indices, 0 to 6.
            for (size_t i = 0; i < 7; ++i) values->addObject(integer(m.number(i)));
            post(notification::SetServerMap, values);
            return;
        }
        case MID_PLAYER_IDENTIFIED:
            post(notification::PlayerIdentified,
                 array({text(std::to_string(m.number(L::kIdfNumber))), text(m.text(L::kIdfText))}));
            return;
        case MID_CUSTOM_ROOM_SETUP:
            // D is handed over before C, so an observer must not assume that the payload follows
            // the order of the letters.
            post(notification::SetCustomGameData,
                 array({integer(m.number(L::kCrsA)), integer(m.number(L::kCrsB)), integer(m.number(L::kCrsD)),
                        integer(m.number(L::kCrsC)), integer(m.number(L::kCrsE)),
                        integer(m.number(L::kCrsF))}));
            return;
        case MID_CUSTOM_HOST:
            // The numeric id is turned into decimal text, the form peer ids have in the rest of
            // the class.
            post(notification::SetCustomGameHost,
                 array({text(std::to_string(m.number(L::kHostId))), text(m.text(L::kHostKey))}));
            return;
        case MID_CUSTOM_STATUS_REQUEST:
            post(notification::RequestCustomStatus);
            return;
        case MID_SERVER_DISCONNECT:
            post(notification::DisconnectedByServer,
                 array({text(m.text(L::kDisTitle)), text(m.text(L::kDisText))}));
            return;
        case MID_AUTH_REQUEST:
            // The manager answers at once and holds the flag that limits the credentials to one
            // answer per request.
            manager_.onAuthenticationRequest();
            return;
        case MID_SPAWN_REQUEST:
            // This kind number serves both directions: getPlayerSpawnDataRequest sends it with two
            // coordinates, while the server's reply read here adds whether the spawn is granted.
            post(notification::ServerSpawnData,
                 array({eng::Bool::create(m.number(L::kSpawnGranted) != 0),
                        integer(m.number(L::kSpawnReplyX)), integer(m.number(L::kSpawnReplyY))}));
            return;
        case MID_FRIEND_REQUEST:
            post(notification::PeerFriendRequest, text(sender));
            return;
        case MID_FRIEND_RESPONSE:
            post(notification::PeerFriendRequestResponse, array({text(sender), integer(m.number(0))}));
            return;
        case MID_FLAG_CAPTURE:
            post(notification::PeerFlagCaptured, array({text(sender), integer(m.number(0))}));
            return;
        case MID_CTF_MODE:
            // A plain global switch: no notification goes out, and repeated messages change
            // nothing further.
            CTF_MODE = true;
            return;
        case MID_GAS_REMOVE:
            post(notification::PeerGasRemove,
                 array({integer(m.number(L::kGasX)), integer(m.number(L::kGasY))}));
            return;
        default:
            // Reached by kinds that pass the table's checks but need no action on arrival;
            // applyMessage still returns true for them.
            return;
    }
}

// Handles what the server says about the connection and its members. Peer ids arrive as numbers
// and become decimal text, so 42 turns into "42"; lookups by peer id work on that text.
void NetworkMessageDispatcher::serverMessage(const Decoded& m, const uint8_t* data, size_t length) {
    using namespace protocol;
    RakNetDelegate* transport = manager_.getRakNetInstance();
    switch (m.kind) {
        case MID_SERVER_CLOSE:
            // While connected, the choice of another server is left to the transport's
            // delayedAutoPick. Otherwise the next server of the list is selected first and then
            // connected to, since the connection attempt works on the index just moved.
            if (manager_.isConnected()) {
                transport->delayedAutoPick();
            } else {
                transport->nextServerIndex();
                transport->connectToServer(false);
            }
            return;
        case MID_YOUR_PEERID:
            // The leader check compares against this id, and getPingData files the device's own
            // ping under it once it is set.
            manager_.setLocalPeerID(std::to_string(m.number(0)));
            return;
        case MID_PEER_JOINED:
            // Without a direct link the peer is entered right away with an empty name; the name
            // comes with that peer's setup message.
            if (m.number(L::kJoinedDirect) == 0)
                manager_.addPlayer(std::to_string(m.number(L::kJoinedId)), "");
            else
                // The peer is added once the direct link opens.
                manager_.connectToPeer(std::string(m.text(L::kJoinedGuid)),
                                       std::string(m.text(L::kJoinedAddress)), m.number(L::kJoinedId), false);
            return;
        case MID_PEER_LEFT:
            // Messages of this peer that still wait in the queue are marked withdrawn, and the
            // loop in updateNetworkObjects then passes over them.
            manager_.removePlayer(std::to_string(m.number(0)));
            return;
        case MID_SERVER_NOTIFICATION: {
            // The text is the whole message as received, its kind byte included.
            eng::Array* buttons = array({eng::String::create("CLOSE")});
            AMessageBox::showAlert(nullptr, "Server Notification",
                                   std::string(reinterpret_cast<const char*>(data), length), buttons, nullptr,
                                   nullptr);
            return;
        }
        default:
            return;
    }
}

// Applies one position report to the sender's soldier. The motion block comes first because its
// state decides whether the soldier is dead, and the weapon part at the end is skipped for the
// dead. Position, aim, rotation and posture are set either way.
void NetworkMessageDispatcher::updatePeerLocation(const Decoded& m, size_t length,
                                                  const std::string& sender) {
    SoldierRemoteController* soldier = getPeerSoldier(sender);
    if (!soldier) return;
    const bool withMotion =
        m.kind == protocol::MID_LOCATION_MOTION || m.kind == protocol::MID_LOCATION_DUCKED_MOTION;
    int trigger;
    if (withMotion) {
        const int health = m.number(L::kMotHealth);
        // A health above 100 is ignored rather than clamped, so the view keeps the value it had.
        if (length > 16 && health <= 100 && soldier->getSoldierView())
            soldier->getSoldierView()->setPlayerHealth(static_cast<float>(health));
        // 1.96078 is the reciprocal of the 0.51 the sender multiplies by: a speed of 200 travels
        // as 102 and comes back as just under 200.
        const double speed = m.number(L::kMotSpeed) * 1.96078;
        soldier->setRemoteVelocity(
            cpvmult(headingVector(m.number(L::kMotVelocityHeading) * protocol::char2Angle), speed));
        // The stick's length travels as 0 to 255 for 0 to 1, so 255 gives a full deflection and
        // 128 about 0.502.
        soldier->setJoyOffset(cpvmult(headingVector(m.number(L::kMotStickHeading) * protocol::char2Angle),
                                      m.number(L::kMotStickLength) / 255.0));
        soldier->setThrustFactor(static_cast<float>(m.number(L::kMotThrust) / 255.0));
        // One value stands for two flags. The sender lets death win over contact, so a dead
        // soldier is reported here without contact.
        const int state = m.number(L::kMotState);
        soldier->setIsDead(state == protocol::MID_MOTION_DEAD);
        soldier->setContact(state == protocol::MID_MOTION_CONTACT);
        trigger = m.number(L::kMotTrigger);
        // Few reports carry a ping, as getLocationData adds it to one in eleven; the others leave
        // the stored value alone.
        if (m.has(L::kMotPing))
            setPlayerPingById(sender, static_cast<int>(m.number(L::kMotPing) * protocol::char2Ping));
    } else {
        trigger = m.number(L::kLocTrigger);
    }
    soldier->setRemotePosition(cpv(m.number(L::kLocX), m.number(L::kLocY)));
    soldier->setFireAngle(static_cast<float>(m.number(L::kLocAim) * protocol::uShort2Angle));
    soldier->setRemoteRotation(static_cast<float>(m.number(L::kLocAngle) * protocol::char2Rad));
    soldier->setDucked(m.kind == protocol::MID_LOCATION_DUCKED ||
                       m.kind == protocol::MID_LOCATION_DUCKED_MOTION);
    // A plain location report has no state of its own, so here the flag set by an earlier motion
    // report still counts. Returning early leaves a dead soldier's shot counts and trigger as they
    // were.
    if (soldier->isDead()) return;
    if (Weapon* primary = soldier->getPrimaryWeapon()) {
        // The value comes from the sender's getBulletsFired and is not a difference from the
        // previous report. The low eight bits are kept: a count of 300 becomes 44.
        primary->setBulletsToFire(static_cast<uint8_t>(m.number(L::kLocPrimaryShots)));
        primary->setIsTriggering(trigger != 0);
    }
    // The trigger state belongs to the primary weapon; for the dual weapon just the shot count is
    // taken over.
    if (Weapon* dual = soldier->getDualWeapon())
        dual->setBulletsToFire(static_cast<uint8_t>(m.number(L::kLocDualShots)));
}

// The motion part without a position, unpacked with the same factors as in updatePeerLocation.
// Here the kind itself carries the state, so a plain MID_MOTION clears both the dead and the
// contact flag.
void NetworkMessageDispatcher::updatePeerMotion(const Decoded& m, const std::string& sender) {
    SoldierRemoteController* soldier = getPeerSoldier(sender);
    if (!soldier) return;
    soldier->setRemoteVelocity(
        cpvmult(headingVector(m.number(L::kMotionVelocityHeading) * protocol::char2Angle),
                m.number(L::kMotionSpeed) * 1.96078));
    soldier->setJoyOffset(cpvmult(headingVector(m.number(L::kMotionStickHeading) * protocol::char2Angle),
                                  m.number(L::kMotionStickLength) / 255.0));
    soldier->setThrustFactor(static_cast<float>(m.number(L::kMotionThrust) / 255.0));
    soldier->setIsDead(m.kind == protocol::MID_MOTION_DEAD);
    soldier->setContact(m.kind == protocol::MID_MOTION_CONTACT);
}

// Applies a hit reported by another device. The victim's id is looked up among the remote
// soldiers, then compared with the local soldier, then looked up among the drones; an id found
// nowhere has no effect. Both message forms share the leading fields and are read with different
// indices for distance, head shot and victim.
void NetworkMessageDispatcher::updatePeerDamage(const Decoded& m, const std::string& sender,
                                                bool secondForm) {
    const double dx = m.number(L::kDmgDx);
    const double dy = m.number(L::kDmgDy);
    const double heading = m.number(L::kDmgHeading) * protocol::char2Angle;
    const cpVect direction = headingVector(heading);
    const int ammo = m.number(L::kDmgAmmo);
    // The amount sent counts for ammo that belongs to no bullet weapon; for a gun it is replaced
    // below.
    int amount = m.number(L::kDmgDamage);
    // A gun's hit is worked out here from the gun: full below its range, half at or beyond it.
    const std::optional<ItemType> type = itemTypeFromInt(ammo);
    if (Weapon* gun =
            type ? WeaponFactory::sharedWeaponFactory()->getBulletWeaponInfoFromAmmoType(*type) : nullptr) {
        const int distance = m.number(secondForm ? static_cast<size_t>(L::kDm2Distance)
                                                 : static_cast<size_t>(L::kDmgDistance));
        const int range = gun->getRange();
        // A gun without a range counts every hit as beyond it.
        const int q = range > 0 ? distance / range : 1;
        // For a gun of damage 30 and range 200, a hit at 150 gives q = 0 and the full 30; at 250
        // it gives q = 1 and 15, which a head shot raises to 22. The max keeps a larger q, such as
        // 3 at distance 600, from taking the factor below one half.
        amount = static_cast<int>(gun->getDamage() * (0.5 + 0.5 * std::max(0, 1 - q)));
        if (m.number(secondForm ? static_cast<size_t>(L::kDm2HeadShot)
                                : static_cast<size_t>(L::kDmgHeadShot)) != 0)
            amount = static_cast<int>(amount * 1.5);
    }
    // A peer's damage is never negative, whatever it sent.
    const float damage = static_cast<float>(std::max(0, amount));
    const std::string victim(
        m.text(secondForm ? static_cast<size_t>(L::kDm2Victim) : static_cast<size_t>(L::kDmgVictim)));

    // Stays null when the victim is no soldier, which sends the code past the blood and on to the
    // drones.
    CollisionObject* hit = nullptr;
    if (SoldierRemoteController* soldier = getPeerSoldier(victim)) {
        // Damage is booked on this device's copy of another player's soldier as well, with the
        // sender as its source.
        soldier->addDamage(damage, sender, ammo, true);
        hit = soldier;
    } else if (hostSoldier && hostSoldier->getPeerID() == victim) {
        hostSoldier->addDamage(damage, sender, ammo, true);
        // The push grows with the damage and is held within 1 on both axes: damage 20 gives at
        // most 0.5, and from 40 upwards a shot along one axis reaches the limit.
        const double push = damage * 0.025;
        const cpVect impulse =
            cpv(std::clamp(direction.x * push, -1.0, 1.0), std::clamp(direction.y * push, -1.0, 1.0));
        // dx and dy are offsets from the victim's body, so the impact point fits the place where
        // the body is on this device, even if the sender saw it somewhere else.
        if (cpBody* body = hostSoldier->getBody())
            cpBodyApplyImpulseAtWorldPoint(body, impulse, cpvadd(cpv(dx, dy), cpBodyGetPosition(body)));
        hit = hostSoldier;
    }
    if (hit) {
        const cpVect at = hit->getBodyPosition();
        post(notification::Blood, array({real(at.x + dx), real(at.y + dy), real(heading)}));
        return;
    }
    CollisionObject* drone = getEnemy(victim);
    if (!drone) return;
    // A drone takes damage through its DroneDamage side; an object without that side still shows
    // the sparks below.
    if (auto* target = dynamic_cast<DroneDamage*>(drone))
        target->addReportedDamage(static_cast<int>(damage), sender, ammo);
    const cpVect at = drone->getBodyPosition();
    post(notification::Spark, array({real(direction.x), real(direction.y), real(at.x + dx), real(at.y + dy),
                                     integer(255), integer(255), integer(255), integer(1)}));
}

// Moves a world item to where its owner says it is. The name, the item's existence and its
// ownership are checked before anything is changed, and a failure of these checks is logged.
void NetworkMessageDispatcher::updatePeerWeaponUpdate(const uint8_t* data, size_t length,
                                                      const std::string& sender) {
    const auto update = protocol::readWeaponUpdate(std::span<const uint8_t>(data, length));
    if (!update) {
        log("no item named", protocol::MID_WEAPON_UPDATE, sender);
        return;
    }
    Item* item = weapons ? weapons->objectAs<Item>(std::string(update->itemId)) : nullptr;
    if (!item) {
        log("no such world item", protocol::MID_WEAPON_UPDATE, sender);
        return;
    }
    // The device that dropped an item is the one that says where it goes.
    if (item->getHostID() != sender) {
        log("the item is another device's", protocol::MID_WEAPON_UPDATE, sender);
        return;
    }
    // Reset before the body test, so an item without a body still counts as updated, and the
    // notification goes out for it too.
    item->setUpdateElapsed(0);
    if (cpBody* body = item->getBody()) {
        cpBodySetPosition(body, cpv(update->x, update->y));
        cpBodySetAngle(body, update->angle);
    }
    post(notification::PeerWeaponUpdated, item);
}

// The owner's half of the lock exchange for a world item: another device asks, the owner decides
// and sets the lock. The first query for an unlocked weapon is allowed, and a second asker is
// denied for as long as the lock stays.
void NetworkMessageDispatcher::peerWeaponLockQuery(const uint8_t* data, size_t length,
                                                   const std::string& sender) {
    const auto itemId = protocol::readWeaponLockQuery(std::span<const uint8_t>(data, length));
    if (!itemId) {
        log("no item named", protocol::MID_WEAPON_LOCK_QUERY, sender);
        return;
    }
    const std::string id(*itemId);
    auto* weapon = weapons ? weapons->objectAs<Weapon>(id) : nullptr;
    if (!weapon) {
        log("no such world item", protocol::MID_WEAPON_LOCK_QUERY, sender);
        return;
    }
    // Only the device that owns the item answers.
    if (!hostSoldier || weapon->getHostID() != hostSoldier->getPeerID()) return;
    // The answer is fixed before the lock is set; reading isLocked afterwards would deny the very
    // asker that has just obtained it.
    const bool allowed = !weapon->isLocked();
    if (allowed) weapon->setLock(true);
    post(allowed ? notification::WeaponLockAllow : notification::WeaponLockDeny,
         array({text(id), text(sender)}));
}

// Brings the four weapon slots of the sender's soldier into line with the ammo types received,
// where 0 stands for an empty slot. The slots are treated alike through pointers to member
// functions, so a further slot would need a row in the table and a field in the message.
void NetworkMessageDispatcher::updatePeerWeaponChange(const Decoded& m, const std::string& sender) {
    SoldierRemoteController* soldier = getPeerSoldier(sender);
    if (!soldier) return;
    // One weapon slot: the methods that read, empty and fill it, and the ammo type the message
    // gives for it.
    struct Slot {
        Weapon* (SoldierController::*get)();
        void (SoldierController::*remove)();
        void (SoldierController::*add)(Weapon*);
        int received;
    };
    const Slot slots[] = {
        {&SoldierController::getPrimaryWeapon, &SoldierController::removePrimaryWeapon,
         &SoldierController::addPrimaryWeapon, m.number(L::kChgPrimary)},
        {&SoldierController::getSecondaryWeapon, &SoldierController::removeSecondaryWeapon,
         &SoldierController::addSecondaryWeapon, m.number(L::kChgSecondary)},
        {&SoldierController::getSideWeapon, &SoldierController::removeSideWeapon,
         &SoldierController::addSideWeapon, m.number(L::kChgSide)},
        {&SoldierController::getDualWeapon, &SoldierController::removeDualWeapon,
         &SoldierController::addDualWeapon, m.number(L::kChgDual)},
    };
    for (const Slot& slot : slots) {
        Weapon* held = (soldier->*slot.get)();
        // A slot whose type has not changed is left alone, because a replacement would be a fresh
        // weapon without the state of the one held. With type 3 held, receiving 3 does nothing,
        // receiving 5 swaps the weapon and receiving 0 just removes it.
        if (held && static_cast<int>(held->getAmmoType()) == slot.received) continue;
        (soldier->*slot.remove)();
        // A kind that names no item gives none, and the slot stays empty.
        if (slot.received > 0)
            if (Weapon* weapon =
                    WeaponFactory::sharedWeaponFactory()->createWeaponFromAmmoType(slot.received))
                (soldier->*slot.add)(weapon);
    }
}

// Makes this device's copy of an item the sender put into the world. Later updates and lock
// queries are matched against the id and host id set here, so both must be in place before
// observers get the item.
void NetworkMessageDispatcher::updatePeerWeaponCreate(const Decoded& m, const std::string& sender) {
    Weapon* item = WeaponFactory::sharedWeaponFactory()->createWeaponFromAmmoType(m.number(L::kCrtType));
    // An item kind this device does not know is dropped without harm.
    if (!item) return;
    item->setUUID(std::string(m.text(L::kCrtId)));
    item->setHostID(sender);
    item->setAmmo(m.number(L::kCrtAmmo));
    item->setClip(m.number(L::kCrtClip));
    item->setPosition(
        eng::Point(static_cast<float>(m.number(L::kCrtX)), static_cast<float>(m.number(L::kCrtY))));
    item->setRight(m.number(L::kCrtRight) != 0);
    // The sender writes 0, 1 or 2, where 2 marks an item spawned by the map. Both non-zero values
    // make the copy grabable; the difference between them is not kept here.
    item->setIsGrabable(m.number(L::kCrtGrab) != 0);
    post(notification::PeerWeaponCreated, item);
}

// The sender announces its own death, so it is the victim in the payload: killer, victim, a count
// of 1, ammo type and whether the kill is valid. The score is posted even when no soldier or sound
// engine is there, so counting does not depend on the cry being played.
void NetworkMessageDispatcher::updatePeerDied(const Decoded& m, const std::string& sender) {
    if (SoldierRemoteController* soldier = getPeerSoldier(sender); soldier && sndEng) {
        const cpVect at = soldier->getBodyPosition();
        sndEng->playSoundPosition(m.number(L::kDiedCry),
                                  eng::Point(static_cast<float>(at.x), static_cast<float>(at.y)));
    }
    post(notification::PlayerScored,
         array({text(m.text(L::kDiedKiller)), text(sender), integer(1), integer(m.number(L::kDiedAmmo)),
                integer(m.number(L::kDiedValid) != 0 ? 1 : 0)}));
}

// Takes over a player's look and name. During a match a soldier that is already drawn changes at
// once; in or out of a match the entry is posted in the order in which the manager's peer table
// holds it.
void NetworkMessageDispatcher::updatePeerSetup(const Decoded& m, const std::string& sender) {
    // Each part a decimal text of its byte read as signed, as the avatar value holds them.
    std::vector<std::string> texts;
    // The cast to a signed byte is needed because plain char is unsigned on some platforms: byte
    // 255 becomes "-1" everywhere instead of "255" on those.
    for (const char part : m.text(L::kSetParts)) texts.push_back(std::to_string(static_cast<int8_t>(part)));
    eng::Array* parts = CustomAvatarProperties::create(texts);
    const std::string name(m.text(L::kSetName));
    const int skin = m.number(L::kSetSkin);
    if (manager_.isInGame()) {
        if (SoldierRemoteController* soldier = getPeerSoldier(sender); soldier && soldier->getSoldierView()) {
            // Parts out of their ranges draw as the default part.
            AvatarRenderer* renderer = AvatarRenderer::sharedAvatarRenderer();
            soldier->getSoldierView()->setPlayerSkin(
                renderer->getBodyType(parts, skin), renderer->getHeadTexture(parts, skin),
                renderer->getBodyTexture(parts, skin), renderer->getArmTexture(parts, skin),
                renderer->getLegTexture(parts, skin));
            soldier->getSoldierView()->setPlayerName(name);
        }
    }
    eng::Array* entry = array({text(sender), text(filterText(name)), integer(m.number(L::kSetSkin)),
                               text(m.text(L::kSetMap)), integer(m.number(L::kSetTeam)),
                               integer(m.number(L::kSetRank)), integer(m.number(L::kSetSkill)), parts});
    // The optional tail. The entry has eight items without it and eleven with all three, the
    // player id then being the last; observers have to check the count before reading past the
    // avatar parts.
    if (m.has(L::kSetOsType)) entry->addObject(integer(m.number(L::kSetOsType)));
    if (m.has(L::kSetConstant)) entry->addObject(integer(1));
    if (m.has(L::kSetPlayerId)) entry->addObject(text(m.text(L::kSetPlayerId)));
    post(notification::PlayerSetup, entry);
}

void NetworkMessageDispatcher::updatePeerPowerUp(const Decoded& m, const std::string& sender) {
    // Only the boost tank shows on the soldier: a red jet-pack flame while it lasts.
    if (m.number(L::kPowType) != kBoostTank) return;
    SoldierRemoteController* soldier = getPeerSoldier(sender);
    if (!soldier || !soldier->getSoldierView()) return;
    // A non-zero value turns the flame red; the message that ends the power-up puts it back to
    // white.
    soldier->getSoldierView()->setBoostColor(m.number(L::kPowOn) ? eng::Color4B{255, 0, 0, 255}
                                                                 : eng::Color4B{255, 255, 255, 255});
}

void NetworkMessageDispatcher::peerIM(const Decoded& m, const std::string& sender) {
    // Only the server connection speaks as "Server"; a peer claiming it is read as a peer.
    const bool fromServer = m.number(L::kChatFromServer) == 1 && sender == kServerSender;
    const std::string line(m.text(L::kChatText));
    // Lines from the server pass as they are, while those of peers go through filterText.
    post(notification::ReceivedInstantMessage, array({text(fromServer ? std::string("Server") : sender),
                                                      text(fromServer ? line : filterText(line))}));
}

// The status is a single letter on the wire and becomes a text of one character. A message without
// the optional ping reports 0, which an observer cannot tell from a measured 0.
void NetworkMessageDispatcher::peerLobbyStatus(const Decoded& m, const std::string& sender) {
    const int letter = m.number(L::kLobLetter);
    const int ping = m.has(L::kLobPing) ? static_cast<int>(m.number(L::kLobPing) * protocol::char2Ping) : 0;
    post(notification::ReceivedLobbyStatus,
         array({text(std::string(1, static_cast<char>(letter))), text(sender), integer(m.number(L::kLobTeam)),
                text(m.text(L::kLobMap)), integer(ping)}));
}

// The last step of the lock exchange, on the asking device. The reply names the asker, and a
// device with another id ignores it. The payload is just the item's id; the notification's name
// tells whether the lock was granted.
void NetworkMessageDispatcher::peerWeaponLockReply(const Decoded& m, const std::string& sender) {
    if (sender.empty() || !hostSoldier || std::string(m.text(L::kLockRequester)) != hostSoldier->getPeerID()) return;
    post(m.number(L::kLockAllowed) ? notification::WeaponLockAllowed : notification::WeaponLockDenied,
         text(m.text(L::kLockItem)));
}

// Undoes the packing of getEnemyPositionData, turning lengths and headings back into x and y
// parts. No sender is needed, because applyMessage has already dropped drone messages that do not
// come from the leader.
void NetworkMessageDispatcher::updatePeerEnemyPosition(const Decoded& m) {
    const cpVect velocity = cpvmult(headingVector(m.number(L::kEnmVelocityHeading) * protocol::char2Angle),
                                    m.number(L::kEnmSpeed) * 1.96078);
    const cpVect movement = cpvmult(headingVector(m.number(L::kEnmMoveHeading) * protocol::char2Angle),
                                    m.number(L::kEnmMoveLength) / 255.0);
    post(notification::EnemyPositionUpdated,
         array({text(m.text(L::kEnmId)), real(m.number(L::kEnmX)), real(m.number(L::kEnmY)),
                real(m.number(L::kEnmRotation) * protocol::char2Rad),
                real(m.number(L::kEnmAim) * protocol::uShort2Angle), integer(m.number(L::kEnmShots)),
                real(velocity.x), real(velocity.y), real(movement.x), real(movement.y),
                real(m.number(L::kEnmThrust) / 255.0)}));
}

// Gives 0 for a peer whose ping has not been stored yet, so callers cannot tell an unknown ping
// from a zero one.
int NetworkMessageDispatcher::getPlayerPingById(const std::string& peerId) const {
    const auto found = pings_.find(peerId);
    return found == pings_.end() ? 0 : found->second;
}

void NetworkMessageDispatcher::updateServerMessageTime() {
    lastMessageTime_ = NetworkManager::getLocalTimeStampInt();
}

// Sets the peer's own time and also the common one, on which getMessageElapsedFor falls back for
// peers not heard from.
void NetworkMessageDispatcher::updatePeerMessageTime(const std::string& peerId) {
    lastMessageTime_ = NetworkManager::getLocalTimeStampInt();
    messageTimes_[peerId] = lastMessageTime_;
}

// A peer without a keep-alive of its own is measured by the latest from anybody: with that at 5000
// and the clock at 8000 the result is 3000. In dispatch just the two ping kinds move these times,
// so a peer that sends positions but no pings still appears silent.
double NetworkMessageDispatcher::getMessageElapsedFor(const std::string& peerId) const {
    const double now = NetworkManager::getLocalTimeStampInt();
    const auto found = messageTimes_.find(peerId);
    return now - (found == messageTimes_.end() ? lastMessageTime_ : found->second);
}

// Applied to the chat lines and the names that peers send. With chatMask 1 vowels of either case
// are blanked, so "Hello" becomes "H_ll_"; with 2 the whole text gives way to a fixed notice;
// other values leave it unchanged.
std::string NetworkMessageDispatcher::filterText(const std::string& line) const {
    if (chatMask == 2) return "___ FULL CHAT FILTER ON ___";
    if (chatMask != 1) return line;
    std::string masked = line;
    for (char& c : masked)
        if (std::string_view("aeiuAEIU").find(c) != std::string_view::npos) c = '_';
    return masked;
}

// Looks up the layout by kind and hands it the values by position, so the order in which a builder
// lists them is part of the protocol. A kind without a layout gives an empty result.
NetworkMessageDispatcher::Bytes NetworkMessageDispatcher::write(
    uint8_t kind, std::initializer_list<FieldValue> values) const {
    const protocol::KindInfo* info = protocol::kindInfo(kind);
    Bytes out;
    if (!info || !info->layout) return out;
    if (!protocol::encodeMessage(*info->layout, kind,
                                 std::span<const FieldValue>(values.begin(), values.size()), out))
        std::printf("A game message of kind %d does not fit its layout and is not sent\n", kind);
    return out;
}

// Packs the local soldier's state for updatePeerLocation on the other devices; without a soldier
// or a body the result is empty. With motion the call also advances the ping counter, so building
// a message without sending it shifts when the next ping goes out.
NetworkMessageDispatcher::Bytes NetworkMessageDispatcher::getLocationData(bool withMotion) {
    SoldierHostController* soldier = hostSoldier;
    if (!soldier || !soldier->getBody()) return {};
    cpBody* body = soldier->getBody();
    const cpVect position = cpBodyGetPosition(body);
    const bool ducked = soldier->isDucked();
    // Ducking and motion are told by the kind and take no field, which is why there are four
    // kinds; the receiver derives both from the kind again.
    const uint8_t kind = withMotion
                             ? (ducked ? protocol::MID_LOCATION_DUCKED_MOTION : protocol::MID_LOCATION_MOTION)
                             : (ducked ? protocol::MID_LOCATION_DUCKED : protocol::MID_LOCATION);
    Weapon* primary = soldier->getPrimaryWeapon();
    Weapon* dual = soldier->getDualWeapon();
    const int aim = protocol::packAimU16(soldier->getFireAngle());
    const int angle = whole(cpBodyGetAngle(body) * protocol::rad2Char);
    const int trigger = primary && primary->isTriggering() ? 1 : 0;
    if (!withMotion)
        return write(
            kind, {FieldValue::of(whole(position.x)), FieldValue::of(whole(position.y)), FieldValue::of(aim),
                   FieldValue::of(angle), FieldValue::of(primary ? shotsOf(primary) : 0),
                   FieldValue::of(dual ? shotsOf(dual) : 0), FieldValue::of(trigger)});
    // The later test wins, so a dead soldier that also has contact is sent as dead.
    int state = protocol::MID_MOTION;
    if (soldier->getContact()) state = protocol::MID_MOTION_CONTACT;
    if (soldier->isDead()) state = protocol::MID_MOTION_DEAD;
    const cpVect velocity = cpBodyGetVelocity(body);
    const cpVect stick = soldier->getJoyPadOffset();
    // The order must match L::locationWithMotion. Stick length and thrust are scaled from 0 to 1
    // up to 255, so 0.5 travels as 127. A vector is used because a ping may be appended, which the
    // initializer list taken by write does not allow.
    std::vector<FieldValue> values = {
        FieldValue::of(whole(position.x)),
        FieldValue::of(whole(position.y)),
        FieldValue::of(aim),
        FieldValue::of(angle),
        FieldValue::of(primary ? shotsOf(primary) : 0),
        FieldValue::of(dual ? shotsOf(dual) : 0),
        FieldValue::of(state),
        FieldValue::of(whole(cpvlength(velocity) * 0.51)),
        FieldValue::of(packedHeading(velocity)),
        FieldValue::of(whole(cpvlength(stick) * 255)),
        FieldValue::of(packedHeading(stick)),
        FieldValue::of(whole(soldier->getThrustFactor() * 255)),
        FieldValue::of(soldier->getHP()),
        FieldValue::of(whole(soldier->getPower())),
        FieldValue::of(trigger),
    };
    // Once reset, ten motion reports go out without a ping and the eleventh carries it: the
    // counter reaches 11, exceeds 10 and starts again at 0.
    if (++velPosCount_ > 10) {
        velPosCount_ = 0;
        values.push_back(FieldValue::of(protocol::packPing(manager_.getAverageServerPing())));
    }
    Bytes out;
    // Returns a fresh empty result on failure, so whatever was already written to out is
    // discarded.
    if (!protocol::encodeMessage(L::locationWithMotion, kind, values, out)) return {};
    return out;
}

// First files this device's average server ping under its own id, so that getPlayerPingById
// answers for the local player as it does for peers. The kind depends on the connection: a server
// ping for a hosted server, otherwise a peer ping, which the receiver times by its sender.
NetworkMessageDispatcher::Bytes NetworkMessageDispatcher::getPingData() {
    if (!manager_.getLocalPeerID().empty())
        setPlayerPingById(manager_.getLocalPeerID(), manager_.getAverageServerPing());
    return write(manager_.isUsingHostedServer() ? protocol::MID_SERVER_PING : protocol::MID_PEER_PING, {});
}

NetworkMessageDispatcher::Bytes NetworkMessageDispatcher::getPlayerEnteredGameData() const {
    return write(protocol::MID_ENTERED_GAME, {});
}

// The four types go out in the order in which updatePeerWeaponChange reads them. Without a local
// soldier four zeros are sent, which the receiver takes as four empty slots.
NetworkMessageDispatcher::Bytes NetworkMessageDispatcher::getWeaponChangeData() const {
    SoldierHostController* soldier = hostSoldier;
    const auto type = [](Weapon* weapon) {
        return FieldValue::of(weapon ? static_cast<int>(weapon->getAmmoType()) : 0);
    };
    if (!soldier)
        return write(protocol::MID_WEAPON_CHANGE,
                     {type(nullptr), type(nullptr), type(nullptr), type(nullptr)});
    return write(protocol::MID_WEAPON_CHANGE,
                 {type(soldier->getPrimaryWeapon()), type(soldier->getSecondaryWeapon()),
                  type(soldier->getSideWeapon()), type(soldier->getDualWeapon())});
}

NetworkMessageDispatcher::Bytes NetworkMessageDispatcher::getWeaponRemoveData(
    const std::string& itemId) const {
    return write(protocol::MID_WEAPON_REMOVE, {FieldValue::of(itemId)});
}

// An item without a body has no place to report and gives an empty result. Receivers accept the
// update from the item's host alone, so sending it for another device's item moves nothing there.
NetworkMessageDispatcher::Bytes NetworkMessageDispatcher::getWeaponUpdateData(Item* item) const {
    cpBody* body = item ? item->getBody() : nullptr;
    if (!body) return {};
    const cpVect at = cpBodyGetPosition(body);
    const std::string id = item->getUUID();
    return write(protocol::MID_WEAPON_UPDATE,
                 {FieldValue::of(whole(at.x)), FieldValue::of(whole(at.y)),
                  FieldValue::of(whole(cpBodyGetAngle(body) * protocol::rad2Char)), FieldValue::of(id)});
}

// The type, ammo and clip exist for weapons, so another kind of item gives an empty result.
NetworkMessageDispatcher::Bytes NetworkMessageDispatcher::getWeaponCreateData(Item* item) const {
    auto* weapon = dynamic_cast<Weapon*>(item);
    if (!weapon) return {};
    // 0 means not grabable, 1 grabable and 2 grabable and spawned by the map. A map item that
    // cannot be grabbed is therefore sent as 0, without its origin.
    const int grab = weapon->getIsGrabable() ? (weapon->getIsMapSpawn() ? 2 : 1) : 0;
    const eng::Point at = weapon->getPosition();
    const std::string id = weapon->getUUID();
    return write(
        protocol::MID_WEAPON_CREATE,
        {FieldValue::of(static_cast<int>(weapon->getAmmoType())), FieldValue::of(weapon->getAmmo()),
         FieldValue::of(weapon->getClip()), FieldValue::of(weapon->isRight() ? 1 : 0), FieldValue::of(grab),
         FieldValue::of(whole(at.x)), FieldValue::of(whole(at.y)), FieldValue::of(id)});
}

// Names just the item: the owner learns who is asking from the sender id of the message.
NetworkMessageDispatcher::Bytes NetworkMessageDispatcher::getWeaponLockQueryData(Item* item) const {
    if (!item) return {};
    const std::string id = item->getUUID();
    return write(protocol::MID_WEAPON_LOCK_QUERY, {FieldValue::of(id)});
}

// Besides building the message this posts the blood effect, so it should be called once per hit.
// The payload is read by position: 0 and 1 are the offset from the victim's body, 2 and 3 the
// shot's direction, 6 the distance, 7 the head shot and 8 the victim. Element 5 is written ahead
// of element 4.
NetworkMessageDispatcher::Bytes NetworkMessageDispatcher::getPeerDamageData(const eng::Array* p) const {
    const std::string victim = textAt(p, 8);
    const cpVect shot = cpv(numberAt(p, 2), numberAt(p, 3));
    // The hit shows here at once; the victim's device shows it on arrival.
    CollisionObject* soldier = nullptr;
    if (hostSoldier && hostSoldier->getPeerID() == victim)
        soldier = hostSoldier;
    else if (SoldierRemoteController* remote = getPeerSoldier(victim))
        soldier = remote;
    if (soldier) {
        const cpVect at = soldier->getBodyPosition();
        post(notification::Blood,
             array({real(at.x + numberAt(p, 0)), real(at.y + numberAt(p, 1)), real(vectorToHeading(shot))}));
    }
    // Held to 0 to 255 so that the value fits one byte: a distance of 400 is sent as 255, whereas
    // its low byte alone would be 144 and read as a nearer hit. Negative distances become 0.
    const int distance = std::min(whole(numberAt(p, 6)), 255);
    return write(protocol::MID_DAMAGE,
                 {FieldValue::of(whole(numberAt(p, 0))), FieldValue::of(whole(numberAt(p, 1))),
                  FieldValue::of(packedHeading(shot)), FieldValue::of(whole(numberAt(p, 5))),
                  FieldValue::of(whole(numberAt(p, 4))), FieldValue::of(std::max(distance, 0)),
                  FieldValue::of(numberAt(p, 7) > 0 ? 1 : 0), FieldValue::of(victim)});
}

// The payload's order is also the wire order, and a received explosion is posted in that order
// again. Numbers lose their fraction, so 12.7 travels as 12.
NetworkMessageDispatcher::Bytes NetworkMessageDispatcher::getExplosionData(const eng::Array* p) const {
    const std::string owner = textAt(p, 7);
    return write(protocol::MID_EXPLOSION_CREATE,
                 {FieldValue::of(whole(numberAt(p, 0))), FieldValue::of(whole(numberAt(p, 1))),
                  FieldValue::of(whole(numberAt(p, 2))), FieldValue::of(whole(numberAt(p, 3))),
                  FieldValue::of(whole(numberAt(p, 4))), FieldValue::of(whole(numberAt(p, 5))),
                  FieldValue::of(whole(numberAt(p, 6))), FieldValue::of(owner)});
}

NetworkMessageDispatcher::Bytes NetworkMessageDispatcher::getExplosionRemoveData(const eng::Array* p) const {
    const std::string owner = textAt(p, 2);
    return write(protocol::MID_EXPLOSION_REMOVE,
                 {FieldValue::of(whole(numberAt(p, 0))), FieldValue::of(whole(numberAt(p, 1))),
                  FieldValue::of(owner)});
}

NetworkMessageDispatcher::Bytes NetworkMessageDispatcher::getGasRemoveData(const eng::Array* p) const {
    return write(protocol::MID_GAS_REMOVE,
                 {FieldValue::of(whole(numberAt(p, 0))), FieldValue::of(whole(numberAt(p, 1)))});
}

// The owner's answer in the lock exchange. The asker's id travels inside, because
// peerWeaponLockReply needs it to see whether the reply is meant for its device.
NetworkMessageDispatcher::Bytes NetworkMessageDispatcher::getWeaponLockReplyData(
    bool allowed, const std::string& itemId, const std::string& requester) const {
    return write(protocol::MID_WEAPON_LOCK_REPLY,
                 {FieldValue::of(allowed ? 1 : 0), FieldValue::of(itemId), FieldValue::of(requester)});
}

// No field is needed: the receiver finds the punching soldier by the sender's id.
NetworkMessageDispatcher::Bytes NetworkMessageDispatcher::getPlayerPunchData() const {
    return write(protocol::MID_PUNCH, {});
}

NetworkMessageDispatcher::Bytes NetworkMessageDispatcher::getPlayerThrowData() const {
    return write(protocol::MID_THROW_DUAL, {});
}

// Picks a death cry, plays it here and sends its number, so the other devices play the same one.
// Without a local soldier the cry is still heard, but the result is empty.
NetworkMessageDispatcher::Bytes NetworkMessageDispatcher::getPlayerDiedData() const {
    SoldierHostController* soldier = hostSoldier;
    const double r = Random::signedUnit();
    // For r between -1 and 1 this gives 24 to 31: 0.5 makes 3.995 and so 27, and 1 makes 7.99 and
    // so 31. A factor of 8 would let r = 1 reach 32.
    const int cry = 24 + static_cast<int>(std::fabs(r) * 7.99);
    if (sndEng) sndEng->playSoundVP(cry, 1, 1);
    if (!soldier) return {};
    return write(
        protocol::MID_PLAYER_DIED,
        {FieldValue::of(soldier->getDamageAmmoType()), FieldValue::of(cry),
         FieldValue::of(soldier->wasLastKillValid() ? 1 : 0), FieldValue::of(soldier->getDamagePeerId())});
}

NetworkMessageDispatcher::Bytes NetworkMessageDispatcher::getPlayerPowerUpData(int itemType, bool on) const {
    return write(protocol::MID_POWERUP, {FieldValue::of(itemType), FieldValue::of(on ? 1 : 0)});
}

NetworkMessageDispatcher::Bytes NetworkMessageDispatcher::getPlayerFlagCaptureData(int team) const {
    return write(protocol::MID_FLAG_CAPTURE, {FieldValue::of(team)});
}

NetworkMessageDispatcher::Bytes NetworkMessageDispatcher::getEnemySpawnData(const std::string& enemyId,
                                                                            int weaponType) const {
    return write(protocol::MID_ENEMY_SPAWN, {FieldValue::of(weaponType), FieldValue::of(enemyId)});
}

NetworkMessageDispatcher::Bytes NetworkMessageDispatcher::getEnemyDestroyData(
    const std::string& enemyId) const {
    return write(protocol::MID_ENEMY_DESTROY, {FieldValue::of(enemyId)});
}

// Velocity and movement go out as a length and a heading each, with the factors
// updatePeerEnemyPosition reverses. Movement is scaled by 255, so a length of 1 is the full value.
// Element 5 is not sent; the shots in element 11 are.
NetworkMessageDispatcher::Bytes NetworkMessageDispatcher::getEnemyPositionData(const eng::Array* p) const {
    // [id, x, y, rotation, aim, fire, vx, vy, move x, move y, thrust, shots]
    const std::string id = textAt(p, 0);
    const cpVect velocity = cpv(numberAt(p, 6), numberAt(p, 7));
    const cpVect movement = cpv(numberAt(p, 8), numberAt(p, 9));
    return write(protocol::MID_ENEMY_POSITION,
                 {FieldValue::of(whole(numberAt(p, 1))), FieldValue::of(whole(numberAt(p, 2))),
                  FieldValue::of(whole(numberAt(p, 3) * protocol::rad2Char)),
                  FieldValue::of(protocol::packAimU16(static_cast<float>(numberAt(p, 4)))),
                  FieldValue::of(whole(numberAt(p, 11))), FieldValue::of(whole(cpvlength(velocity) * 0.51)),
                  FieldValue::of(packedHeading(velocity)), FieldValue::of(whole(cpvlength(movement) * 255)),
                  FieldValue::of(packedHeading(movement)), FieldValue::of(whole(numberAt(p, 10) * 255)),
                  FieldValue::of(id)});
}

// The leading 0 says that the line is a player's; peerIM shows "Server" for a 1 that arrives over
// the server connection.
NetworkMessageDispatcher::Bytes NetworkMessageDispatcher::getIMData(const std::string& line) const {
    return write(protocol::MID_CHAT, {FieldValue::of(0), FieldValue::of(line)});
}

// dispatch has no case for this kind, so a vote goes out from this device and is not acted on when
// received.
NetworkMessageDispatcher::Bytes NetworkMessageDispatcher::getMapVote(int map) const {
    return write(protocol::MID_MAP_VOTE, {FieldValue::of(map)});
}

// The sending side of updatePeerSetup. The optional tail is written in full, so receivers get the
// OS type, the constant 1 and the player id along with the rest.
NetworkMessageDispatcher::Bytes NetworkMessageDispatcher::getPlayerSetupData(
    const std::string& name, int skin, int team, int rank, int skill, const std::string& playerId) const {
    // One byte per part of the local avatar value; the text's length is the count.
    const std::vector<uint8_t> setup =
        CustomAvatarProperties::toSetupBytes(AvatarRenderer::getCustomAvatarProperties());
    // The first byte is the count of parts and is left out, because the text field brings its own
    // length. toSetupBytes must return at least that byte, or begin() + 1 would lie past the end.
    const std::string parts(setup.begin() + 1, setup.end());
    return write(
        protocol::MID_PLAYER_SETUP,
        {FieldValue::of(skin), FieldValue::of(team), FieldValue::of(rank), FieldValue::of(skill),
         FieldValue::of(name), FieldValue::of(hostMapName), FieldValue::of(parts),
         FieldValue::of(ApplicationInterface::getOSType()), FieldValue::of(1), FieldValue::of(playerId)});
}

// Just the first character of the status travels: "ready" is sent as 'r' and an empty status as 0.
NetworkMessageDispatcher::Bytes NetworkMessageDispatcher::getLobbyStatusData(const std::string& status,
                                                                             int team) const {
    const int ping = protocol::packPing(manager_.getAverageServerPing());
    return write(protocol::MID_LOBBY_STATUS,
                 {FieldValue::of(team), FieldValue::of(status.empty() ? 0 : status[0]),
                  FieldValue::of(hostMapName), FieldValue::of(ping)});
}

NetworkMessageDispatcher::Bytes NetworkMessageDispatcher::getPlayerSetupDataRequest() const {
    return write(protocol::MID_SETUP_REQUEST, {});
}

NetworkMessageDispatcher::Bytes NetworkMessageDispatcher::getPlayerSpawnDataRequest(cpVect point) const {
    // The request's layout is the client's form; the table reads the server's reply.
    Bytes out;
    const FieldValue values[] = {FieldValue::of(whole(point.x)), FieldValue::of(whole(point.y))};
    protocol::encodeMessage(L::spawnRequest, protocol::MID_SPAWN_REQUEST, values, out);
    return out;
}

NetworkMessageDispatcher::Bytes NetworkMessageDispatcher::getPlayerFriendRequestData() const {
    return write(protocol::MID_FRIEND_REQUEST, {});
}

NetworkMessageDispatcher::Bytes NetworkMessageDispatcher::getPlayerFriendRequestResponseData(
    int answer) const {
    return write(protocol::MID_FRIEND_RESPONSE, {FieldValue::of(answer)});
}

// The form for the game server, ending in the password as base64 text. It shares its kind number
// with the local form below but has another layout, so the builder must be chosen by who receives
// the message.
NetworkMessageDispatcher::Bytes NetworkMessageDispatcher::getCustomRoomSetupData(
    int map, int players, int time, bool isPrivate, const std::string& password) const {
    Bytes out;
    const std::string encoded = ApplicationInterface::base64StringEncode(password);
    const FieldValue values[] = {FieldValue::of(map), FieldValue::of(players),
                                 FieldValue::of(isPrivate ? 1 : 0), FieldValue::of(time),
                                 FieldValue::of(encoded)};
    protocol::encodeMessage(L::customRoomSetupServerForm, protocol::MID_CUSTOM_ROOM_SETUP, values, out);
    return out;
}

// Uses the table's layout, so another device can decode it and post it as SetCustomGameData. The
// two fields that have no parameter here are sent as 0.
NetworkMessageDispatcher::Bytes NetworkMessageDispatcher::getLocalCustomRoomSetupData(int map, int players,
                                                                                      int time,
                                                                                      int type) const {
    return write(protocol::MID_CUSTOM_ROOM_SETUP,
                 {FieldValue::of(map), FieldValue::of(players), FieldValue::of(0), FieldValue::of(time),
                  FieldValue::of(0), FieldValue::of(type)});
}

// The server counts peers by number, so the id's text is turned back: "42" gives 42. A text that
// does not start with a number gives 0.
NetworkMessageDispatcher::Bytes NetworkMessageDispatcher::getCustomRoomKickData(const std::string& peerId,
                                                                                int reason) const {
    return write(protocol::MID_ROOM_KICK,
                 {FieldValue::of(reason), FieldValue::of(std::atoi(peerId.c_str()))});
}

NetworkMessageDispatcher::Bytes NetworkMessageDispatcher::getRoomCreateData(
    const std::string& email, const std::string& roomName, const std::string& password) const {
    const std::string a = ApplicationInterface::base64StringEncode(email);
    const std::string b = ApplicationInterface::base64StringEncode(roomName);
    const std::string d = ApplicationInterface::base64StringEncode(password);
    return write(protocol::MID_ROOM_CREATE, {FieldValue::of(a), FieldValue::of(b), FieldValue::of(d)});
}

// The room key is sent as it is, while the password becomes base64, which turns arbitrary
// characters into plain ASCII.
NetworkMessageDispatcher::Bytes NetworkMessageDispatcher::getRoomJoinData(const std::string& roomKey,
                                                                          const std::string& password) const {
    const std::string encoded = ApplicationInterface::base64StringEncode(password);
    return write(protocol::MID_ROOM_JOIN, {FieldValue::of(roomKey), FieldValue::of(encoded)});
}

// Just packs the three texts it is given. When they may go out is the manager's decision: to the
// hosted server, once for each of its requests.
NetworkMessageDispatcher::Bytes NetworkMessageDispatcher::getAuthenticationData(
    const std::string& email, const std::string& token, const std::string& cluster) const {
    return write(protocol::MID_AUTH, {FieldValue::of(email), FieldValue::of(token), FieldValue::of(cluster)});
}
