// The dispatcher against the match's world: loose items moved and locked by
// their world ids, hits that other devices saw on drones, a peer's weapons
// and its avatar on its remote soldier.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Array.h"
#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "engine/NotificationCenter.h"
#include "engine/Number.h"
#include "engine/Sprite.h"
#include "engine/String.h"
#include "modes/HawkDrone.h"
#include "network/NetworkManager.h"
#include "network/protocol/GameMessageId.h"
#include "network/protocol/WorldItemReaders.h"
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
#include "world/DroneGlobals.h"
#include "world/WorldGlobals.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Every posting of the names, with its payload kept.
class Posts {
  public:
    explicit Posts(std::initializer_list<const char*> names) {
        for (const char* name : names)
            eng::NotificationCenter::sharedNotificationCenter()->addObserver(
                this, name, [this, name](eng::Ref* o) {
                    seen.push_back({name, eng::RefPtr<eng::Ref>(o)});
                });
    }
    ~Posts() { eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this); }
    struct Post {
        std::string name;
        eng::RefPtr<eng::Ref> payload;
    };
    std::vector<Post> seen;
};

std::string textOf(const eng::Array* a, size_t i) {
    auto* s = a && i < a->count() ? a->objectAt<eng::String>(i) : nullptr;
    return s ? s->getCString() : std::string("<none>");
}

double numberOf(const eng::Array* a, size_t i) {
    const eng::Ref* o = a && i < a->count() ? a->objectAt<eng::Ref>(i) : nullptr;
    if (auto* f = dynamic_cast<const eng::Float*>(o)) return f->getValue();
    if (auto* n = dynamic_cast<const eng::Integer*>(o)) return n->getValue();
    return -1e9;
}

Bytes withText(Bytes head, const std::string& text) {
    head.insert(head.end(), text.begin(), text.end());
    return head;
}

class WorldMessagesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        registry = eng::Dictionary::create();
        eng::RefCounting::retain(registry);
        weapons = registry;
        soldiers = eng::Dictionary::create();
        eng::RefCounting::retain(soldiers);
        peerSoldiers = soldiers;
        local = SoldierHostController::create();
        eng::RefCounting::retain(local);
        local->setPeerID("1");
        hostSoldier = local;
        manager.setInGame(true);
    }
    void TearDown() override {
        // A held weapon and its holder keep each other.
        for (size_t i = 0; i < soldiers->count(); ++i)
            if (auto* soldier = dynamic_cast<SoldierController*>(soldiers->objectAtIndex(i)))
                soldier->removeAllWeapons();
        hostSoldier = nullptr;
        eng::RefCounting::release(local);
        peerSoldiers = nullptr;
        eng::RefCounting::release(soldiers);
        weapons = nullptr;
        eng::RefCounting::release(registry);
        eng::AutoreleasePool::sharedPool()->clear();
    }
    // A loose gun of the world, dropped by `host`, its body at (100, 50).
    Weapon* looseGun(const std::string& id, const std::string& host) {
        Weapon* gun = WeaponFactory::sharedWeaponFactory()->createWeaponFromAmmoType(ItemType::Ak47);
        gun->initBody();
        gun->setUUID(id);
        gun->setHostID(host);
        cpBodySetPosition(gun->getBody(), cpv(100, 50));
        registry->setObject(gun, id);
        return gun;
    }
    void apply(const std::string& sender, Bytes bytes) {
        manager.queueGameMessage({sender, std::move(bytes)});
        manager.updateNetworkObjects(0);
    }
    SoldierRemoteController* addSoldier(const std::string& id) {
        SoldierRemoteController* soldier = SoldierRemoteController::create();
        soldier->setPeerID(id);
        soldier->setSoldierView(SoldierView::create());
        soldiers->setObject(soldier, id);
        return soldier;
    }

    NetworkManager manager;
    eng::Dictionary* registry = nullptr;
    eng::Dictionary* soldiers = nullptr;
    SoldierHostController* local = nullptr;
};

}  // namespace

TEST(WorldItemReadersTest, ReadTheItemOrNothing) {
    const Bytes good = withText({protocol::MID_WEAPON_UPDATE, 0x2c, 0x01, 0xf6, 0xff, 64}, "3:7");
    const auto update = protocol::readWeaponUpdate(good);
    ASSERT_TRUE(update);
    EXPECT_EQ(update->x, 300);
    EXPECT_EQ(update->y, -10);
    EXPECT_NEAR(update->angle, 64 * 0.024639919, 1e-5);
    EXPECT_EQ(update->itemId, "3:7");
    const Bytes refused[] = {
        {},
        {protocol::MID_WEAPON_UPDATE, 0x2c, 0x01, 0xf6},
        {protocol::MID_WEAPON_UPDATE, 0x2c, 0x01, 0xf6, 0xff, 64},  // no id
        withText({protocol::MID_WEAPON_LOCK_QUERY, 0x2c, 0x01, 0xf6, 0xff, 64}, "3:7"),
    };
    for (const Bytes& bytes : refused) EXPECT_FALSE(protocol::readWeaponUpdate(bytes));
    const Bytes query = withText({protocol::MID_WEAPON_LOCK_QUERY}, "1:2");
    EXPECT_EQ(protocol::readWeaponLockQuery(query).value_or(""), "1:2");
    EXPECT_FALSE(protocol::readWeaponLockQuery(Bytes{protocol::MID_WEAPON_LOCK_QUERY}));
    EXPECT_FALSE(protocol::readWeaponLockQuery(withText({protocol::MID_WEAPON_REMOVE}, "1:2")));
}

TEST_F(WorldMessagesTest, AWeaponUpdateMovesTheItemItsDropperNamed) {
    Posts posts{"PeerWeaponUpdated"};
    Weapon* gun = looseGun("3:7", "3");
    gun->setUpdateElapsed(4);
    apply("3", withText({protocol::MID_WEAPON_UPDATE, 0x2c, 0x01, 0xf6, 0xff, 64}, "3:7"));
    EXPECT_EQ(cpBodyGetPosition(gun->getBody()).x, 300);
    EXPECT_EQ(cpBodyGetPosition(gun->getBody()).y, -10);
    EXPECT_NEAR(cpBodyGetAngle(gun->getBody()), 64 * 0.024639919, 1e-5);
    EXPECT_EQ(gun->getUpdateElapsed(), 0);
    ASSERT_EQ(posts.seen.size(), 1u);
    EXPECT_EQ(posts.seen[0].payload.get(), gun);

    // Nothing moves for: an unknown id, no id, a short message, the item of another device, outside a match.
    const struct {
        const char* name;
        std::string sender;
        Bytes bytes;
        bool inGame;
    } unchanged[] = {
        {"unknown id", "3", withText({protocol::MID_WEAPON_UPDATE, 1, 0, 1, 0, 0}, "3:8"), true},
        {"no id", "3", {protocol::MID_WEAPON_UPDATE, 1, 0, 1, 0, 0}, true},
        {"truncated", "3", {protocol::MID_WEAPON_UPDATE, 1, 0, 1}, true},
        {"another device's item", "4", withText({protocol::MID_WEAPON_UPDATE, 1, 0, 1, 0, 0}, "3:7"), true},
        {"lobby", "3", withText({protocol::MID_WEAPON_UPDATE, 1, 0, 1, 0, 0}, "3:7"), false},
    };
    for (const auto& c : unchanged) {
        SCOPED_TRACE(c.name);
        manager.setInGame(c.inGame);
        gun->setUpdateElapsed(2);
        apply(c.sender, c.bytes);
        EXPECT_EQ(cpBodyGetPosition(gun->getBody()).x, 300);
        EXPECT_EQ(gun->getUpdateElapsed(), 2);
        EXPECT_EQ(posts.seen.size(), 1u);
    }
}

TEST_F(WorldMessagesTest, OnlyTheOwnerAnswersALockQueryAndLocksOnce) {
    Posts posts{"WeaponLockAllow", "WeaponLockDeny"};
    Weapon* mine = looseGun("1:4", "1");
    Weapon* theirs = looseGun("5:2", "5");
    apply("3", withText({protocol::MID_WEAPON_LOCK_QUERY}, "1:4"));
    EXPECT_TRUE(mine->isLocked());
    ASSERT_EQ(posts.seen.size(), 1u);
    EXPECT_EQ(posts.seen[0].name, "WeaponLockAllow");
    auto* answer = dynamic_cast<eng::Array*>(posts.seen[0].payload.get());
    EXPECT_EQ(textOf(answer, 0), "1:4");
    EXPECT_EQ(textOf(answer, 1), "3");

    // Locked already: the next asker is denied.
    apply("6", withText({protocol::MID_WEAPON_LOCK_QUERY}, "1:4"));
    ASSERT_EQ(posts.seen.size(), 2u);
    EXPECT_EQ(posts.seen[1].name, "WeaponLockDeny");
    EXPECT_EQ(textOf(dynamic_cast<eng::Array*>(posts.seen[1].payload.get()), 1), "6");

    // A third device's item, an unknown id, no id: no answer, no lock.
    apply("3", withText({protocol::MID_WEAPON_LOCK_QUERY}, "5:2"));
    apply("3", withText({protocol::MID_WEAPON_LOCK_QUERY}, "9:9"));
    apply("3", {protocol::MID_WEAPON_LOCK_QUERY});
    EXPECT_FALSE(theirs->isLocked());
    EXPECT_EQ(posts.seen.size(), 2u);
}

TEST_F(WorldMessagesTest, AHitOnADroneDamagesItAndShowsAWhiteSpark) {
    Posts posts{"Spark", "Blood"};
    eng::Dictionary* drones = eng::Dictionary::create();
    eng::RefCounting::retain(drones);
    HawkDrone* hawk = HawkDrone::create();
    ASSERT_NE(hawk, nullptr);
    hawk->setHP(100);
    drones->setObject(hawk, "enemy5");
    const cpVect at = hawk->getBodyPosition();
    // Ammo type 12 is no gun: the damage byte counts. Offsets -10 and -5, heading 0.
    const Bytes hit = withText({protocol::MID_DAMAGE, 0xf6, 0xfb, 0, 30, 12, 10, 0}, "enemy5");

    apply("3", hit);  // before the drones' table exists
    EXPECT_EQ(hawk->getHP(), 100);
    EXPECT_TRUE(posts.seen.empty());

    allEnemies = drones;
    apply("3", hit);
    allEnemies = nullptr;
    EXPECT_EQ(hawk->getHP(), 70);
    EXPECT_EQ(hawk->getDamagePeerId(), "3");
    ASSERT_EQ(posts.seen.size(), 1u);
    EXPECT_EQ(posts.seen[0].name, "Spark");
    auto* spark = dynamic_cast<eng::Array*>(posts.seen[0].payload.get());
    ASSERT_NE(spark, nullptr);
    ASSERT_EQ(spark->count(), 8u);
    EXPECT_NEAR(numberOf(spark, 0), 1, 1e-6);
    EXPECT_NEAR(numberOf(spark, 1), 0, 1e-6);
    EXPECT_NEAR(numberOf(spark, 2), at.x - 10, 1e-3);
    EXPECT_NEAR(numberOf(spark, 3), at.y - 5, 1e-3);
    for (size_t i = 4; i < 7; ++i) EXPECT_EQ(numberOf(spark, i), 255);
    EXPECT_EQ(numberOf(spark, 7), 1);
    eng::RefCounting::release(drones);
}

TEST_F(WorldMessagesTest, AWeaponChangeKeepsTheSameItemAndEmptiesTheRest) {
    SoldierRemoteController* soldier = addSoldier("3");
    Weapon* rifle = WeaponFactory::sharedWeaponFactory()->createWeaponFromAmmoType(ItemType(7));
    soldier->addPrimaryWeapon(rifle);
    soldier->addDualWeapon(WeaponFactory::sharedWeaponFactory()->createWeaponFromAmmoType(ItemType(3)));
    apply("3", {protocol::MID_WEAPON_CHANGE, 7, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(soldier->getPrimaryWeapon(), rifle);
    EXPECT_EQ(soldier->getDualWeapon(), nullptr);
    EXPECT_EQ(soldier->getSecondaryWeapon(), nullptr);
    // A kind that names no item leaves its slot empty.
    apply("3", {protocol::MID_WEAPON_CHANGE, 7, 0, 0xe7, 0x03, 0, 0, 3, 0});
    EXPECT_EQ(soldier->getSecondaryWeapon(), nullptr);
    ASSERT_NE(soldier->getDualWeapon(), nullptr);
    EXPECT_EQ(static_cast<int>(soldier->getDualWeapon()->getAmmoType()), 3);
}

TEST_F(WorldMessagesTest, ASetupDuringTheMatchDressesThePeersSoldier) {
    Posts posts{"PlayerSetup"};
    SoldierRemoteController* soldier = addSoldier("3");
    SoldierView* view = soldier->getSoldierView();
    // A custom avatar (skin 0) of 21 parts, two of them out of their ranges.
    std::vector<uint8_t> parts(CustomAvatarProperties::kElementCount, 1);
    parts[0] = 0;
    parts[CustomAvatarProperties::kHat] = 200;
    parts[CustomAvatarProperties::kBodyType] = 0x7f;
    Bytes setup = withText({protocol::MID_PLAYER_SETUP, 0, 2, 3, 4, 3}, "Ann");
    setup.push_back(0);
    setup.push_back(static_cast<uint8_t>(parts.size()));
    setup.insert(setup.end(), parts.begin(), parts.end());
    apply("3", setup);
    EXPECT_EQ(view->getPlayerName(), "Ann");
    const eng::Sprite* head = view->getHeadSprite();
    ASSERT_NE(head, nullptr);
    ASSERT_NE(head->getTexture(), nullptr);
    // The value as received draws as the same value with those parts at their defaults.
    ASSERT_EQ(posts.seen.size(), 1u);
    auto* entry = dynamic_cast<eng::Array*>(posts.seen[0].payload.get());
    ASSERT_NE(entry, nullptr);
    const eng::Array* value = entry->objectAt<eng::Array>(7);
    ASSERT_NE(value, nullptr);
    ASSERT_EQ(value->count(), parts.size());
    std::vector<std::string> texts = CustomAvatarProperties::texts(value);
    const auto layers = AvatarRenderer::sharedAvatarRenderer()->layersFor(AvatarRenderer::Part::Torso, value);
    texts[CustomAvatarProperties::kHat] = "0";
    texts[CustomAvatarProperties::kBodyType] = "0";
    const auto defaults = AvatarRenderer::sharedAvatarRenderer()->layersFor(
        AvatarRenderer::Part::Torso, CustomAvatarProperties::create(texts));
    ASSERT_EQ(layers.size(), defaults.size());
    for (size_t i = 0; i < layers.size(); ++i) EXPECT_EQ(layers[i].frame, defaults[i].frame);

    // A preset skin with no parts at all, and a skin index past the presets: still dressed, no crash.
    for (uint8_t skin : {uint8_t{4}, uint8_t{250}}) {
        Bytes preset = withText({protocol::MID_PLAYER_SETUP, skin, 0, 0, 0, 3}, "Bob");
        preset.push_back(0);
        preset.push_back(0);
        apply("3", preset);
        EXPECT_EQ(view->getPlayerName(), "Bob");
        ASSERT_NE(view->getHeadSprite(), nullptr);
        EXPECT_NE(view->getHeadSprite()->getTexture(), nullptr);
    }
}
