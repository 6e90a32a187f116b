/*
 * Keeps weapons in four slots and decides where a picked-up weapon goes. The slot moves only shift
 * references; parents, poses, sounds and drops are left to the owner. The pick-up rules therefore
 * read the slots here but change them through the owner's Hands calls, so each call can alter what
 * the next one finds. Firing passes through pullTriggers, which also balances ammunition between
 * two matching guns.
 */
#include "soldier/SoldierArsenal.h"

#include <utility>

#include "weapons/Weapon.h"

const SoldierArsenal::Rules SoldierArsenal::kLocalRules{.aimingHandPairs = true};
const SoldierArsenal::Rules SoldierArsenal::kCodeDrivenRules{.aimingHandPairs = false};

eng::RefPtr<Weapon> SoldierArsenal::take(Slot slot) {
    return std::move(slots_[index(slot)]);
}

void SoldierArsenal::put(Slot slot, Weapon* weapon, const std::string& peerId, WeaponFireDelegate* delegate) {
    // Overwrites the slot without disowning what it held, so the owner has to detach the old
    // weapon first.
    slots_[index(slot)] = weapon;
    claim(weapon, peerId, delegate);
}

void SoldierArsenal::claim(Weapon* weapon, const std::string& peerId, WeaponFireDelegate* delegate) {
    if (!weapon) return;
    weapon->setPlayerID(peerId);
    weapon->setFireDelegate(delegate);
}

void SoldierArsenal::disown(Weapon* weapon, bool clearDelegate) {
    if (!weapon) return;
    weapon->setPlayerID("");
    if (clearDelegate) weapon->setFireDelegate(nullptr);
}

void SoldierArsenal::setPeerID(const std::string& peerId) {
    for (Slot s : {Slot::Primary, Slot::Secondary, Slot::Dual})
        if (Weapon* w = get(s)) w->setPlayerID(peerId);
}

bool SoldierArsenal::swapHands() {
    if (!holds(Slot::Primary) || !holds(Slot::Secondary)) return false;
    // Both weapons keep their player id and fire delegate; only their configuration and place in
    // the scene need redoing by the caller.
    std::swap(slot(Slot::Primary), slot(Slot::Secondary));
    return true;
}

bool SoldierArsenal::primaryToDual() {
    if (!holds(Slot::Primary) || holds(Slot::Dual)) return false;
    slot(Slot::Dual) = take(Slot::Primary);
    return true;
}

bool SoldierArsenal::secondaryToDual() {
    if (!holds(Slot::Primary) || !holds(Slot::Secondary)) return false;
    // The carried weapon has to move out first, because the next line reuses its slot. The aiming
    // hand ends up empty.
    slot(Slot::Dual) = take(Slot::Secondary);
    slot(Slot::Secondary) = take(Slot::Primary);
    return true;
}

// Factors of 0.8 in the hand, 0.6 carried and 0.9 in the off hand give 0.8 * 0.8 * 0.9 = 0.576.
float SoldierArsenal::weightFactor() const {
    float f = holds(Slot::Primary) ? get(Slot::Primary)->getWeightFactor() : 1.0f;
    if (Weapon* carried = get(Slot::Secondary)) f *= (carried->getWeightFactor() + 1) / 2;
    if (Weapon* dual = get(Slot::Dual)) f *= dual->getWeightFactor();
    return f;
}

void SoldierArsenal::shareStock() {
    Weapon* hand = get(Slot::Primary);
    Weapon* dual = get(Slot::Dual);
    if (!hand || !dual) return;
    // The hand must own more than a full clip's worth of spare rounds. With a clip capacity of 10,
    // 25 spare rounds become 15 and 10, while exactly 10 stay where they are.
    if (dual->getAmmo() == 0 && dual->getClip() == 0 && hand->getType() == dual->getType() &&
        hand->getAmmo() > dual->getClipCapacity()) {
        dual->setAmmo(dual->getClipCapacity());
        hand->setAmmo(hand->getAmmo() - dual->getClipCapacity());
    }
}

void SoldierArsenal::pullTriggers(float dt) {
    if (Weapon* hand = get(Slot::Primary)) hand->triggerPull(dt);
    Weapon* dual = get(Slot::Dual);
    if (!dual) return;
    // Sharing after the hand's pull means it works with the counts left by that shot. The off hand
    // fires even when the aiming hand is empty.
    shareStock();
    dual->triggerPull(dt);
}

SoldierArsenal::DualPickUp SoldierArsenal::pickUpAsDual(Weapon* weapon, Hands& hands) const {
    if (!weapon || !weapon->pickupAsDual() || !weapon->isDualWield()) return DualPickUp::None;
    auto dualWieldable = [this](Slot s) { return holds(s) && get(s)->isDualWield(); };
    // Whichever branch runs, the new weapon then goes to the aiming hand; the branches only settle
    // what becomes of the old ones.
    if (rules_->aimingHandPairs && weapon->isDualWieldPrimaryOnly()) {
        // What the hand holds moves to the off hand.
        if (holds(Slot::Dual)) {
            hands.removePrimaryWeapon();
        } else if (dualWieldable(Slot::Primary)) {
            hands.switchPrimaryToDual();
        } else if (dualWieldable(Slot::Secondary)) {
            hands.switchSecondaryToDual();
            hands.removePrimaryWeapon();
        } else {
            hands.removePrimaryWeapon();
        }
        hands.addPrimaryWeapon(weapon);
        return DualPickUp::AimingHand;
    }
    if (dualWieldable(Slot::Primary)) {
        // The old off-hand weapon must go first, as adding a dual weapon doesn't drop it.
        hands.removeDualWeapon();
        hands.addDualWeapon(weapon);
        return DualPickUp::OffHand;
    }
    if (dualWieldable(Slot::Secondary)) {
        // Brings the carried weapon that can pair into the aiming hand. The new one is added only
        // afterwards, since a switch may drop the off-hand weapon.
        hands.switchWeapons();
        hands.addDualWeapon(weapon);
        return DualPickUp::OffHand;
    }
    return DualPickUp::None;
}

void SoldierArsenal::pickUpSingle(Weapon* weapon, Hands& hands) const {
    if (!weapon) return;
    if (!holds(Slot::Primary)) {
        hands.takeIntoHand(weapon);
    } else if (!holds(Slot::Secondary)) {
        // Stored as carried and then switched, so the new weapon ends up in the aiming hand and
        // the old one is kept.
        hands.addSecondaryWeapon(weapon);
        hands.switchWeapons();
    } else {
        hands.removePrimaryWeapon();
        hands.takeIntoHand(weapon);
    }
}
