/*
 * Hands out one shared texture handle per base name and counts its uses. The static functions
 * forward to the single instance, where loading and unloading a held name only move its count.
 * Textures are given up in freeEntries, which runs for unused entries or for all of them. Each
 * entry carries two references, the cache's and the table's, and both must be dropped there.
 */
#include "DNMEngine/display/DNMTextureCache.h"

#include "DNMEngine/Utils/Shader/DNMShaderCache.h"
#include "DNMEngine/Utils/Shader/DNMTextureDrawer.h"
#include "DNMEngine/display/DNMTexture2D.h"
#include "DNMEngine/display/DNMTextureStorage.h"

#include "DNMEngine/Utils/DNMUtils.h"

#include "platform/Dictionary.h"
#include "platform/String.h"
#include "platform/TextureCache.h"

#include <vector>

namespace dunmere {

namespace {

const std::string& nameOf(platform::String* name) {
    // Static because a reference is returned, and a local string would be gone by then.
    static const std::string empty;
    return name ? name->getString() : empty;
}

// A null table, as before the first load, counts as holding nothing.
DNMTextureStorage* entry(platform::Dictionary* table, const std::string& name) {
    return table ? static_cast<DNMTextureStorage*>(table->objectForKey(name)) : nullptr;
}

} // namespace

DNMTextureCache* DNMTextureCache::GetInstance() {
    static DNMTextureCache* cache = new DNMTextureCache();
    return cache;
}

DNMTexture2D* DNMTextureCache::LoadTexture(const std::string& name) { return GetInstance()->loadTexture(name); }
DNMTexture2D* DNMTextureCache::LoadTexture(platform::String* name) { return LoadTexture(nameOf(name)); }
void DNMTextureCache::UnloadTexture(const std::string& name) { GetInstance()->unloadTexture(name); }
void DNMTextureCache::UnloadTexture(platform::String* name) { UnloadTexture(nameOf(name)); }
DNMTexture2D* DNMTextureCache::GetTextureWithName(const std::string& name) {
    return GetInstance()->getTextureWithName(name);
}
DNMTexture2D* DNMTextureCache::GetTextureWithName(platform::String* name) { return GetTextureWithName(nameOf(name)); }
void DNMTextureCache::CleanUpTextures() { GetInstance()->cleanUpTextures(); }
void DNMTextureCache::PrepareTexture(const std::string& name) {
    DNMTextureCache* cache = GetInstance();
    if (cache->textures_ && entry(cache->textures_, name)) return;
    // The key the texture's own load uses.
    platform::TextureCache::shared().prepareImage(DNMUtils::PathPreferringDocuments(DNMUtils::AppendSuffix(name)));
}
void DNMTextureCache::ResetShader() { GetInstance()->ResetShaderForAllTexture(); }

DNMTexture2D* DNMTextureCache::loadTexture(const std::string& name) {
    if (!textures_) textures_ = new platform::Dictionary();
    if (DNMTextureStorage* held = entry(textures_, name)) {
        // Two loads and one unload leave a count of 1, so a clean-up keeps the texture.
        ++held->useCount;
        return held->texture;
    }
    DNMTextureStorage* storage = new DNMTextureStorage();  // the cache's own reference
    storage->useCount = 1;
    DNMTexture2D* texture = new DNMTexture2D();
    // The entry is stored even when the file cannot be read: callers then get a handle whose
    // getTexture is null, and later loads return that same handle while it is held.
    texture->LoadTexture(name);
    storage->texture = texture;
    textures_->setObject(storage, name);  // and the table's
    return texture;
}

void DNMTextureCache::unloadTexture(const std::string& name) {
    DNMTextureStorage* held = entry(textures_, name);
    // The count stops at 0, so a surplus unload cannot cancel a later load.
    if (held && held->useCount > 0) --held->useCount;
}

// Adds no use, so the handle is good only while others keep the count above 0 or until the next
// clean-up.
DNMTexture2D* DNMTextureCache::getTextureWithName(const std::string& name) {
    DNMTextureStorage* held = entry(textures_, name);
    return held ? held->texture : nullptr;
}

int DNMTextureCache::useCountOf(const std::string& name) const {
    DNMTextureStorage* held = entry(textures_, name);
    return held ? held->useCount : -1;
}

template <typename Pred> void DNMTextureCache::freeEntries(Pred pred) {
    if (!textures_) return;
    // Names are collected first and removed after the walk, since taking entries out of the table
    // would disturb the iteration over it.
    std::vector<std::string> freed;
    for (const auto& kv : *textures_) {
        auto* storage = static_cast<DNMTextureStorage*>(kv.second);
        if (!pred(storage)) continue;
        // Must precede the release, because the handle's destructor does not give up the engine
        // texture.
        storage->texture->Unload();
        storage->texture->release();
        storage->texture = nullptr;
        storage->release();  // the cache's reference; the table's goes below
        freed.push_back(kv.first);
    }
    for (const std::string& name : freed) textures_->removeObjectForKey(name);
}

void DNMTextureCache::cleanUpTextures() {
    freeEntries([](DNMTextureStorage* s) { return s->useCount < 1; });
}

void DNMTextureCache::forceRemoveAllTextures() {
    // Takes textures still in use as well, so handles obtained earlier must not be used
    // afterwards.
    freeEntries([](DNMTextureStorage*) { return true; });
}

void DNMTextureCache::ResetShaderForAllTexture() {
    // The programs are reloaded first so that the loop puts the new ones on the textures.
    DNMShaderCache::sharedShaderCache()->ReloadShader();
    if (!textures_) return;
    for (const auto& kv : *textures_) {
        auto* storage = static_cast<DNMTextureStorage*>(kv.second);
        // Handles whose load failed hold no engine texture and are passed over.
        if (storage->texture && storage->texture->getTexture()) {
            DNMTextureDrawer::SetShaderProgram(storage->texture->getTexture());
        }
    }
}

} // namespace dunmere
