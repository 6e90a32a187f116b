#pragma once
// A received packet's bytes, used like a std::vector<uint8_t>. Nearly all of
// a game's packets are a few dozen bytes: those live inside the object, so
// that receiving one allocates nothing; longer ones go to the heap.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <vector>

namespace transport {

class PacketBytes {
  public:
    using value_type = uint8_t;
    using size_type = size_t;
    using iterator = uint8_t*;
    using const_iterator = const uint8_t*;
    // Bytes held without a heap block.
    static constexpr size_t kInline = 48;

    PacketBytes() = default;
    PacketBytes(const uint8_t* bytes, size_t count) { assign(bytes, bytes + count); }
    PacketBytes(std::initializer_list<uint8_t> list) { assign(list.begin(), list.end()); }
    // Implicit, as the vectors the peer layer's packets were made of.
    PacketBytes(const std::vector<uint8_t>& bytes) { assign(bytes.begin(), bytes.end()); }
    PacketBytes(const PacketBytes& other) { assign(other.begin(), other.end()); }
    PacketBytes(PacketBytes&& other) noexcept { take(other); }
    ~PacketBytes() { freeBlock(); }

    PacketBytes& operator=(const PacketBytes& other);
    PacketBytes& operator=(PacketBytes&& other) noexcept {
        if (this != &other) {
            freeBlock();
            take(other);
        }
        return *this;
    }
    PacketBytes& operator=(std::initializer_list<uint8_t> list);
    PacketBytes& operator=(const std::vector<uint8_t>& bytes);

    // For callers that keep the bytes as a vector.
    operator std::vector<uint8_t>() const { return std::vector<uint8_t>(begin(), end()); }

    uint8_t* data() { return onHeap() ? heap_ : inline_; }
    const uint8_t* data() const { return onHeap() ? heap_ : inline_; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    size_t capacity() const { return capacity_; }

    uint8_t& operator[](size_t at) { return data()[at]; }
    const uint8_t& operator[](size_t at) const { return data()[at]; }
    uint8_t& front() { return data()[0]; }
    const uint8_t& front() const { return data()[0]; }
    uint8_t& back() { return data()[size_ - 1]; }
    const uint8_t& back() const { return data()[size_ - 1]; }
    iterator begin() { return data(); }
    iterator end() { return data() + size_; }
    const_iterator begin() const { return data(); }
    const_iterator end() const { return data() + size_; }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }

    void clear() { size_ = 0; }
    void reserve(size_t count);
    // New bytes are zero.
    void resize(size_t count);
    void push_back(uint8_t value);
    void pop_back() { --size_; }

    // The range may be part of these bytes.
    template <class It>
    void assign(It first, It last) {
        const size_t count = static_cast<size_t>(std::distance(first, last));
        if (count > capacity_) {
            PacketBytes bigger;
            bigger.reserve(count);
            copyOut(first, last, bigger.data());
            bigger.size_ = count;
            *this = std::move(bigger);
            return;
        }
        // A range of our own is moved down within the block.
        copyOut(first, last, data());
        size_ = count;
    }

    // Returns where the first inserted byte went; the range may be part of these bytes.
    template <class It>
    iterator insert(const_iterator at, It first, It last) {
        const size_t offset = static_cast<size_t>(at - begin());
        const PacketBytes added(std::vector<uint8_t>(first, last));
        reserve(size_ + added.size());
        uint8_t* place = data() + offset;
        moveBytes(place + added.size(), place, size_ - offset);
        moveBytes(place, added.data(), added.size());
        size_ += added.size();
        return place;
    }

  private:
    bool onHeap() const { return capacity_ > kInline; }
    void take(PacketBytes& other) noexcept {
        size_ = other.size_;
        capacity_ = other.capacity_;
        // The whole inline block, whatever the size: a fixed copy is cheaper than a sized one.
        if (other.onHeap())
            heap_ = other.heap_;
        else
            std::memcpy(inline_, other.inline_, kInline);
        other.size_ = 0;
        other.capacity_ = kInline;
    }
    // Frees a heap block; the size stays.
    void freeBlock() noexcept {
        if (onHeap()) delete[] heap_;
        capacity_ = kInline;
    }
    static void moveBytes(uint8_t* to, const uint8_t* from, size_t count) {
        if (count > 0) std::memmove(to, from, count);
    }
    template <class It>
    static void copyOut(It first, It last, uint8_t* out) {
        if constexpr (std::contiguous_iterator<It>)
            moveBytes(out, reinterpret_cast<const uint8_t*>(std::to_address(first)),
                      static_cast<size_t>(last - first));
        else
            for (; first != last; ++first) *out++ = static_cast<uint8_t>(*first);
    }

    union {
        uint8_t inline_[kInline];
        uint8_t* heap_;
    };
    size_t size_ = 0;
    size_t capacity_ = kInline;
};

bool operator==(const PacketBytes& a, const PacketBytes& b);
bool operator==(const PacketBytes& a, const std::vector<uint8_t>& b);

}  // namespace transport
