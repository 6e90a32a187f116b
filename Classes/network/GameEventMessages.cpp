/*
 * Subscribes handlers to the game's notifications in listen. A sending handler pulls its arguments
 * out of the loosely typed payload, has the dispatcher build the bytes and passes them to send.
 * The session and custom-host handlers send nothing and only update state held here or in the
 * manager. The payload helpers turn a wrong type or a missing slot into an empty text, 0 or null,
 * so they can be chained without checks in between.
 */
#include "network/GameEventMessages.h"

#include "engine/Array.h"
#include "engine/NotificationCenter.h"
#include "engine/Number.h"
#include "engine/String.h"
#include "network/NetworkManager.h"
#include "network/NetworkMessageDispatcher.h"
#include "shell/NotificationNames.h"
#include "weapons/Item.h"

namespace {

std::string textOf(eng::Ref* object) {
    auto* s = dynamic_cast<eng::String*>(object);
    return s ? s->getCString() : std::string();
}

int integerOf(eng::Ref* object) {
    if (auto* i = dynamic_cast<eng::Integer*>(object)) return i->getValue();
    if (auto* f = dynamic_cast<eng::Float*>(object)) return static_cast<int>(f->getValue());
    return 0;
}

// Null, an object that is no array and an index past the end all give null, which textOf and
// integerOf accept in turn.
eng::Ref* itemAt(eng::Ref* object, size_t index) {
    auto* a = dynamic_cast<eng::Array*>(object);
    return a && index < a->count() ? a->objectAt<eng::Ref>(index) : nullptr;
}

}  // namespace

GameEventMessages::GameEventMessages(NetworkManager& manager) : manager_(manager) {}

GameEventMessages::~GameEventMessages() {
    // The handlers capture this, so they have to be unregistered before the object goes.
    eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
}

void GameEventMessages::stopListening() {
    eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
    // The next getAvailableSessions call makes a new, empty dictionary, so a pointer fetched
    // earlier should not be kept across this call.
    sessions_ = nullptr;
}

eng::Dictionary* GameEventMessages::getAvailableSessions() {
    // Made on first use: the manager may exist before the engine runs.
    if (!sessions_) sessions_ = eng::RefPtr<eng::Dictionary>(eng::Dictionary::create());
    return sessions_.get();
}

void GameEventMessages::send(const std::vector<uint8_t>& bytes, bool reliable) const {
    // An empty vector sends nothing, so a message builder can decline an event by returning no
    // bytes.
    if (!bytes.empty()) manager_.sendDataMessageToAll(bytes.data(), static_cast<int>(bytes.size()), reliable);
}

void GameEventMessages::listen() {
    eng::NotificationCenter* center = eng::NotificationCenter::sharedNotificationCenter();
    // Without this, a second listen call would register each handler twice and send each message
    // twice.
    center->removeAllObservers(this);
    // The handlers keep a reference to the dispatcher itself, so it has to live as long as they
    // are registered.
    NetworkMessageDispatcher& d = *manager_.getDispatcher();
    const auto on = [this, center](const char* name, eng::NotificationCenter::Handler handler) {
        center->addObserver(this, name, std::move(handler));
    };
    on("WeaponRemoved", [this, &d](eng::Ref* o) { send(d.getWeaponRemoveData(textOf(o)), true); });
    on("WeaponCreated",
       [this, &d](eng::Ref* o) { send(d.getWeaponCreateData(dynamic_cast<Item*>(o)), true); });
    on("WeaponChange", [this, &d](eng::Ref*) { send(d.getWeaponChangeData(), true); });
    // Built by the same call as ReliableWeaponUpdate below; only the delivery differs, so a sender
    // picks the reliable name for an update that must not be lost.
    on("WeaponUpdate",
       [this, &d](eng::Ref* o) { send(d.getWeaponUpdateData(dynamic_cast<Item*>(o)), false); });
    on("ReliableWeaponUpdate",
       [this, &d](eng::Ref* o) { send(d.getWeaponUpdateData(dynamic_cast<Item*>(o)), true); });
    on("PlayerDamaged",
       [this, &d](eng::Ref* o) { send(d.getPeerDamageData(dynamic_cast<eng::Array*>(o)), true); });
    on("WeaponLockQuery",
       [this, &d](eng::Ref* o) { send(d.getWeaponLockQueryData(dynamic_cast<Item*>(o)), true); });
    on("WeaponLockAllow", [this, &d](eng::Ref* o) {
        send(d.getWeaponLockReplyData(true, textOf(itemAt(o, 0)), textOf(itemAt(o, 1))), true);
    });
    on("WeaponLockDeny", [this, &d](eng::Ref* o) {
        send(d.getWeaponLockReplyData(false, textOf(itemAt(o, 0)), textOf(itemAt(o, 1))), true);
    });
    on("ExplosiveCreate",
       [this, &d](eng::Ref* o) { send(d.getExplosionData(dynamic_cast<eng::Array*>(o)), true); });
    on("ExplosiveRemove",
       [this, &d](eng::Ref* o) { send(d.getExplosionRemoveData(dynamic_cast<eng::Array*>(o)), true); });
    on("PlayerPunch", [this, &d](eng::Ref*) { send(d.getPlayerPunchData(), true); });
    on("PlayerPowerUpOn",
       [this, &d](eng::Ref* o) { send(d.getPlayerPowerUpData(integerOf(o), true), true); });
    on("PlayerPowerUpOff",
       [this, &d](eng::Ref* o) { send(d.getPlayerPowerUpData(integerOf(o), false), true); });
    on("PlayerDead", [this, &d](eng::Ref*) { send(d.getPlayerDiedData(), true); });
    // Only slot 1 of the payload goes into the message.
    on("LocalFlagCaptured",
       [this, &d](eng::Ref* o) { send(d.getPlayerFlagCaptureData(integerOf(itemAt(o, 1))), true); });
    on("LocalGasRemove",
       [this, &d](eng::Ref* o) { send(d.getGasRemoveData(dynamic_cast<eng::Array*>(o)), true); });
    on("ThrowDual", [this, &d](eng::Ref*) { send(d.getPlayerThrowData(), true); });
    on(notification::SendInstantMessage, [this, &d](eng::Ref* o) { send(d.getIMData(textOf(o)), true); });
    on("SpawnEnemy", [this, &d](eng::Ref* o) {
        send(d.getEnemySpawnData(textOf(itemAt(o, 0)), integerOf(itemAt(o, 1))), true);
    });
    // Sent without the reliable flag, like WeaponUpdate, so a position may be lost on the way.
    on("SendEnemyPosition",
       [this, &d](eng::Ref* o) { send(d.getEnemyPositionData(dynamic_cast<eng::Array*>(o)), false); });
    on("SendEnemyDestroy", [this, &d](eng::Ref* o) { send(d.getEnemyDestroyData(textOf(o)), true); });
    on(notification::SendMapVote, [this, &d](eng::Ref* o) { send(d.getMapVote(integerOf(o)), true); });
    on("REMOVE_ALL_LOCAL_SESSIONS", [this](eng::Ref*) { getAvailableSessions()->removeAllObjects(); });
    on("ADD_LOCAL_SESSION", [this](eng::Ref* o) {
        // The payload is the key, then the name; a missing or non-text key comes out empty and the
        // event is ignored.
        const std::string key = textOf(itemAt(o, 0));
        // A listed session keeps its first name.
        if (!key.empty() && !getAvailableSessions()->objectForKey(key))
            getAvailableSessions()->setObject(eng::String::create(textOf(itemAt(o, 1))), key);
    });
    // Here the payload is the bare key text, not an array as in ADD_LOCAL_SESSION.
    on("REMOVE_LOCAL_SESSION",
       [this](eng::Ref* o) { getAvailableSessions()->removeObjectForKey(textOf(o)); });
    on("SetCustomGameHost", [this](eng::Ref* o) {
        // The payload is the host's peer id, then the room key. The id is kept here for
        // getCustomHostId and also given to the manager.
        customHostId_ = textOf(itemAt(o, 0));
        manager_.setCustomHostID(customHostId_);
        manager_.setCustomRoomKey(textOf(itemAt(o, 1)));
    });
}
