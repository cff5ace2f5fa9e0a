#include "platform/TextureCache.h"

#include <vector>

namespace platform {

TextureCache& TextureCache::shared() {
    static TextureCache* cache = new TextureCache();  // lives for the process
    return *cache;
}

int TextureCache::addReloadable(std::function<void()> reload) {
    int key = nextKey_++;
    reloaders_.emplace(key, std::move(reload));
    return key;
}

void TextureCache::removeReloadable(int key) { reloaders_.erase(key); }

void TextureCache::reloadAllTextures() {
    // A reload may register or remove textures: take the keys first.
    std::vector<int> keys;
    for (const auto& r : reloaders_) keys.push_back(r.first);
    for (int key : keys) {
        auto it = reloaders_.find(key);
        if (it != reloaders_.end() && it->second) it->second();
    }
}

} // namespace platform
