#include "bonus/WinObject.h"

namespace dunmere {

WinObject::~WinObject() = default;

} // namespace dunmere
