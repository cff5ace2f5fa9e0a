/*
 * Keeps pointers packed at the front of a fixed block: cells below count_ are in use, and the
 * methods here set vacated ones to null. Both AddObject overloads pass refuseWhenFull before
 * writing.
 */
#include "DNMEngine/core/DNMArray.h"

#include "platform/Log.h"

#include <algorithm>

namespace dunmere {

bool DNMArray::refuseWhenFull() const {
    if (count_ < kCapacity) return false;
    platform::log("[DNM] DNMArray is full (%d entries); object not added", kCapacity);
    return true;
}

void DNMArray::AddObject(void* object) {
    if (refuseWhenFull()) return;
    cells_[count_++] = object;
}

void DNMArray::AddObject(void* object, int index) {
    if (refuseWhenFull()) return;
    index = std::clamp(index, 0, count_);
    // The ranges overlap, so copying runs from the end: inserting at 1 into A B C moves C to 3,
    // then B to 2.
    std::move_backward(cells_ + index, cells_ + count_, cells_ + count_ + 1);
    cells_[index] = object;
    ++count_;
}

void DNMArray::RemoveObjectAtIndex(int index) {
    if (index < 0 || index >= count_) return;
    std::move(cells_ + index + 1, cells_ + count_, cells_ + index);
    cells_[--count_] = nullptr;
}

void DNMArray::RemoveObject(void* object) {
    for (int i = 0; i < count_; ++i) {
        if (cells_[i] == object) {
            RemoveObjectAtIndex(i);
            // Stops at the first match; further copies of the pointer stay.
            return;
        }
    }
}

bool DNMArray::ContainsObject(const void* object) const {
    return std::find(cells_, cells_ + count_, object) != cells_ + count_;
}

int DNMArray::GetIndexOfObject(const platform::Object* object) const {
    if (!object) return -1;
    for (int i = 0; i < count_; ++i) {
        if (object->isEqual(static_cast<const platform::Object*>(cells_[i]))) return i;
    }
    return -1;
}

void* DNMArray::ObjectAtIndex(int index) const {
    // Null is also the answer for a used cell in which null was stored.
    return index >= 0 && index < count_ ? cells_[index] : nullptr;
}

void DNMArray::RemoveAllObjects() {
    std::fill(cells_, cells_ + count_, nullptr);
    count_ = 0;
}

} // namespace dunmere
