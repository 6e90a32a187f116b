// The weapon slots every kind of soldier shares: one table of slot rules
// (pick-up into empty and full hands, the off hand, the grenade slot,
// dropping and switching) run for the local, the code-driven and the remote
// soldier, with each kind's own way of letting go of a weapon.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "SoldierWorld.h"
#include "engine/AutoreleasePool.h"
#include "engine/NotificationCenter.h"
#include "soldier/SoldierAIController.h"
#include "soldier/SoldierArsenal.h"
#include "soldier/SoldierRemoteController.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponFactory.h"

namespace {

using soldiertest::SoldierWorld;
using Slot = SoldierArsenal::Slot;

enum class Kind { Local, CodeDriven, Remote };

enum class Op {
    PickUp,        // the kind's pick-up entry
    PickUpAsDual,  // the same, offered for the off hand
    AddPrimary,
    AddSecondary,
    AddDual,
    AddSide,
    RemovePrimary,
    RemoveDual,
    RemoveSide,
    Switch
};

struct Step {
    Op op;
    char weapon = 0;
};

// Slots as four letters (primary, secondary, dual, side; '-' for empty), and
// the weapons that went into the world in the order they went.
struct Outcome {
    // "dcu-" reads as d in the hand, c carried, u in the off hand and no grenade.
    const char* slots;
    const char* intoWorld;
};

struct Case {
    const char* name;
    // Run first to fill the slots; what these steps drop is not checked, only what act drops.
    std::vector<Step> given;
    Step act;
    Outcome local;
    Outcome codeDriven;
    // Remote soldiers pick nothing up: rows with a pick-up leave it null.
    const char* remoteSlots;
};

// a, b, c: rifles; d, u: guns that pair; m: the machete, which pairs only
// from the aiming hand; g: a grenade.
const std::vector<Case> kCases = {
    {"the first weapon goes to the empty hand", {}, {Op::PickUp, 'a'}, {"a---", ""}, {"a---", ""}, nullptr},
    {"a second weapon goes to the hand, the first is carried",
     {{Op::PickUp, 'a'}},
     {Op::PickUp, 'b'},
     {"ba--", ""},
     {"ba--", ""},
     nullptr},
    {"a third weapon drops the hand's into the world",
     {{Op::PickUp, 'a'}, {Op::PickUp, 'b'}},
     {Op::PickUp, 'c'},
     {"ca--", "b"},
     {"ca--", "b"},
     nullptr},
    {"a pair beside a pairing gun in the hand goes to the off hand",
     {{Op::PickUp, 'd'}},
     {Op::PickUpAsDual, 'u'},
     {"d-u-", ""},
     {"d-u-", ""},
     nullptr},
    {"a pair beside a carried pairing gun switches it into the hand first",
     {{Op::PickUp, 'd'}, {Op::PickUp, 'c'}},
     {Op::PickUpAsDual, 'u'},
     {"dcu-", ""},
     {"dcu-", ""},
     nullptr},
    {"a pair with nothing to pair with goes the single way",
     {{Op::PickUp, 'a'}},
     {Op::PickUpAsDual, 'u'},
     {"ua--", ""},
     {"ua--", ""},
     nullptr},
    // Only the local soldier knows the aiming-hand pairs.
    {"the machete as a pair moves the hand's gun to the off hand",
     {{Op::PickUp, 'd'}},
     {Op::PickUpAsDual, 'm'},
     {"m-d-", ""},
     {"d-m-", ""},
     nullptr},
    {"a weapon taken with a pair in the hands drops the off hand's",
     {{Op::PickUp, 'd'}, {Op::PickUpAsDual, 'u'}},
     {Op::PickUp, 'a'},
     {"ad--", "u"},
     {"ad--", "u"},
     nullptr},
    // What a new weapon pushes out of a full slot: the local soldier drops
    // it, the others let go of it.
    {"a weapon handed to a full hand replaces the one there",
     {{Op::AddPrimary, 'a'}},
     {Op::AddPrimary, 'b'},
     {"b---", "a"},
     {"b---", ""},
     "b---"},
    {"a grenade fills the empty grenade slot", {}, {Op::AddSide, 'g'}, {"---g", ""}, {"---g", ""}, "---g"},
    {"a switch exchanges the hand's and the carried weapon",
     {{Op::AddPrimary, 'a'}, {Op::AddSecondary, 'b'}},
     {Op::Switch},
     {"ba--", ""},
     {"ba--", ""},
     "ba--"},
    {"a switch with one weapon does nothing",
     {{Op::AddPrimary, 'a'}},
     {Op::Switch},
     {"a---", ""},
     {"a---", ""},
     "a---"},
    {"a switch drops the off hand's weapon",
     {{Op::AddPrimary, 'a'}, {Op::AddSecondary, 'b'}, {Op::AddDual, 'u'}},
     {Op::Switch},
     {"ba--", "u"},
     {"ba--", "u"},
     "ba--"},
    {"dropping the hand's weapon empties the hand",
     {{Op::AddPrimary, 'a'}},
     {Op::RemovePrimary},
     {"----", "a"},
     {"----", "a"},
     "----"},
    {"dropping the off hand's weapon keeps the hand's",
     {{Op::AddPrimary, 'd'}, {Op::AddDual, 'u'}},
     {Op::RemoveDual},
     {"d---", "u"},
     {"d---", "u"},
     "d---"},
    // The local soldier's grenade goes into the world with its count.
    {"dropping the grenade empties the grenade slot",
     {{Op::AddSide, 'g'}},
     {Op::RemoveSide},
     {"----", "g"},
     {"----", ""},
     "----"},
};

// The fixture runs the rows on one soldier, chosen by the parameter, and handles it through the
// shared base class except for picking up. The weapons map holds a reference to every weapon it
// makes, so a dropped one can still be named and checked; intoWorld gathers the letters of the
// dropped ones.
class ArsenalRules : public ::testing::TestWithParam<Kind> {
  protected:
    void SetUp() override {
        world = std::make_unique<SoldierWorld>();
        switch (GetParam()) {
            case Kind::Local:
                // This soldier comes from the world and the others are made here, but the retain
                // below covers all three alike, so TearDown can release without asking which kind
                // it has.
                soldier = world->soldier();
                break;
            case Kind::CodeDriven:
                soldier = SoldierAIController::create();
                break;
            case Kind::Remote:
                soldier = SoldierRemoteController::create();
                break;
        }
        ASSERT_NE(soldier, nullptr);
        eng::RefCounting::retain(soldier);
        soldier->setPeerID("me");
        eng::NotificationCenter::sharedNotificationCenter()->addObserver(
            this, "WeaponCreate", [this](eng::Ref* o) { intoWorld += nameOf(dynamic_cast<Weapon*>(o)); });
    }
    void TearDown() override {
        // With the observer gone first, nothing emptied below is written to intoWorld. The slots
        // are emptied while the soldier lives, and the pool goes last to drop what the earlier
        // steps left in it.
        eng::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
        soldier->removeAllWeapons();
        eng::RefCounting::release(soldier);
        weapons.clear();
        world.reset();
        eng::AutoreleasePool::sharedPool()->clear();
    }

    // Makes a weapon the first time its letter is used and returns the same object afterwards, so
    // an 'a' in given and an 'a' in act are one gun. The test clears the map between rows, which
    // gives every row new weapons.
    Weapon* weapon(char name) {
        auto found = weapons.find(name);
        if (found != weapons.end()) return found->second.get();
        static const std::map<char, ItemType> kTypes = {{'a', ItemType::Ak47}, {'b', ItemType::M16},
                                                        {'c', ItemType::M14},  {'d', ItemType::Deagle},
                                                        {'u', ItemType::Uzi},  {'m', ItemType::Machete}};
        Weapon* w = nullptr;
        // The grenade is not in the table and is built by hand with one round; any other letter
        // missing there makes at() throw instead of yielding a wrong gun.
        if (name == 'g') {
            w = Weapon::create();
            w->setAmmoType(ItemType::FragNade);
            w->setAmmo(1);
        } else {
            w = WeaponFactory::sharedWeaponFactory()->createWeaponFromAmmoType(kTypes.at(name));
        }
        weapons[name] = eng::RefPtr<Weapon>(w);
        return w;
    }
    char nameOf(const Weapon* w) const {
        for (const auto& [name, held] : weapons)
            if (held.get() == w) return name;
        // A question mark in slots or intoWorld means a weapon that is not in the map, or a null
        // payload; it makes the row fail, as no expected string contains one.
        return '?';
    }

    void pickUp(Weapon* w) {
        // Picking up goes through the concrete class, so the pointer is cast. The test skips the
        // pick-up rows for the remote soldier.
        if (auto* local = dynamic_cast<SoldierHostController*>(soldier))
            local->addWeapon(w);
        else if (auto* codeDriven = dynamic_cast<SoldierAIController*>(soldier))
            codeDriven->addWeapon(w);
    }
    void run(const Step& step) {
        Weapon* w = step.weapon ? weapon(step.weapon) : nullptr;
        switch (step.op) {
            case Op::PickUpAsDual:
                w->setPickupAsDual(true);
                pickUp(w);
                break;
            case Op::PickUp:
                pickUp(w);
                break;
            case Op::AddPrimary:
                soldier->addPrimaryWeapon(w);
                break;
            case Op::AddSecondary:
                soldier->addSecondaryWeapon(w);
                break;
            case Op::AddDual:
                soldier->addDualWeapon(w);
                break;
            case Op::AddSide:
                soldier->addSideWeapon(w);
                break;
            case Op::RemovePrimary:
                soldier->removePrimaryWeapon();
                break;
            case Op::RemoveDual:
                soldier->removeDualWeapon();
                break;
            case Op::RemoveSide:
                soldier->removeSideWeapon();
                break;
            case Op::Switch:
                soldier->switchWeapons();
                break;
        }
    }
    std::string slots() const {
        std::string s;
        // Reads the arsenal itself in the order the table writes its letters, so the string can be
        // compared directly.
        for (Slot slot : {Slot::Primary, Slot::Secondary, Slot::Dual, Slot::Side}) {
            const Weapon* w = soldier->getArsenal().get(slot);
            s += w ? nameOf(w) : '-';
        }
        return s;
    }
    bool held(const Weapon* w) const {
        for (Slot slot : {Slot::Primary, Slot::Secondary, Slot::Dual, Slot::Side})
            if (soldier->getArsenal().get(slot) == w) return true;
        return false;
    }

    std::unique_ptr<SoldierWorld> world;
    SoldierController* soldier = nullptr;
    std::map<char, eng::RefPtr<Weapon>> weapons;
    std::string intoWorld;
};

}  // namespace

TEST_P(ArsenalRules, EachKindFillsAndEmptiesItsSlotsByTheSharedRules) {
    const Kind kind = GetParam();
    for (const Case& c : kCases) {
        // A null here marks a row with a pick-up; the remote soldier must skip it before the null
        // could reach the comparison with a std::string.
        const bool picksUp = c.remoteSlots == nullptr;
        if (kind == Kind::Remote && picksUp) continue;
        SCOPED_TRACE(c.name);
        // The soldier is shared by all rows. Its slots are emptied before the map lets the weapons
        // go, and drops from this emptying do not count, since intoWorld is cleared later.
        soldier->removeAllWeapons();
        weapons.clear();
        for (const Step& step : c.given) run(step);
        // Cleared after the setup, so the comparison sees act's drops alone: with a and b taken up
        // first, picking up c must leave just "b" here.
        intoWorld.clear();
        run(c.act);

        // The remote soldier's second value is empty in every row: whatever leaves its slots is
        // let go without entering the world.
        const Outcome expected = kind == Kind::Local        ? c.local
                                 : kind == Kind::CodeDriven ? c.codeDriven
                                                            : Outcome{c.remoteSlots, ""};
        EXPECT_EQ(slots(), expected.slots);
        EXPECT_EQ(intoWorld, expected.intoWorld);
        for (const auto& [name, w] : weapons) {
            if (name == 'g') continue;  // a grenade keeps its delegate
            // After act a weapon is either in a slot with owner and delegate set, or out of them
            // with both cleared. In the row that ends with "ca--", a and c must answer to "me"
            // while b has an empty ID and no delegate.
            if (held(w.get())) {
                EXPECT_EQ(w->getPlayerID(), "me") << name;
                EXPECT_EQ(w->getFireDelegate(), soldier) << name;
            } else {
                EXPECT_EQ(w->getPlayerID(), "") << name;
                EXPECT_EQ(w->getFireDelegate(), nullptr) << name;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ArsenalRules, ::testing::Values(Kind::Local, Kind::CodeDriven, Kind::Remote),
                         [](const ::testing::TestParamInfo<Kind>& info) {
                             // GoogleTest builds the test names from these, so they must be
                             // non-empty, unique and made of letters, digits or underscores.
                             switch (info.param) {
                                 case Kind::Local:
                                     return std::string("Local");
                                 case Kind::CodeDriven:
                                     return std::string("CodeDriven");
                                 case Kind::Remote:
                                     return std::string("Remote");
                             }
                             return std::string();
                         });

// The arsenal's own sums, without any soldier.
TEST(SoldierArsenal, ACarriedWeaponWeighsHalfAndTheOffHandsInFull) {
    SoldierArsenal arsenal(SoldierArsenal::kLocalRules);
    EXPECT_FLOAT_EQ(arsenal.weightFactor(), 1.0f);
    WeaponFactory* factory = WeaponFactory::sharedWeaponFactory();
    eng::RefPtr<Weapon> hand(factory->createWeaponFromAmmoType(ItemType::Machete));
    eng::RefPtr<Weapon> carried(factory->createWeaponFromAmmoType(ItemType::RiotShield));
    arsenal.put(Slot::Primary, hand.get(), "me", nullptr);
    arsenal.put(Slot::Secondary, carried.get(), "me", nullptr);
    // The machete's 0.9 counts in full, the shield's 0.85 is averaged with 1 to 0.925, which makes
    // 0.8325.
    EXPECT_FLOAT_EQ(arsenal.weightFactor(), 0.9f * (0.85f + 1) / 2);
    // Moves the shield to the off hand and the machete from the hand to the carried slot, leaving
    // the hand itself empty.
    ASSERT_TRUE(arsenal.secondaryToDual());
    EXPECT_EQ(arsenal.get(Slot::Primary), nullptr);
    EXPECT_EQ(arsenal.get(Slot::Secondary), hand.get());
    EXPECT_EQ(arsenal.get(Slot::Dual), carried.get());
    // Now the machete is the halved one: 0.95 times the shield's full 0.85 gives 0.8075.
    EXPECT_FLOAT_EQ(arsenal.weightFactor(), (0.9f + 1) / 2 * 0.85f);
    // Both moves need a weapon in the hand; with the hand empty they report false.
    EXPECT_FALSE(arsenal.swapHands());
    EXPECT_FALSE(arsenal.primaryToDual());
}

TEST(SoldierArsenal, AnEmptyOffHandGunTakesAClipFromTheHandOnlyWhenMoreThanAClipIsSpare) {
    // The first row has 30 rounds, more than a clip, so 15 move over. With exactly 15 nothing
    // moves, and an Uzi gets nothing from a pistol even when 30 are there.
    struct Row {
        int handAmmo;
        ItemType offHand;
        int offHandAmmoAfter;
        int handAmmoAfter;
    };
    // A pistol's clip holds 15.
    const Row rows[] = {
        {30, ItemType::Deagle, 15, 15}, {15, ItemType::Deagle, 0, 15}, {30, ItemType::Uzi, 0, 30}};
    WeaponFactory* factory = WeaponFactory::sharedWeaponFactory();
    for (const Row& row : rows) {
        SoldierArsenal arsenal(SoldierArsenal::kCodeDrivenRules);
        eng::RefPtr<Weapon> hand(factory->createWeaponFromAmmoType(ItemType::Deagle));
        eng::RefPtr<Weapon> dual(factory->createWeaponFromAmmoType(row.offHand));
        hand->setAmmo(row.handAmmo);
        dual->setAmmo(0);
        dual->setClip(0);
        arsenal.put(Slot::Primary, hand.get(), "me", nullptr);
        arsenal.put(Slot::Dual, dual.get(), "me", nullptr);
        arsenal.shareStock();
        EXPECT_EQ(dual->getAmmo(), row.offHandAmmoAfter) << row.handAmmo;
        EXPECT_EQ(hand->getAmmo(), row.handAmmoAfter) << row.handAmmo;
    }
}

// A peer may name the weapon a remote soldier already holds; the slot is its
// only holder, and letting go of it first must not free it.
TEST(RemoteSoldierSlots, TheWeaponItHoldsHandedAgainStaysHeld) {
    eng::RefPtr<SoldierRemoteController> soldier(SoldierRemoteController::create());
    ASSERT_TRUE(soldier);
    soldier->setPeerID("peer");
    Weapon* gun = WeaponFactory::sharedWeaponFactory()->createWeaponFromAmmoType(ItemType::Uzi);
    ASSERT_NE(gun, nullptr);
    soldier->addPrimaryWeapon(gun);
    // Takes away the reference left from creation. Without this the pool would keep the gun alive
    // and the test would pass even if the slot freed it.
    eng::AutoreleasePool::sharedPool()->clear();
    ASSERT_EQ(gun->getReferenceCount(), 1u) << "only the slot holds it";
    // The slot lets the old weapon go and takes the new one, which are the same object here; a
    // reference must be held across the two or the gun dies in between.
    soldier->addPrimaryWeapon(gun);
    ASSERT_EQ(soldier->getPrimaryWeapon(), gun);
    // Reading the ID and the delegate also shows that both are in place after the old weapon was
    // let go, which clears them.
    EXPECT_EQ(gun->getPlayerID(), "peer");
    EXPECT_EQ(gun->getFireDelegate(), soldier.get());
    soldier.reset();
    eng::AutoreleasePool::sharedPool()->clear();
}
