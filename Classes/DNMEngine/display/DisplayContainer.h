#pragma once

#include "platform/Object.h"

namespace platform {
class Array;
}

namespace dunmere {

class DNMBasicObject;

// An ordered list of display objects, drawn first to last (the first at the
// back). Adding a child takes over the caller's reference.
class DisplayContainer : public platform::Object {
public:
    DisplayContainer();
    ~DisplayContainer() override;

    // Takes over the one reference of an object the caller has just made:
    // the caller must not release it again.
    void addDisplayChild(DNMBasicObject* object);
    void removeDisplayChild(DNMBasicObject* object);
    void removeAllDisplayChildren();
    // Moves a child to the index counted after its removal; nothing for a non-child.
    void setIndex(int index, DNMBasicObject* object);
    // Moves a child to the end (drawn last, in front); nothing for a non-child.
    void setToTop(DNMBasicObject* object);
    // -1 when the object is not a child.
    long getIndexOfDisplayChild(DNMBasicObject* object) const;
    std::size_t getDisplayChildCount() const;

    // Draws every child in order.
    void Draw();

protected:
    platform::Array* children_;
};

} // namespace dunmere
