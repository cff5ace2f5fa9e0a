/*
 * Keeps display objects in a reference-counted array whose order is the drawing order. A child
 * belongs to the array from the moment it is added, and reordering is a removal followed by a new
 * insertion.
 */
#include "DNMEngine/display/DisplayContainer.h"

#include "DNMEngine/display/DNMBasicObject.h"
#include "platform/Array.h"

namespace dunmere {

DisplayContainer::DisplayContainer() : children_(new platform::Array()) {}

DisplayContainer::~DisplayContainer() {
    removeAllDisplayChildren();
    children_->release();
}

void DisplayContainer::addDisplayChild(DNMBasicObject* object) {
    if (!object) return;
    children_->addObject(object);
    // Only after the array has taken its own reference; the other way round, a new object's count
    // would fall to zero first.
    object->release();  // the container's reference is the caller's
}

void DisplayContainer::removeDisplayChild(DNMBasicObject* object) {
    if (children_->containsObject(object)) children_->removeObject(object);
}

void DisplayContainer::removeAllDisplayChildren() { children_->removeAllObjects(); }

void DisplayContainer::setIndex(int index, DNMBasicObject* object) {
    if (!object || !children_->containsObject(object)) return;
    // Removal drops the array's reference, which may be the last one; this one keeps the object
    // alive until it is back in.
    object->retain();
    children_->removeObject(object);
    // With A, B, C, moving A to 2 leaves B, C and then gives B, C, A.
    children_->insertObject(object, index < 0 ? 0 : static_cast<std::size_t>(index));
    object->release();
}

void DisplayContainer::setToTop(DNMBasicObject* object) {
    if (!object || !children_->containsObject(object)) return;
    object->retain();
    children_->removeObject(object);
    children_->addObject(object);
    object->release();
}

long DisplayContainer::getIndexOfDisplayChild(DNMBasicObject* object) const {
    return children_->indexOfObject(object);
}

std::size_t DisplayContainer::getDisplayChildCount() const { return children_->count(); }

void DisplayContainer::Draw() {
    // Read the count at each step: a child's Draw may change the list.
    for (std::size_t i = 0; i < children_->count(); ++i)
        static_cast<DNMBasicObject*>(children_->objectAtIndex(i))->Draw();
}

} // namespace dunmere
