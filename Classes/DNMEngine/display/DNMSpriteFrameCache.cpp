/*
 * Turns the JSON text of a sprite atlas into frames, grouped by folder into animations.
 * LoadSpriteFramesFromFile finds and reads the file and hands its text to addFrames, which fills
 * the animation table and returns the names it created. That list is stored under the file name,
 * and RemoveSpriteAnimationByName later walks it to know which animations to drop. A file counts
 * as loaded only once parsing has reached its frames, so one that failed earlier can be tried
 * again.
 */
#include "DNMEngine/display/DNMSpriteFrameCache.h"

#include "DNMEngine/core/DNMJson.h"
#include "DNMEngine/Utils/DNMUtils.h"
#include "DNMEngine/core/DNMString.h"
#include "DNMEngine/display/DNMSpriteAnimation.h"
#include "DNMEngine/display/DNMSpriteFrame.h"
#include "DNMEngine/display/EngineUtils.h"

#include "platform/Array.h"
#include "platform/Dictionary.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/String.h"

#include <cstdio>

namespace dunmere {

namespace {

// Animation name for frames whose own name has no folder part.
const char* const kRootFolder = "DNMDefaultRootFolder";

bool isHD() { return EngineUtils::GetInstance()->getIsHDDisplay(); }

float number(const DNMJson::Object& o, const char* name, float divisor) {
    return static_cast<float>(o.getNumber(name).getValue()) / divisor;
}

// "GamePlayScreen-hd.png" -> "GamePlayScreen".
std::string textureNameOf(const std::string& image) {
    // Just the part from the last dot on is cut, so "a.b-hd.png" keeps "a.b-hd" here; a name
    // without a dot stays whole.
    const std::size_t dot = image.rfind('.');
    std::string name = dot == std::string::npos ? image : image.substr(0, dot);
    // Each pass searches from the start and takes out three characters, so every "-hd" goes,
    // wherever it stands, and the loop ends.
    for (std::size_t at; (at = name.find("-hd")) != std::string::npos;) name.erase(at, 3);
    return name;
}

} // namespace

DNMSpriteFrameCache* DNMSpriteFrameCache::GetInstance() {
    static DNMSpriteFrameCache* cache = new DNMSpriteFrameCache();
    return cache;
}

DNMSpriteFrameCache::DNMSpriteFrameCache()
    : animations_(new platform::Dictionary()), loadedFiles_(new platform::Dictionary()) {}

// The set accepts a file name once, so further failures of the same file stay silent, even for
// another reason, until a load that yields a list erases the name.
void DNMSpriteFrameCache::reportOnce(const std::string& file, const std::string& what) {
    if (reported_.insert(file).second) platform::logTag("DNM", "sprite atlas %s: %s", file.c_str(), what.c_str());
}

void DNMSpriteFrameCache::LoadSpriteFramesFromFile(platform::String* name) {
    if (!name) return;
    // The suffix is added before the lookup because the full file name is the key of loadedFiles_.
    const std::string file = DNMUtils::AppendSuffix(name->getString(), ".json");
    if (loadedFiles_->objectForKey(file)) {
        std::fprintf(stderr, "\n%s was already loaded\n", file.c_str());
        return;
    }
    const std::string path = platform::FileUtils::fullPathForFilename(DNMUtils::PathPreferringDocuments(file));
    std::string text;
    if (!platform::FileUtils::getFileData(path, text)) {
        reportOnce(file, "missing or unreadable");
        return;
    }
    std::string error;
    // Both results can be set at once: when a later frame is bad, the frames before it are kept,
    // the error is logged and the file is still recorded as loaded.
    platform::Array* created = addFrames(text.c_str(), error);
    if (!error.empty()) reportOnce(file, error);
    if (!created) return;
    reported_.erase(file);
    loadedFiles_->setObject(created, file);
    created->release();
}

platform::Array* DNMSpriteFrameCache::AddFramesFromDict(const char* text) {
    std::string error;
    return addFrames(text, error);
}

platform::Array* DNMSpriteFrameCache::addFrames(const char* text, std::string& error) {
    // Divisor from atlas pixels to points: on a high-definition display a width of 128 becomes 64.
    // The display decides this, not the file name.
    const float s = isHD() ? 2.0f : 1.0f;
    // Dealloc leaves the table null, so a later load has to make a new one.
    if (!animations_) animations_ = new platform::Dictionary();
    platform::Array* created = nullptr;
    try {
        DNMJson::Root root(text ? text : "");
        const DNMJson::Object& top = root.getObject();
        const DNMJson::Object& meta = top.getObject("meta");
        const DNMJson::Array& frames = top.getArray("frames");
        platform::String* textureName =
            platform::String::create(textureNameOf(meta.getString("image").getValueStr()));
        // Created only after the top-level parts were read: a JsonError before this line returns
        // null, one inside the loop returns the names gathered so far.
        created = new platform::Array();
        for (int i = 0; i < frames.childCount(); ++i) {
            const DNMJson::Object& f = frames.getObject(i);
            const std::string filename = f.getString("filename").getValueStr();
            const DNMJson::Object& rect = f.getObject("frame");
            const float x = number(rect, "x", s), y = number(rect, "y", s);
            const float w = number(rect, "w", s), h = number(rect, "h", s);
            const DNMJson::Object& source = f.getObject("sourceSize");
            const float sw = number(source, "w", s), sh = number(source, "h", s);
            const DNMJson::Object& trim = f.getObject("spriteSourceSize");
            const float tx = number(trim, "x", s), ty = number(trim, "y", s);
            const bool rotated = f.getBoolean("rotated").getValue();

            DNMSpriteFrame* frame = new DNMSpriteFrame();
            // The file gives the trim's y from the top, the frame wants it from the bottom. With
            // sh 100, ty 10 and h 30 the offset is 100 - (30 + 10) = 60.
            frame->InitializeSpriteFrameWithRect(platform::Rect(x, y, w, h), platform::Size(sw, sh),
                                                 platform::Point(tx, sh - (h + ty)), rotated);
            // The last component of the path names the frame, and what stands before it names the
            // animation.
            platform::String* path = DNMString::GetStringByDeletingPathExtension(platform::String::create(filename));
            frame->setName(DNMString::GetLastPathComponent(path));
            platform::String* folder = DNMString::GetStringByRemovingLastPathComponent(path);
            if (folder->length() == 0) folder = platform::String::create(kRootFolder);

            // A folder already in the table, even from an earlier atlas, just gains the frame. A
            // new one takes its source size from its first frame, and only then does its name join
            // the returned list.
            auto* animation = static_cast<DNMSpriteAnimation*>(animations_->objectForKey(folder->getString()));
            if (!animation) {
                animation = new DNMSpriteAnimation();
                animation->setTextureName(textureName);
                animation->setSourceWidth(sw);
                animation->setSourceHeight(sh);
                animations_->setObject(animation, folder->getString());
                animation->release();  // the table holds it
                created->addObject(folder);
            }
            animation->AddFramesToAnimation(frame);
        }
    } catch (const DNMJson::JsonError& e) {
        // Nothing is rolled back: frames added before the error stay in their animations.
        error = e.what();
    }
    return created;
}

DNMSpriteAnimation* DNMSpriteFrameCache::SpriteAnimationByName(platform::String* name) const {
    if (!name || !animations_) return nullptr;
    return static_cast<DNMSpriteAnimation*>(animations_->objectForKey(name->getString()));
}

void DNMSpriteFrameCache::RemoveSpriteAnimationByName(platform::String* name) {
    if (!name) return;
    const std::string key = name->getString() + ".json";
    auto* names = static_cast<platform::Array*>(loadedFiles_->objectForKey(key));
    if (!names) return;
    // The animations go before the file's entry, because that entry holds the list being walked
    // here.
    if (animations_) {
        for (platform::Object* o : *names) animations_->removeObjectForKey(static_cast<platform::String*>(o)->getString());
    }
    loadedFiles_->removeObjectForKey(key);
}

void DNMSpriteFrameCache::UnloadSpriteFramesFromFile(platform::String*) {}

void DNMSpriteFrameCache::Dealloc() {
    platform::safeRelease(animations_);
    animations_ = nullptr;
}

} // namespace dunmere
