#pragma once

#include <functional>
#include <map>

namespace platform {

// The engine's record of the GL textures it must rebuild when the GL context
// has been recreated: whoever makes a texture through the engine registers
// how to rebuild it. GL thread only.
class TextureCache {
public:
    static TextureCache& shared();

    // Returns a key for removeReloadable (never 0).
    int addReloadable(std::function<void()> reload);
    void removeReloadable(int key);
    std::size_t reloadableCount() const { return reloaders_.size(); }

    // Rebuilds every registered texture, in the order they were registered.
    void reloadAllTextures();

private:
    TextureCache() = default;
    std::map<int, std::function<void()>> reloaders_;
    int nextKey_ = 1;
};

} // namespace platform
