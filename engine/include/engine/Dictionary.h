#pragma once
// Reference-counted dictionary keyed by text or by integer (one kind per
// dictionary, fixed by the first key). It retains its values.
//
// Key order ("dictionary order"): keys are kept in the order they were first
// set; setting an existing key again replaces the value in place; a removed
// key that is set again goes to the end. allKeys(), keyAt() and lastKey()
// follow this order, so iteration is stable and repeatable.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/Ref.h"

namespace eng {

class Array;

class Dictionary : public Ref {
  public:
    enum class KeyKind { None, Text, Integer };

    static Dictionary* create();
    static Dictionary* createWithDictionary(const Dictionary* other);
    ~Dictionary() override;
    bool init() { return true; }

    size_t count() const { return entries_.size(); }
    KeyKind keyKind() const { return kind_; }

    // Setting a null value removes the key. A key of the other kind is refused.
    bool setObject(Ref* value, const std::string& key);
    bool setObject(Ref* value, intptr_t key);
    Ref* objectForKey(const std::string& key) const;
    Ref* objectForKey(intptr_t key) const;
    template <class T>
    T* objectAs(const std::string& key) const {
        return dynamic_cast<T*>(objectForKey(key));
    }
    template <class T>
    T* objectAs(intptr_t key) const {
        return dynamic_cast<T*>(objectForKey(key));
    }
    void removeObjectForKey(const std::string& key);
    void removeObjectForKey(intptr_t key);
    void removeAllObjects();

    // Keys as boxed String or Integer, in dictionary order.
    Array* allKeys() const;
    Array* allValues() const;
    const std::string& textKeyAt(size_t index) const;
    intptr_t intKeyAt(size_t index) const;
    Ref* objectAtIndex(size_t index) const {
        return index < entries_.size() ? entries_[index].value : nullptr;
    }
    // Text of the last key in order ("" when empty or integer-keyed).
    std::string lastTextKey() const;
    intptr_t lastIntKey() const;

    // Value text of common entries loaded from files (String values).
    std::string valueForKey(const std::string& key) const;

  private:
    using Key = std::variant<std::string, intptr_t>;
    struct Entry {
        Key key;
        Ref* value;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };

    bool setEntry(Ref* value, Key key, KeyKind kind);
    Ref* find(const Key& key) const;
    void removeEntry(const Key& key);

    KeyKind kind_ = KeyKind::None;
    std::vector<Entry> entries_;
    std::unordered_map<Key, size_t, KeyHash> index_;
};

}  // namespace eng
