#pragma once

#include "platform/Object.h"

namespace dunmere {

class DNMTexture2D;

// One entry of the texture cache: how many loads of the name are not yet
// matched by an unload, and the handle loaded for it (one reference). The
// entry releases nothing itself: the cache's clean-up releases the handle.
class DNMTextureStorage : public platform::Object {
public:
    int useCount = 0;
    DNMTexture2D* texture = nullptr;
};

} // namespace dunmere
