#include "DNMEngine/display/DNMTweener.h"

#include "DNMEngine/core/DNMArray.h"
#include "DNMEngine/display/DNMTween.h"

#include <cstdio>

namespace dunmere {

namespace {

// Holds one reference to each tween.
DNMArray& tweens() {
    static DNMArray* list = new DNMArray;  // lives for the process
    return *list;
}

DNMTween* tweenAt(int index) { return static_cast<DNMTween*>(tweens().ObjectAtIndex(index)); }

int indexOfObject(const DNMBasicObject* object) {
    DNMArray& list = tweens();
    for (int i = 0; i < list.Count(); ++i) {
        if (tweenAt(i)->getObject() == object) return i;
    }
    return -1;
}

void setPausedFor(const void* screen, bool paused) {
    DNMArray& list = tweens();
    for (int i = 0; i < list.Count(); ++i) {
        if (tweenAt(i)->getTarget() == screen) tweenAt(i)->setPaused(paused);
    }
}

} // namespace

void DNMTweener::AddTween(DNMBasicObject* object, float x, float y, int steps, platform::Object* target,
                          platform::SelectorObject onFinish, platform::SelectorObject onStep, bool unused) {
    if (!object) return;
    if (IsTweenActiveForObject(object)) {
        std::fprintf(stderr, "\nError adding tween...already tweening object\n");
        return;
    }
    if (tweens().Count() >= DNMArray::kCapacity) {
        std::fprintf(stderr, "\nError adding tween...too many tweens (%d)\n", DNMArray::kCapacity);
        return;
    }
    tweens().AddObject(new DNMTween(object, x, y, steps, target, onFinish, onStep, unused));
}

bool DNMTweener::IsTweenActiveForObject(const DNMBasicObject* object) { return indexOfObject(object) >= 0; }

bool DNMTweener::RemoveTweenOfObject(const DNMBasicObject* object) {
    const int index = indexOfObject(object);
    if (index < 0) return false;
    DNMTween* tween = tweenAt(index);
    tweens().RemoveObjectAtIndex(index);
    tween->release();
    return true;
}

void DNMTweener::UpdateTweens() {
    DNMArray& list = tweens();
    int i = 0;
    while (i < list.Count()) {
        DNMTween* tween = tweenAt(i);
        // Callbacks may add and remove tweens, this one included: keep it
        // alive and find it again afterwards.
        tween->retain();
        const bool arrived = tween->Run();
        const int at = list.GetIndexOfObject(tween);  // tweens are equal only to themselves
        if (at < 0) {
            // Removed by its step callback; what moved into its place runs next.
            tween->release();
            continue;
        }
        if (arrived) {
            // Out of the list before the callback, so that the callback can
            // start the object's next tween.
            list.RemoveObjectAtIndex(at);
            tween->FinishAndCleanUp();
            tween->release();  // the list's reference
            i = at;
        } else {
            i = at + 1;
        }
        tween->release();
    }
}

void DNMTweener::RemoveAllTweens() {
    DNMArray& list = tweens();
    while (list.Count() > 0) {
        DNMTween* tween = tweenAt(list.Count() - 1);
        list.RemoveObjectAtIndex(list.Count() - 1);
        tween->release();
    }
}

bool DNMTweener::IsTweenerActive() { return tweens().Count() > 0; }

void DNMTweener::PauseTweensInAScreen(const void* screen) { setPausedFor(screen, true); }

void DNMTweener::UnpauseTweensInAScreen(const void* screen) { setPausedFor(screen, false); }

} // namespace dunmere
