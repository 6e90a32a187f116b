/*
 * Growth, copying assignment and comparison for a byte buffer whose inline array and heap pointer
 * share one union, with the capacity telling which of them is live.
 */
#include "network/transport/PacketBytes.h"

#include <algorithm>
#include <cstring>

namespace transport {

PacketBytes& PacketBytes::operator=(const PacketBytes& other) {
    if (this != &other) assign(other.begin(), other.end());
    return *this;
}

PacketBytes& PacketBytes::operator=(std::initializer_list<uint8_t> list) {
    assign(list.begin(), list.end());
    return *this;
}

PacketBytes& PacketBytes::operator=(const std::vector<uint8_t>& bytes) {
    assign(bytes.begin(), bytes.end());
    return *this;
}

void PacketBytes::reserve(size_t count) {
    if (count <= capacity_) return;
    // At least doubles, so repeated push_back stays cheap: from 48, a request for 49 gives 96 and
    // one for 200 gives 200.
    const size_t grown = std::max(count, capacity_ * 2);
    uint8_t* block = new uint8_t[grown];
    // Must precede setting heap_, which overwrites the inline bytes.
    moveBytes(block, data(), size_);
    freeBlock();
    heap_ = block;
    capacity_ = grown;
}

void PacketBytes::resize(size_t count) {
    reserve(count);
    // Shrinking only lowers the size and keeps the block.
    if (count > size_) std::memset(data() + size_, 0, count - size_);
    size_ = count;
}

void PacketBytes::push_back(uint8_t value) {
    if (size_ == capacity_) reserve(size_ + 1);
    data()[size_++] = value;
}

bool operator==(const PacketBytes& a, const PacketBytes& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

bool operator==(const PacketBytes& a, const std::vector<uint8_t>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

}  // namespace transport
