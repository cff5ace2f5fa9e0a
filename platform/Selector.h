#pragma once

#include "platform/Object.h"

namespace platform {

// Member-function selectors: a target object plus a pointer to one of its
// member functions, converted to the base's member-pointer type. The target's
// class must derive from Object through single, non-virtual inheritance.
using SelectorVoid = void (Object::*)();
using SelectorObject = void (Object::*)(Object*);
using SelectorFloat = void (Object::*)(float);

} // namespace platform

#define VQ_SEL_VOID(method) static_cast<platform::SelectorVoid>(&method)
#define VQ_SEL_OBJECT(method) static_cast<platform::SelectorObject>(&method)
#define VQ_SEL_FLOAT(method) static_cast<platform::SelectorFloat>(&method)
