#pragma once
// The registry of a match's loose items, world id to item. It points into the
// match's world weapon manager (null outside a match); the network layer
// reads it to apply peer updates and lock queries.
#include "engine/Dictionary.h"

extern eng::Dictionary* weapons;
