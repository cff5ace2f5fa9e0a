#include "DNMEngine/display/Tweener.h"

#include "DNMEngine/core/DNMArray.h"
#include "DNMEngine/display/Tween.h"

#include <cstdio>
#include <utility>

namespace dunmere {

namespace {

struct TweenList {
    DNMArray tweens;
    std::uint32_t pass = 0;
    // Counts the changes made outside a pass's own removals: a pass that
    // sees it move looks at the list again from the front.
    std::uint32_t changes = 0;
};

TweenList& list() {
    static TweenList* tweens = new TweenList;  // lives for the process
    return *tweens;
}

Tween* tweenAt(int index) { return static_cast<Tween*>(list().tweens.ObjectAtIndex(index)); }

void setPausedFor(const platform::Object* target, bool paused) {
    DNMArray& tweens = list().tweens;
    for (int i = 0; i < tweens.Count(); ++i) {
        if (tweenAt(i)->getTarget() == target) tweenAt(i)->setPaused(paused);
    }
}

} // namespace

void Tweener::Initialize() {}

void Tweener::AddTween(std::string easing, float startValue, float endValue, int duration, platform::Object* target,
                       platform::SelectorVoid onComplete, platform::SelectorObject onUpdate) {
    TweenList& l = list();
    if (l.tweens.Count() >= DNMArray::kCapacity) {
        std::fprintf(stderr, "Tweener: %d tweens running already; tween \"%s\" refused\n", DNMArray::kCapacity,
                     easing.c_str());
        return;
    }
    auto* tween = new Tween();
    tween->init(std::move(easing), startValue, endValue, duration, target, onComplete, onUpdate);
    l.tweens.AddObject(tween);
    ++l.changes;
}

void Tweener::UpdateTweens() {
    TweenList& l = list();
    if (++l.pass == 0) ++l.pass;  // 0 marks a tween no pass has run
    const std::uint32_t pass = l.pass;
    int i = 0;
    while (i < l.tweens.Count()) {
        Tween* tween = tweenAt(i);
        if (tween->visitedPass_ == pass) {
            ++i;
            continue;
        }
        tween->visitedPass_ = pass;
        const std::uint32_t changes = l.changes;
        tween->retain();  // its update callback may remove it
        if (tween->Run()) {
            // A finished step calls nothing, so the tween is still at i. It
            // leaves the list before its completion, which may start the next.
            l.tweens.RemoveObjectAtIndex(i);
            tween->finishAndCleanUp();
            tween->release();  // the list's reference
        } else {
            ++i;
        }
        tween->release();
        // A callback added or removed tweens: the ones not run yet are found
        // again from the front.
        if (l.changes != changes) i = 0;
    }
}

void Tweener::RemoveAllTweens() {
    TweenList& l = list();
    while (l.tweens.Count() > 0) {
        Tween* tween = tweenAt(0);
        l.tweens.RemoveObjectAtIndex(0);
        ++l.changes;
        tween->release();
    }
}

void Tweener::RemoveTweensInAScreen(const platform::Object* target) {
    TweenList& l = list();
    int i = 0;
    while (i < l.tweens.Count()) {
        Tween* tween = tweenAt(i);
        if (tween->getTarget() != target) {
            ++i;
            continue;
        }
        l.tweens.RemoveObjectAtIndex(i);
        ++l.changes;
        tween->release();
    }
}

void Tweener::PauseTweensInAScreen(const platform::Object* target) { setPausedFor(target, true); }

void Tweener::UnpauseTweensInAScreen(const platform::Object* target) { setPausedFor(target, false); }

bool Tweener::IsTweenerActive() { return list().tweens.Count() > 0; }

int Tweener::TweenCount() { return list().tweens.Count(); }

} // namespace dunmere
