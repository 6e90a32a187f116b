/*
 * A map from text or integer keys to retained objects that remembers insertion order. entries_
 * holds the pairs in order and index_ maps a key to its position there, so both must change
 * together; setEntry, removeEntry and removeAllObjects do that. The first stored value fixes the
 * kind of key, and removals do not reset it.
 */
#include "engine/Dictionary.h"

#include <functional>

#include "engine/Array.h"
#include "engine/Number.h"
#include "engine/String.h"

namespace eng {

size_t Dictionary::KeyHash::operator()(const Key& k) const {
    if (const auto* text = std::get_if<std::string>(&k)) return std::hash<std::string>{}(*text);
    return std::hash<intptr_t>{}(std::get<intptr_t>(k)) ^ 0x9e3779b97f4a7c15ull;
}

Dictionary* Dictionary::create() {
    return createObject<Dictionary>();
}

// The copy is shallow: both dictionaries retain the same values. A null source gives an empty
// dictionary.
Dictionary* Dictionary::createWithDictionary(const Dictionary* other) {
    Dictionary* copy = create();
    if (other) {
        copy->kind_ = other->kind_;
        for (const auto& e : other->entries_) copy->setEntry(e.value, e.key, other->kind_);
    }
    return copy;
}

Dictionary::~Dictionary() {
    removeAllObjects();
}

// Returns false only when the key is of the other kind. A null value removes the key and still
// returns true.
bool Dictionary::setEntry(Ref* value, Key key, KeyKind kind) {
    if (kind_ != KeyKind::None && kind_ != kind) return false;
    if (!value) {
        removeEntry(key);
        return true;
    }
    kind_ = kind;
    // Retained before the old value is released, so storing the same object again cannot destroy
    // it.
    RefCounting::retain(value);
    auto it = index_.find(key);
    if (it != index_.end()) {
        Ref* old = entries_[it->second].value;
        // Replacing keeps the key's place in the order.
        entries_[it->second].value = value;
        RefCounting::release(old);
        return true;
    }
    // The size before push_back is the position the new entry will get. The key is copied here,
    // and may be moved afterwards.
    index_.emplace(key, entries_.size());
    entries_.push_back({std::move(key), value});
    return true;
}

bool Dictionary::setObject(Ref* value, const std::string& key) {
    return setEntry(value, key, KeyKind::Text);
}
bool Dictionary::setObject(Ref* value, intptr_t key) {
    return setEntry(value, key, KeyKind::Integer);
}

Ref* Dictionary::find(const Key& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : entries_[it->second].value;
}

Ref* Dictionary::objectForKey(const std::string& key) const {
    return find(key);
}
Ref* Dictionary::objectForKey(intptr_t key) const {
    return find(key);
}

void Dictionary::removeEntry(const Key& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return;
    const size_t at = it->second;
    Ref* value = entries_[at].value;
    index_.erase(it);
    entries_.erase(entries_.begin() + static_cast<long>(at));
    // Later entries moved down by one, so their positions are written again: removing b from a, b,
    // c changes c from 2 to 1. The cost grows with the number of entries behind the removed one.
    for (size_t i = at; i < entries_.size(); ++i) index_[entries_[i].key] = i;
    // Released last, when both containers agree again, because a destructor run from here may look
    // into this dictionary.
    RefCounting::release(value);
}

void Dictionary::removeObjectForKey(const std::string& key) {
    removeEntry(key);
}
void Dictionary::removeObjectForKey(intptr_t key) {
    removeEntry(key);
}

// The entries move to a local vector first, so code triggered by a release finds an empty
// dictionary.
void Dictionary::removeAllObjects() {
    std::vector<Entry> old;
    old.swap(entries_);
    index_.clear();
    for (auto& e : old) RefCounting::release(e.value);
}

// Stored keys are plain values, so they are wrapped in new String or Integer objects, in insertion
// order.
Array* Dictionary::allKeys() const {
    Array* keys = Array::createWithCapacity(entries_.size());
    for (const auto& e : entries_) {
        if (const auto* text = std::get_if<std::string>(&e.key)) {
            keys->addObject(String::create(*text));
        } else {
            keys->addObject(Integer::create(static_cast<int>(std::get<intptr_t>(e.key))));
        }
    }
    return keys;
}

Array* Dictionary::allValues() const {
    Array* values = Array::createWithCapacity(entries_.size());
    for (const auto& e : entries_) values->addObject(e.value);
    return values;
}

// Returns a reference into the entry, valid until the dictionary changes. A bad index or an
// integer key gives the static empty string, which outlives the call.
const std::string& Dictionary::textKeyAt(size_t index) const {
    static const std::string empty;
    if (index >= entries_.size()) return empty;
    const auto* text = std::get_if<std::string>(&entries_[index].key);
    return text ? *text : empty;
}

// A bad index or a text key gives 0, which looks the same as a stored key 0.
intptr_t Dictionary::intKeyAt(size_t index) const {
    if (index >= entries_.size()) return 0;
    const auto* number = std::get_if<intptr_t>(&entries_[index].key);
    return number ? *number : 0;
}

std::string Dictionary::lastTextKey() const {
    return entries_.empty() ? std::string() : textKeyAt(entries_.size() - 1);
}
intptr_t Dictionary::lastIntKey() const {
    return entries_.empty() ? 0 : intKeyAt(entries_.size() - 1);
}

std::string Dictionary::valueForKey(const std::string& key) const {
    // The cast yields null for a missing key as well as for a value that is no String; both give
    // an empty string.
    if (auto* text = dynamic_cast<String*>(objectForKey(key))) return text->getString();
    return {};
}

}  // namespace eng
