/*
 * Builds the two drop rules as closures that own what they need.
 */
#include "network/transport/DropHook.h"

#include <memory>
#include <random>

namespace transport {

DropHook dropShare(double share, uint32_t seed) {
    // Shared because std::function copies its closure: copies of the hook draw from one sequence.
    auto generator = std::make_shared<std::mt19937>(seed);
    return [generator, share](const Address&) {
        return std::uniform_real_distribution<double>(0.0, 1.0)(*generator) < share;
    };
}

DropHook dropFrom(const Address& sender) {
    return [sender](const Address& from) { return from == sender; };
}

}  // namespace transport
