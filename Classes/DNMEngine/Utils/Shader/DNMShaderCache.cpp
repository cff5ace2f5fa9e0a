#include "DNMEngine/Utils/Shader/DNMShaderCache.h"

namespace dunmere {

DNMShaderCache* DNMShaderCache::sharedShaderCache() {
    static DNMShaderCache* cache = new DNMShaderCache();
    return cache;
}

} // namespace dunmere
