#include "DNMEngine/display/DNMTextureCache.h"

namespace dunmere {

void DNMTextureCache::UnloadTexture(const std::string&) {}
void DNMTextureCache::UnloadTexture(platform::String*) {}
void DNMTextureCache::CleanUpTextures() {}
void DNMTextureCache::ResetShader() {}

} // namespace dunmere
