/*
 * Maps keys to textures and owns one reference to each, handing out plain pointers. A file can
 * arrive in two steps: a worker thread decodes it ahead of time, then addImage() for the same key
 * takes the result and uploads it on the calling thread. Textures leave the map before they are
 * released. After a context loss the cached textures are reloaded first, then the registered
 * callbacks run.
 */
#include "platform/TextureCache.h"

#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Texture2D.h"

#include <future>
#include <memory>
#include <sstream>
#include <vector>

namespace platform {

TextureCache& TextureCache::shared() {
    static TextureCache* cache = new TextureCache();  // lives for the process
    return *cache;
}

namespace {

// Decodings on their way, by key. A static of its own (the cache lives for
// the process), so that at exit its futures wait for their workers before
// the package they read from goes.
std::map<std::string, std::future<std::unique_ptr<Image>>>& preparations() {
    static std::map<std::string, std::future<std::unique_ptr<Image>>> prepared;
    return prepared;
}

} // namespace

void TextureCache::prepareImage(const std::string& path) {
    if (textureForKey(path) || preparations().count(path)) return;
    // The path is captured by value because the worker outlives this call. Only decoding happens
    // there, no GL. `launch::async` makes it start now instead of waiting for get().
    preparations().emplace(path, std::async(std::launch::async, [path] {
        auto image = std::make_unique<Image>();
        if (!image->initWithPngFile(path, Image::Alpha::Premultiplied)) image.reset();
        return image;
    }));
}

std::size_t TextureCache::preparedCount() const { return preparations().size(); }

Texture2D* TextureCache::addImage(const std::string& path) {
    if (Texture2D* t = textureForKey(path)) return t;
    std::unique_ptr<Image> decoded;
    if (auto it = preparations().find(path); it != preparations().end()) {
        // Waits when the worker has not finished. A future gives its value once, so the entry
        // goes. A null result means decoding failed; initWithFile then tries again and supplies
        // the error text.
        decoded = it->second.get();
        preparations().erase(it);
    }
    Texture2D* texture = new Texture2D();
    std::string error;
    if (!(decoded ? texture->initWithDecodedFile(path, *decoded, error) : texture->initWithFile(path, error))) {
        texture->release();
        if (reported_.insert(path).second) logTag("TextureCache", "cannot load texture %s", error.c_str());
        return nullptr;
    }
    // Forgotten on success, so a later failure of the same path is logged again.
    reported_.erase(path);
    textures_[path] = texture;
    return texture;
}

Texture2D* TextureCache::textureForKey(const std::string& key) const {
    auto it = textures_.find(key);
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture) return;
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second == texture) {
            textures_.erase(it);
            texture->release();
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    auto it = textures_.find(key);
    if (it == textures_.end()) return;
    Texture2D* texture = it->second;
    textures_.erase(it);
    texture->release();
}

void TextureCache::removeAllTextures() {
    // Emptied before the releases, so the map never holds a pointer to a texture already
    // destroyed.
    auto textures = std::move(textures_);
    textures_.clear();
    for (auto& entry : textures) entry.second->release();
}

int TextureCache::addReloadable(std::function<void()> reload) {
    // Keys only grow, so the ordered map runs the callbacks in the order of registration.
    int key = nextKey_++;
    reloaders_.emplace(key, std::move(reload));
    return key;
}

void TextureCache::removeReloadable(int key) { reloaders_.erase(key); }

void TextureCache::reloadAllTextures() {
    for (auto& entry : textures_) {
        std::string error;
        // A texture that fails stays cached without a GL name, and the others are still reloaded.
        if (!entry.second->reload(error)) {
            logTag("TextureCache", "cannot reload texture %s: %s", entry.first.c_str(), error.c_str());
        }
    }
    // A reload may register or remove textures: take the keys first.
    std::vector<int> keys;
    for (const auto& r : reloaders_) keys.push_back(r.first);
    for (int key : keys) {
        // Looked up again, as an earlier callback may have removed it. Callbacks added during this
        // pass are not run.
        auto it = reloaders_.find(key);
        if (it != reloaders_.end() && it->second) it->second();
    }
}

std::string TextureCache::describe() const {
    std::ostringstream out;
    std::size_t bytes = 0;
    for (const auto& entry : textures_) {
        const Texture2D* t = entry.second;
        out << "\"" << entry.first << "\" rc=" << t->retainCount() << " id=" << t->name() << " " << t->pixelsWide()
            << " x " << t->pixelsHigh() << "\n";
        bytes += std::size_t(t->pixelsWide()) * t->pixelsHigh() * 4;
    }
    out << "TextureCache: " << textures_.size() << " textures, " << (bytes + 1023) / 1024 << " KB";
    return out.str();
}

} // namespace platform
