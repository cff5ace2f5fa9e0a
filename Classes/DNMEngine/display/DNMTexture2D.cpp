#include "DNMEngine/display/DNMTexture2D.h"

#include "DNMEngine/Utils/Shader/DNMTextureDrawer.h"
#include "DNMEngine/Utils/DNMUtils.h"

#include "platform/Texture2D.h"
#include "platform/TextureCache.h"

#include <cstdio>

namespace dunmere {

DNMTexture2D* DNMTexture2D::LoadTexture(const std::string& name) {
    CheckIfFileExits(name);
    fileName_ = DNMUtils::AppendSuffix(name);
    const std::string key = DNMUtils::PathPreferringDocuments(fileName_);
    platform::TextureCache& engine = platform::TextureCache::shared();
    platform::Texture2D* texture = engine.textureForKey(key);
    if (!texture) {
        texture = engine.addImage(key);  // logs a missing file once
        if (texture) DNMTextureDrawer::SetShaderProgram(texture);
    }
    if (texture) texture->retain();
    platform::safeRelease(texture_);
    texture_ = texture;
    return this;
}

void DNMTexture2D::Unload() {
    if (!texture_) return;
    platform::Texture2D* texture = texture_;
    // The pointer goes with the reference, so a second Unload cannot release twice.
    texture_ = nullptr;
    if (texture->retainCount() > 2) {
        // Still held by someone besides the engine's cache: it stays loaded.
        texture->release();
        return;
    }
    platform::TextureCache::shared().removeTexture(texture);
    texture->release();
}

bool DNMTexture2D::CheckIfFileExits(const std::string&) { return false; }

DNMTexture2D* DNMTexture2D::LoadTextureFromPath(const std::string&) { return this; }

void DNMTexture2D::ShowWarning(const std::string&) {}

void DNMTexture2D::UnloadMaskTexture() {
    if (!texture_) std::fprintf(stderr, "\nTrying to release an unallocated texture!\n");
}

} // namespace dunmere
