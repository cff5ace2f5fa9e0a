#pragma once

#include "platform/Object.h"

#include <string>

namespace platform {
class String;
}

namespace dunmere {

class DNMTexture2D;

// Every texture of the framework, by base name, with a use count. Only the
// calls the screen base and the frame loop make are here so far.
class DNMTextureCache : public platform::Object {
public:
    static void UnloadTexture(const std::string& name);
    static void UnloadTexture(platform::String* name);
    static void CleanUpTextures();
    // After a return to the foreground: the shader programs anew, and on every
    // held texture again.
    static void ResetShader();
};

} // namespace dunmere
