#include "network/transport/MessageIdentifier.h"

namespace transport {

int packetMessageId(const uint8_t* data, size_t length) {
    if (!data || length == 0) return -1;
    if (data[0] != ID_TIMESTAMP) return data[0];
    return length >= 10 ? data[9] : -1;
}

}  // namespace transport
