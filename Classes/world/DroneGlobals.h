#pragma once
// The drones of the running match by id, in insertion order: those in play
// and every drone made. Set by the enemy manager while it lives, null
// otherwise; the values are the drones (collision objects).
namespace eng {
class Dictionary;
}

extern eng::Dictionary* activeEnemies;
extern eng::Dictionary* allEnemies;
