/*
 * Provides the one shared MatchExits, created with empty functions on first use.
 */
#include "world/match/MatchExits.h"

MatchExits& MatchExits::shared() {
    static MatchExits exits;
    return exits;
}
