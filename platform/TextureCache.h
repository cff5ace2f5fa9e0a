#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>

namespace platform {

class Texture2D;

// The engine's texture cache: one texture per key (the path it was loaded
// from), holding one reference to each; and the record of the other GL
// textures the engine must rebuild when the GL context has been recreated
// (whoever makes one registers how to rebuild it). GL thread only.
class TextureCache {
public:
    static TextureCache& shared();

    // The texture of that key, loading the PNG file (a file-system path or a
    // package name) when the cache has none. Not retained for the caller.
    // Null when the file is missing or unreadable; each such path is reported
    // in the log once, until it loads.
    Texture2D* addImage(const std::string& path);
    // Starts decoding the PNG file of that key on a worker thread, so that a
    // later addImage of the key only uploads it (a screen about to open need
    // not decode its art in its first frame). Nothing when the key is cached
    // or already being prepared; a file that cannot be read is reported by
    // addImage as ever.
    void prepareImage(const std::string& path);
    // Keys prepared and not yet added.
    std::size_t preparedCount() const;
    Texture2D* textureForKey(const std::string& key) const;

    // Releases the cache's reference.
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    std::size_t count() const { return textures_.size(); }

    // Returns a key for removeReloadable (never 0).
    int addReloadable(std::function<void()> reload);
    void removeReloadable(int key);
    std::size_t reloadableCount() const { return reloaders_.size(); }

    // After the GL context was recreated: every cached texture reads its file
    // again into a new GL name (the old names went with the old context), then
    // every registered texture is rebuilt, in the order they were registered.
    void reloadAllTextures();

    // One line per cached texture (key, references, GL name, size) and a
    // total, for the log.
    std::string describe() const;

private:
    TextureCache() = default;
    std::map<std::string, Texture2D*> textures_;
    std::set<std::string> reported_;
    std::map<int, std::function<void()>> reloaders_;
    int nextKey_ = 1;
};

} // namespace platform
