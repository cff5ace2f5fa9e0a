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

Object* Dictionary::objectForKey(const std::string& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : entries_[it->second].second;
}

void Dictionary::setObject(Object* object, const std::string& key) {
    if (!object) {
        removeObjectForKey(key);
        return;
    }
    object->retain();
    auto it = index_.find(key);
    if (it != index_.end()) {
        Object* old = entries_[it->second].second;
        entries_[it->second].second = object;
        old->release();
        return;
    }
    index_.emplace(key, entries_.size());
    entries_.emplace_back(key, object);
}

void Dictionary::removeObjectForKey(const std::string& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return;
    std::size_t pos = it->second;
    Object* old = entries_[pos].second;
    index_.erase(it);
    entries_.erase(entries_.begin() + static_cast<long>(pos));
    for (std::size_t i = pos; i < entries_.size(); ++i) index_[entries_[i].first] = i;
    old->release();
}

void Dictionary::removeAllObjects() {
    std::vector<Entry> old;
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
    for (const auto& e : entries_) d->setObject(e.second, e.first);
    return d;
}

} // namespace platform
