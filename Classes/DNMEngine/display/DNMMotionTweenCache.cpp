/*
 * Loads motion files into tweens and keeps them in one dictionary, keyed by the name without its
 * extension; loading uses the same add and remove steps that callers have.
 */
#include "DNMEngine/display/DNMMotionTweenCache.h"

#include "DNMEngine/display/DNMMotionTween.h"
#include "platform/Dictionary.h"

#include <cstdio>

namespace dunmere {

DNMMotionTweenCache* DNMMotionTweenCache::GetInstance() {
    static DNMMotionTweenCache* instance = new DNMMotionTweenCache;
    return instance;
}

DNMMotionTweenCache::DNMMotionTweenCache() : tweens_(new platform::Dictionary) {}

bool DNMMotionTweenCache::LoadMotionTween(const std::string& name) {
    if (tweens_->objectForKey(name)) {
        std::fprintf(stderr, "DNMMotionTweenCache: Overwriting an existing tween animation!\n");
        RemoveMotionTween(name);
    }
    auto* tween = new DNMMotionTween();
    // A file that fails part way through parsing still counts as loaded and is kept with what was
    // read.
    const bool loaded = tween->LoadMotionFromFile(name + ".xml") != nullptr;
    if (loaded) AddMotionTween(name, tween);
    // Gives up the reference from new: a kept tween lives on through the dictionary, a refused one
    // is freed.
    tween->release();
    return loaded;
}

DNMMotionTween* DNMMotionTweenCache::GetMotionTweenByName(const std::string& name) const {
    return static_cast<DNMMotionTween*>(tweens_->objectForKey(name));
}

void DNMMotionTweenCache::AddMotionTween(const std::string& name, DNMMotionTween* tween) {
    tweens_->setObject(tween, name);
}

void DNMMotionTweenCache::RemoveMotionTween(const std::string& name) { tweens_->removeObjectForKey(name); }

} // namespace dunmere
