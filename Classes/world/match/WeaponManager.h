#pragma once
// The loose items of one match: every weapon, grenade, launched round, flag
// and power-up that lies in or flies through the world. Gives the items
// registered here their world ids and announces them, sends the motion of the
// items this device simulates and smooths the motion of the others', spawns
// the map's weapons (on the leader only), ages items out of the world, and
// offers the local soldier what he walks over.
//
// The registry is the global `weapons`. Bodies enter and leave the space only
// while it is unlocked (the physics manager's post-step door). An item removed
// while its table is walked (or during the world step, which holds the
// tables) leaves the table at once and is let go when the walk or the step is
// over, so the walks go over the tables themselves.
#include <chipmunk/chipmunk.h>

#include <string>
#include <vector>

#include "engine/Dictionary.h"
#include "engine/Ref.h"
#include "world/SweptList.h"
#include "world/match/FlagCapture.h"

class Item;
class Weapon;

class WeaponManager {
  public:
    static constexpr float kPickupDistance = 35;
    static constexpr double kPickupSpeedLimit = 200;
    static constexpr float kDefaultSpawnPeriod = 60;
    static constexpr float kFirstSpawnTime = 10;
    static constexpr int kCrowdLimit = 50;
    static constexpr float kCrowdAgeing = 10;
    static constexpr float kLockTime = 5;
    static constexpr float kSmoothingTimeout = 5;
    static constexpr int kRestTicks = 10;
    static constexpr float kBroadcastLimit = 8;
    static constexpr double kFallOutY = -500;

    // Creates the registry and copies the map's weapon spawn points.
    WeaponManager();
    virtual ~WeaponManager();
    WeaponManager(const WeaponManager&) = delete;
    WeaponManager& operator=(const WeaponManager&) = delete;

    virtual void updateStep(float dt);
    // Holds the removals from the tables until the world step is over.
    void holdRemovals(std::vector<RemovalMarks::Hold>& holds);
    // Motion broadcast of the items, on every location send.
    virtual void updateWeaponsStep(float dt);
    virtual void removeAllWeaponsFromSpace();
    // The match's teardown: no notification reaches the manager any more.
    void stopObserving();
    virtual void removeAllWeaponsForPeer(const std::string& peerId);
    // Every registered weapon expires over the next frames.
    virtual void removeAllWeapons();

    // Registers an item made on this device.
    void addItem(Item* item, bool = false);
    void removeItem(Item* item);
    void addItemToWorld(Item* item, bool withBody);
    void removeItemFromWorld(Item* item);
    // Moves spare rounds from the loose weapon into the held one; true when
    // the loose weapon was used up and removed.
    bool transferAmmo(Weapon* loose, Weapon* held);
    void weaponProximity(Weapon* loose);
    Weapon* getWeaponForSpawnPoint(eng::Dictionary* spawnPoint);
    // A random weapon of the all-weapons list, never a launcher's munition.
    Weapon* getRandomWeapon();
    void setSpawnPeriod(eng::Dictionary* spawnPoint, float defaultPeriod);
    // Takes a private copy of a weapon spawn object of the map.
    void addSpawnPoint(const eng::Dictionary* record);
    void setAllWeaponsUUIDWithHostPeerID(const std::string& peerId);
    eng::Dictionary* getWeapons() const;

    void itemCreate(eng::Ref* object);
    void itemRemove(eng::Ref* object);
    void peerWeaponCreated(eng::Ref* object);
    void peerWeaponRemoved(eng::Ref* object);
    void peerWeaponUpdated(eng::Ref* object);
    // "YES" (any text) takes the offered weapon into the second hand.
    void onPickUpWeapon(eng::Ref* object);
    void onPickUpWeaponAllowed(eng::Ref* object);
    void onPickUpWeaponDenied(eng::Ref* object);

    Weapon* getPickupCandidate() const { return pickupCandidate_; }
    eng::Dictionary* getBroadcastItems() const { return broadcastItems_.view(); }
    eng::Dictionary* getSmoothedItems() const { return smoothedItems_.view(); }
    const std::vector<eng::RefPtr<eng::Dictionary>>& getSpawnPoints() const { return spawnPoints_; }
    float getSpawnElapsed() const { return spawnElapsed_; }
    int getItemCounter() const { return itemCounter_; }
    const FlagCapture& getFlagCapture() const { return flags_; }

    bool spawningEnabled = true;
    bool expiryEnabled = true;

  private:
    void spawnStep(float dt);
    void upkeepStep(float dt);
    void smoothingStep(float dt);
    void endOffer();
    Weapon* registered(const std::string& worldId) const;

    SweptTable<Item> registry_;
    SweptTable<Item> broadcastItems_;
    SweptTable<Item> smoothedItems_;
    Weapon* pickupCandidate_ = nullptr;  // not retained
    int upkeepIndex_ = 0;
    int spawnIndex_ = 0;
    int itemCounter_ = 0;
    bool uuidsRekeyed_ = false;
    float spawnElapsed_ = 0;
    std::vector<eng::RefPtr<eng::Dictionary>> spawnPoints_;
    FlagCapture flags_;
};
