#include "network/transport/DropHook.h"

#include <memory>
#include <random>

namespace transport {

DropHook dropShare(double share, uint32_t seed) {
    auto generator = std::make_shared<std::mt19937>(seed);
    return
        [generator, share] { return std::uniform_real_distribution<double>(0.0, 1.0)(*generator) < share; };
}

}  // namespace transport
