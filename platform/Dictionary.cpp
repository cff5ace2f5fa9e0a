/*
 * Stores key and object pairs in a vector that sets the iteration order, with a hash index from
 * key to position once there are more than 16. An empty index_ tells find to scan, so index_ must
 * hold either nothing or every entry at its current position. The dictionary owns one reference
 * per entry.
 */
#include "platform/Dictionary.h"

namespace platform {

Dictionary::~Dictionary() {
    removeAllObjects();
}

Dictionary* Dictionary::create() {
    auto* d = new Dictionary();
    d->autorelease();
    return d;
}

// Small dictionaries (most of those read from JSON) are searched in order;
// the index exists only while there are more than kIndexedFrom entries.
std::size_t Dictionary::find(const std::string& key) const {
    if (index_.empty()) {
        for (std::size_t i = 0, n = entries_.size(); i < n; ++i)
            if (entries_[i].first == key) return i;
        return kAbsent;
    }
    auto it = index_.find(key);
    return it == index_.end() ? kAbsent : it->second;
}

Object* Dictionary::objectForKey(const std::string& key) const {
    std::size_t pos = find(key);
    return pos == kAbsent ? nullptr : entries_[pos].second;
}

void Dictionary::setObject(Object* object, const std::string& key) {
    if (!object) {
        removeObjectForKey(key);
        return;
    }
    std::size_t pos = find(key);
    if (pos != kAbsent && entries_[pos].second == object) return;  // held there already
    object->retain();
    if (pos != kAbsent) {
        Object* old = entries_[pos].second;
        entries_[pos].second = object;
        old->release();
        return;
    }
    entries_.emplace_back(key, object);
    if (!index_.empty()) {
        index_.emplace(key, entries_.size() - 1);
    } else if (entries_.size() > kIndexedFrom) {
        // The 17th key gets here: all entries are indexed at once, as find stops scanning once the
        // index has any.
        for (std::size_t i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].first, i);
    }
}

void Dictionary::removeObjectForKey(const std::string& key) {
    std::size_t pos = find(key);
    if (pos == kAbsent) return;
    Object* old = entries_[pos].second;
    // Done before the entry is erased, since key may refer to the string stored in it.
    if (!index_.empty()) index_.erase(key);
    entries_.erase(entries_.begin() + static_cast<long>(pos));
    if (entries_.size() <= kIndexedFrom) index_.clear();
    else
        for (std::size_t i = pos; i < entries_.size(); ++i) index_[entries_[i].first] = i;
    old->release();
}

void Dictionary::reserve(std::size_t count) {
    entries_.reserve(count);
    // Reserving buckets leaves the index empty, so find still scans.
    if (count > kIndexedFrom) index_.reserve(count);
}

void Dictionary::removeAllObjects() {
    std::vector<Entry> old;
    // Emptied before the releases, in case a destructor uses this dictionary.
    old.swap(entries_);
    index_.clear();
    for (auto& e : old) e.second->release();
}

std::vector<std::string> Dictionary::allKeys() const {
    std::vector<std::string> keys;
    keys.reserve(entries_.size());
    for (const auto& e : entries_) keys.push_back(e.first);
    return keys;
}

Object* Dictionary::copy() const {
    auto* d = new Dictionary();
    // setObject retains each object and builds the copy's own index when needed.
    for (const auto& e : entries_) d->setObject(e.second, e.first);
    return d;
}

} // namespace platform
