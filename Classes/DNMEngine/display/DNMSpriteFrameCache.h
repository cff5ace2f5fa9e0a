#pragma once

#include "platform/Object.h"

#include <set>
#include <string>

namespace platform {
class Array;
class Dictionary;
class String;
}

namespace dunmere {

class DNMSpriteAnimation;

// Reads each sprite atlas (JSON) once and keeps its frames as animations named
// after the folders of the frame names, in points (values of "-hd" atlases
// are halved). GL thread only.
class DNMSpriteFrameCache : public platform::Object {
public:
    static DNMSpriteFrameCache* GetInstance();

    // Reads the atlas of the base name ("GamePlayScreen": the "-hd.json" or
    // ".json" file), from the documents folder when a copy is there, else from
    // the package; an atlas read before only says " was already loaded".
    void LoadSpriteFramesFromFile(platform::String* name);
    // Builds frames and animations from the JSON text; the names of the
    // animations it created (one reference, the caller's), or null when the
    // text is unusable before the first frame.
    platform::Array* AddFramesFromDict(const char* text);
    // Not retained for the caller; null when absent.
    DNMSpriteAnimation* SpriteAnimationByName(platform::String* name) const;
    // Forgets what one atlas file loaded ("GamePlayScreen-hd": the file name
    // without extension), so that the next load reads the file again.
    void RemoveSpriteAnimationByName(platform::String* name);
    // Loaded frames stay for the life of the process: this does nothing.
    void UnloadSpriteFramesFromFile(platform::String* name);
    void Dealloc();

private:
    DNMSpriteFrameCache();
    ~DNMSpriteFrameCache() override = default;  // the singleton lives for the process

    platform::Array* addFrames(const char* text, std::string& error);
    void reportOnce(const std::string& file, const std::string& what);

    platform::Dictionary* animations_;   // animation name -> DNMSpriteAnimation
    platform::Dictionary* loadedFiles_;  // atlas file name -> array of animation names
    std::set<std::string> reported_;     // atlas files whose failure was logged
};

} // namespace dunmere
