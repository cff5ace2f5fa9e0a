#pragma once

#include "platform/Object.h"

#include <string>

namespace platform {
class Dictionary;
class String;
}

namespace dunmere {

class DNMTexture2D;

// Every texture of the framework, by base name ("GamePlayScreen"), with a use
// count: loading a held name counts one more use, unloading one less, and
// only a clean-up frees the textures whose count has reached 0. GL thread only.
class DNMTextureCache : public platform::Object {
public:
    static DNMTextureCache* GetInstance();

    static DNMTexture2D* LoadTexture(const std::string& name);
    static DNMTexture2D* LoadTexture(platform::String* name);
    static void UnloadTexture(const std::string& name);
    static void UnloadTexture(platform::String* name);
    static DNMTexture2D* GetTextureWithName(const std::string& name);
    static DNMTexture2D* GetTextureWithName(platform::String* name);
    static void CleanUpTextures();
    // Has the texture of that name decoded ahead, off the GL thread, so that
    // its LoadTexture only uploads it; nothing when it is held already.
    static void PrepareTexture(const std::string& name);
    // After a return to the foreground: the shader programs anew, and on every
    // held texture again.
    static void ResetShader();

    DNMTexture2D* loadTexture(const std::string& name);
    void unloadTexture(const std::string& name);
    DNMTexture2D* getTextureWithName(const std::string& name);
    void cleanUpTextures();
    void forceRemoveAllTextures();
    void ResetShaderForAllTexture();

    // The use count of a name; -1 when it is not held.
    int useCountOf(const std::string& name) const;

private:
    DNMTextureCache() = default;
    ~DNMTextureCache() override = default;  // the singleton lives for the process

    // Releases every entry `pred` picks, then takes them out of the table.
    template <typename Pred> void freeEntries(Pred pred);

    platform::Dictionary* textures_ = nullptr;  // name -> DNMTextureStorage
};

} // namespace dunmere
