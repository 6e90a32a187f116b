/*
 * Wraps a byte vector that callers may fill by appending or by resizing it and writing through the
 * raw pointer.
 */
#pragma once
// Reference-counted growable byte buffer (game messages, file data).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Ref.h"

namespace eng {

class ByteBuffer : public Ref {
  public:
    static ByteBuffer* create();
    static ByteBuffer* create(const void* bytes, size_t length);
    bool init() { return true; }

    // The pointer goes stale once an append or a longer setLength reallocates.
    const uint8_t* bytes() const { return data_.data(); }
    uint8_t* mutableBytes() { return data_.data(); }
    size_t length() const { return data_.size(); }
    void append(const void* bytes, size_t length);
    void appendByte(uint8_t value) { data_.push_back(value); }
    // Growing adds zero bytes, shrinking cuts the tail: 4 to 6 appends two zeros.
    void setLength(size_t length) { data_.resize(length); }
    void clear() { data_.clear(); }
    std::vector<uint8_t>& data() { return data_; }
    const std::vector<uint8_t>& data() const { return data_; }

  private:
    std::vector<uint8_t> data_;
};

}  // namespace eng
