#pragma once

#include "platform/Object.h"

namespace dunmere {

// The framework's display object. Only its drawing entry is here so far; the
// textured quad, its transform and its animation are still to come.
class DNMBasicObject : public platform::Object {
public:
    DNMBasicObject() = default;
    ~DNMBasicObject() override = default;

    virtual void Draw() {}
};

} // namespace dunmere
