#pragma once

#include "platform/Object.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

// The engine's dictionary: text keys to objects, each retained while held.
//
// Iteration order is insertion order: keys come in the order they were first
// set; setting an existing key replaces its value in place and keeps its
// position; a removed key that is set again goes to the end. Up to 16 keys
// are looked up in order; a larger dictionary keeps a hash index beside them.
class Dictionary : public Object {
public:
    using Entry = std::pair<std::string, Object*>;

    Dictionary() = default;
    ~Dictionary() override;

    static Dictionary* create();  // autoreleased

    std::size_t count() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    // Null when absent.
    Object* objectForKey(const std::string& key) const;
    // A null object removes the key.
    void setObject(Object* object, const std::string& key);
    void removeObjectForKey(const std::string& key);
    // Makes room for this many keys in all, so that adding them moves nothing.
    void reserve(std::size_t count);
    void removeAllObjects();

    std::vector<std::string> allKeys() const;

    // A new dictionary holding the same objects (shallow).
    Object* copy() const override;

    using const_iterator = std::vector<Entry>::const_iterator;
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

private:
    static constexpr std::size_t kIndexedFrom = 16;
    static constexpr std::size_t kAbsent = static_cast<std::size_t>(-1);
    std::size_t find(const std::string& key) const;

    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::size_t> index_;
};

} // namespace platform
