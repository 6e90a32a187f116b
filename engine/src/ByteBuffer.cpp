/*
 * Builds a growable byte buffer through createObject; append copies the caller's bytes to the end,
 * and null or zero-length input leaves it unchanged.
 */
#include "engine/ByteBuffer.h"

namespace eng {

ByteBuffer* ByteBuffer::create() {
    return createObject<ByteBuffer>();
}

ByteBuffer* ByteBuffer::create(const void* bytes, size_t length) {
    ByteBuffer* buffer = create();
    buffer->append(bytes, length);
    return buffer;
}

void ByteBuffer::append(const void* bytes, size_t length) {
    if (!bytes || length == 0) return;
    const auto* p = static_cast<const uint8_t*>(bytes);
    data_.insert(data_.end(), p, p + length);
}

}  // namespace eng
