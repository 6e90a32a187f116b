#pragma once
// The weapon slots every soldier body shares, with no scene work: which
// weapon is in the aiming hand, carried, in the off hand and in hand as a
// grenade, the moves between those slots, who owns a held weapon, the
// two-hand stock, the weight of what is carried and the pick-up rules that
// choose a slot. The local soldier picks up by these rules, the code-driven
// soldiers too (without the aiming-hand pairs), the remote soldiers only fill
// and empty the slots as their peer says; each kind passes its own Rules.
//
// The owner draws, drops and announces: the pick-up rules call back the
// owner's slot operations (Hands), and a weapon taken out of a slot comes
// back to the owner to let go of the way its kind does.
#include <string>

#include "engine/Ref.h"
#include "weapons/Weapon.h"

class WeaponFireDelegate;

class SoldierArsenal {
  public:
    enum class Slot { Primary, Secondary, Dual, Side };

    // What differs between the kinds of soldier.
    struct Rules {
        // A weapon that pairs only from the aiming hand (the machete) moves
        // what the hand holds to the off hand.
        bool aimingHandPairs;
    };
    static const Rules kLocalRules;
    static const Rules kCodeDrivenRules;

    // The owner's slot operations the pick-up rules call, in its own order
    // and with its own side effects.
    class Hands {
      public:
        virtual void addPrimaryWeapon(Weapon* weapon) = 0;
        virtual void addSecondaryWeapon(Weapon* weapon) = 0;
        virtual void addDualWeapon(Weapon* weapon) = 0;
        virtual void removePrimaryWeapon() = 0;
        virtual void removeDualWeapon() = 0;
        virtual void switchWeapons() = 0;
        virtual void switchPrimaryToDual() = 0;
        virtual void switchSecondaryToDual() = 0;
        // The single pick-up's weapon going to the aiming hand.
        virtual void takeIntoHand(Weapon* weapon) { addPrimaryWeapon(weapon); }

      protected:
        ~Hands() = default;
    };

    // How a pick-up offered for the off hand went.
    enum class DualPickUp {
        None,        // not a dual pick-up: the single rules take it
        AimingHand,  // a primary-only pair weapon went to the aiming hand
        OffHand      // it went to the off hand
    };

    explicit SoldierArsenal(const Rules& rules) : rules_(&rules) {}
    SoldierArsenal(const SoldierArsenal&) = delete;
    SoldierArsenal& operator=(const SoldierArsenal&) = delete;

    const Rules& getRules() const { return *rules_; }

    Weapon* get(Slot slot) const { return slots_[index(slot)].get(); }
    eng::RefPtr<Weapon>& slot(Slot slot) { return slots_[index(slot)]; }
    bool holds(Slot slot) const { return slots_[index(slot)].get() != nullptr; }

    // Out of the slot, which is left empty; null from an empty slot.
    eng::RefPtr<Weapon> take(Slot slot);
    // Into the slot (which the owner has emptied), held by the soldier.
    void put(Slot slot, Weapon* weapon, const std::string& peerId, WeaponFireDelegate* delegate);
    // A held weapon has the soldier's peer id and the soldier as its fire delegate.
    static void claim(Weapon* weapon, const std::string& peerId, WeaponFireDelegate* delegate);
    // A weapon let go of has no player; a grenade keeps its delegate.
    static void disown(Weapon* weapon, bool clearDelegate);
    // The hands' weapons (not the grenade) take a new peer id.
    void setPeerID(const std::string& peerId);

    // The aiming hand and the carried weapon change places; false unless both are held.
    bool swapHands();
    // The aiming hand's weapon goes to the empty off hand; false without one or with the off hand full.
    bool primaryToDual();
    // The carried weapon goes to the (emptied) off hand and the aiming hand's is carried;
    // false unless both are held.
    bool secondaryToDual();

    // 1, or the aiming hand's factor; a carried weapon weighs half, the off hand's in full.
    float weightFactor() const;
    // Both hands share one stock: an empty off-hand gun of the kind in the
    // hand takes a clip's worth from the hand's spare rounds.
    void shareStock();
    // The aiming hand pulls, then the off hand after the shared stock.
    void pullTriggers(float dt);

    // The dual pick-up rules, for a weapon offered for the off hand that can be dual-wielded.
    DualPickUp pickUpAsDual(Weapon* weapon, Hands& hands) const;
    // The single pick-up: the free hand, else the carried slot then a switch,
    // else the aiming hand's weapon is dropped for it.
    void pickUpSingle(Weapon* weapon, Hands& hands) const;

  private:
    static constexpr int index(Slot slot) { return static_cast<int>(slot); }

    const Rules* rules_;
    eng::RefPtr<Weapon> slots_[4];
};
