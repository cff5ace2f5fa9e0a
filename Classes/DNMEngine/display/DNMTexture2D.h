#pragma once

#include "platform/Object.h"

#include <string>

namespace platform {
class Texture2D;
}

namespace dunmere {

// The framework's handle of an engine texture, loaded by base name: the
// "-hd" or plain PNG, from the documents folder when a downloaded copy is
// there, else from the package. GL thread only.
class DNMTexture2D : public platform::Object {
public:
    DNMTexture2D() = default;
    // Does not release the engine texture: Unload does.
    ~DNMTexture2D() override = default;

    // Loads the engine texture of the base name; returns this handle, which
    // holds no engine texture when the file is missing or unreadable.
    DNMTexture2D* LoadTexture(const std::string& name);
    // Gives the engine texture up: only this handle's reference when someone
    // besides the engine's cache still holds it, else the texture itself.
    void Unload();

    // Kept for callers of the old interface; they check and do nothing.
    bool CheckIfFileExits(const std::string& path);
    DNMTexture2D* LoadTextureFromPath(const std::string& path);
    void ShowWarning(const std::string& text);
    void UnloadMaskTexture();

    // The engine texture, or null.
    platform::Texture2D* getTexture() const { return texture_; }
    // With the resolution suffix and extension, as loaded.
    const std::string& getFileName() const { return fileName_; }

private:
    std::string fileName_;
    platform::Texture2D* texture_ = nullptr;
};

} // namespace dunmere
