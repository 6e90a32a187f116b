#pragma once
// Values by GUID in one sorted array. It is looked up for every packet sent;
// a server's few hundred entries stay in the cache for a binary search, where
// a tree's or a hash table's scattered nodes do not.
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "network/transport/Guid.h"

namespace transport {

template <class T>
class GuidTable {
  public:
    using Entry = std::pair<Guid, T>;
    using iterator = typename std::vector<Entry>::iterator;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }

    iterator find(Guid guid) {
        const iterator at = lowerBound(entries_, guid);
        return at != entries_.end() && at->first == guid ? at : entries_.end();
    }
    const_iterator find(Guid guid) const {
        const const_iterator at = lowerBound(entries_, guid);
        return at != entries_.end() && at->first == guid ? at : entries_.end();
    }
    size_t count(Guid guid) const { return find(guid) != end() ? 1 : 0; }
    // Adds a default value for a GUID not there yet.
    T& operator[](Guid guid) {
        iterator at = lowerBound(entries_, guid);
        if (at == entries_.end() || !(at->first == guid)) at = entries_.insert(at, Entry{guid, T{}});
        return at->second;
    }
    void erase(const_iterator at) { entries_.erase(at); }

  private:
    template <class Entries>
    static auto lowerBound(Entries& entries, Guid guid) {
        return std::lower_bound(entries.begin(), entries.end(), guid,
                                [](const Entry& entry, Guid value) { return entry.first < value; });
    }

    std::vector<Entry> entries_;
};

}  // namespace transport
