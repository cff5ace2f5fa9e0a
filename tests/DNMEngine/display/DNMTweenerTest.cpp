// Move tweens: the glide toward the target, the per-frame pass over the list
// and the callbacks.
#include "DNMEngine/display/DNMBasicObject.h"
#include "DNMEngine/display/DNMTweener.h"

#include "DisplayFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using dunmere::DNMBasicObject;
using dunmere::DNMTweener;

namespace {

// Records the callbacks it receives, and can act in them.
class Listener : public platform::Object {
public:
    // The object is recorded before the hook runs, so inside onFinish the list already counts the
    // current call. The two-leg test relies on that to tell its first finish from its second.
    void finished(platform::Object* o) {
        finishes.push_back(static_cast<DNMBasicObject*>(o));
        if (onFinish) onFinish(static_cast<DNMBasicObject*>(o));
    }
    void stepped(platform::Object* o) {
        steps.push_back(static_cast<DNMBasicObject*>(o));
        if (onStep) onStep(static_cast<DNMBasicObject*>(o));
    }
    std::vector<DNMBasicObject*> finishes, steps;
    // Optional hooks, empty by default. They let a test change the tween list from inside the pass
    // that is walking it.
    std::function<void(DNMBasicObject*)> onFinish, onStep;
};

const platform::SelectorObject kFinished = VQ_SEL_OBJECT(Listener::finished);
const platform::SelectorObject kStepped = VQ_SEL_OBJECT(Listener::stepped);

struct MoveTween : ::testing::Test {
    void SetUp() override { vqtest::resetEngine(false); }
    // The tween list is shared by the process and its entries point at this fixture's listener, so
    // it is emptied before the listener is destroyed.
    void TearDown() override { DNMTweener::RemoveAllTweens(); }

    // A 10 x 10 object centred at (x, y).
    std::unique_ptr<DNMBasicObject, void (*)(DNMBasicObject*)> object(float x, float y) {
        auto* o = new DNMBasicObject;
        o->InitializeSimple(0, 0, 10, 10, nullptr);
        o->SetCenter(x, y);
        // These objects are reference counted, so the pointer gives up its reference through
        // release() instead of deleting the object.
        return {o, [](DNMBasicObject* p) { p->release(); }};
    }
    void add(DNMBasicObject* o, float x, float y, int steps, bool withStep = false) {
        // The fixture's listener is the target of every tween added here, and that target is also
        // what the pause calls use to pick out a screen's tweens.
        DNMTweener::AddTween(o, x, y, steps, &listener, kFinished, withStep ? kStepped : nullptr, false);
    }
    // Frames until the object's tween ends (-1 if not within `limit`).
    int framesToArrive(DNMBasicObject* o, int limit = 1000) {
        // Frames are counted from 1, so a tween that ends in the very first update gives 1. The
        // limit keeps a tween that never ends from hanging the test.
        for (int frame = 1; frame <= limit; ++frame) {
            DNMTweener::UpdateTweens();
            if (!DNMTweener::IsTweenActiveForObject(o)) return frame;
        }
        return -1;
    }
    Listener listener;
};

} // namespace

TEST_F(MoveTween, OneStepArrivesAtOnceAndCallsBackOnce) {
    auto o = object(0, 0);
    add(o.get(), 50, 40, 1);
    EXPECT_EQ(framesToArrive(o.get()), 1);
    EXPECT_EQ(o->GetCenterX(), 50);
    EXPECT_EQ(o->GetCenterY(), 40);
    EXPECT_EQ(listener.finishes, (std::vector<DNMBasicObject*>{o.get()}));
    // A further update must not repeat the callback, which shows that the finished tween has left
    // the list.
    DNMTweener::UpdateTweens();
    EXPECT_EQ(listener.finishes.size(), 1u);
}

TEST_F(MoveTween, CoversAFixedShareOfWhatRemainsEachFrame) {
    auto o = object(0, 0);
    // With 10 steps, each update covers a tenth of what remains: 100 / 10 = 10 first, then 90 / 10
    // = 9 more, which gives 19. The step count sets the pace and is not the number of frames.
    add(o.get(), 100, 0, 10, true);
    DNMTweener::UpdateTweens();
    EXPECT_FLOAT_EQ(o->GetCenterX(), 10);
    DNMTweener::UpdateTweens();
    EXPECT_FLOAT_EQ(o->GetCenterX(), 19);
    // 0.9^65 x 100 is about 0.105, 0.9^66 x 100 about 0.095: the 66th update arrives.
    EXPECT_EQ(framesToArrive(o.get()), 64);
    // Compared exactly, because a glide by shares only ever nears its target. The last update has
    // to set the position outright.
    EXPECT_EQ(o->GetCenterX(), 100) << "snaps onto the target";
    // Of the 66 updates, the arriving one calls the finish callback instead of the step callback,
    // which leaves 65.
    EXPECT_EQ(listener.steps.size(), 65u) << "a step callback after each update that did not arrive";
    EXPECT_EQ(listener.finishes.size(), 1u);
}

TEST_F(MoveTween, FewerThanOneStepCountsAsOne) {
    auto o = object(0, 0);
    // Zero steps is taken as one, so the object covers the whole distance in one update.
    add(o.get(), 30, 30, 0);
    EXPECT_EQ(framesToArrive(o.get()), 1);
    EXPECT_EQ(o->GetCenterX(), 30);
}

TEST_F(MoveTween, AnObjectHasOneTweenAtATime) {
    auto o = object(0, 0);
    add(o.get(), 100, 0, 10);
    testing::internal::CaptureStderr();
    // The second tween is refused, not swapped in. Its single step would have put the object at
    // -100 in the next update, so a position of 10 shows that the first one is still in charge.
    add(o.get(), -100, 0, 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "\nError adding tween...already tweening object\n");
    DNMTweener::UpdateTweens();
    EXPECT_FLOAT_EQ(o->GetCenterX(), 10) << "the first tween goes on";
}

TEST_F(MoveTween, TheTweenBehindAnArrivingOneRunsInTheSameFrame) {
    auto a = object(0, 0), b = object(0, 0);
    add(a.get(), 10, 0, 1);
    add(b.get(), 100, 0, 10);
    // The first tween leaves the list during this pass. The one behind it must still get its turn,
    // or it would lose a frame whenever a neighbour arrives.
    DNMTweener::UpdateTweens();
    EXPECT_FALSE(DNMTweener::IsTweenActiveForObject(a.get()));
    EXPECT_FLOAT_EQ(b->GetCenterX(), 10);
}

TEST_F(MoveTween, PausedTweensOfAScreenHoldTheirObject) {
    auto o = object(0, 0), other = object(0, 0);
    Listener elsewhere;
    add(o.get(), 100, 0, 10);
    // This tween has a different target and no callbacks, so it stands for another screen and must
    // not be paused.
    DNMTweener::AddTween(other.get(), 100, 0, 10, &elsewhere, nullptr, nullptr, false);
    DNMTweener::UpdateTweens();
    DNMTweener::PauseTweensInAScreen(&listener);
    for (int i = 0; i < 5; ++i) DNMTweener::UpdateTweens();
    EXPECT_FLOAT_EQ(o->GetCenterX(), 10);
    // Six updates bring it to 100 x (1 - 0.9^6), about 46.9, while the paused object stays at the
    // 10 it reached in one.
    EXPECT_GT(other->GetCenterX(), 40) << "only the screen's tweens pause";
    DNMTweener::UnpauseTweensInAScreen(&listener);
    DNMTweener::UpdateTweens();
    EXPECT_FLOAT_EQ(o->GetCenterX(), 19) << "goes on from where it stood";
}

TEST_F(MoveTween, RemovalEndsTweensWithoutCallbacks) {
    auto a = object(0, 0), b = object(0, 0), c = object(0, 0);
    for (auto* o : {a.get(), b.get(), c.get()}) add(o, 100, 0, 10, true);
    EXPECT_TRUE(DNMTweener::RemoveTweenOfObject(b.get()));
    // The result tells whether a tween was there to remove, so a second removal gives false and
    // does no harm.
    EXPECT_FALSE(DNMTweener::RemoveTweenOfObject(b.get()));
    EXPECT_TRUE(DNMTweener::IsTweenActiveForObject(a.get()));
    DNMTweener::RemoveAllTweens();
    EXPECT_FALSE(DNMTweener::IsTweenerActive());
    DNMTweener::UpdateTweens();
    EXPECT_TRUE(listener.finishes.empty());
    EXPECT_TRUE(listener.steps.empty());
    // No update ran while the tweens were in the list, so the object has not moved. Removal
    // neither snaps it to its target nor calls back.
    EXPECT_EQ(a->GetCenterX(), 0);
}

TEST_F(MoveTween, AFinishCallbackCanStartTheNextLegAtOnce) {
    auto o = object(0, 0);
    listener.onFinish = [this](DNMBasicObject* moved) {
        // Adding from the callback works only because the arriving tween has already left the
        // list; otherwise it would be refused as a second tween for the same object. The size
        // check stops the chain after two legs.
        if (listener.finishes.size() == 1) add(moved, 0, 50, 1);
    };
    add(o.get(), 50, 0, 1);
    DNMTweener::UpdateTweens();  // both legs: the new tween runs in the same pass
    EXPECT_EQ(listener.finishes.size(), 2u);
    EXPECT_EQ(o->GetCenterX(), 0);
    EXPECT_EQ(o->GetCenterY(), 50);
}

TEST_F(MoveTween, CallbacksMayRemoveTweensDuringThePass) {
    auto a = object(0, 0), b = object(0, 0), c = object(0, 0);
    // a's step removes every tween; b's finish must not run, c's must not move.
    listener.onStep = [](DNMBasicObject*) { DNMTweener::RemoveAllTweens(); };
    // Ten steps, so this object does not arrive and its step callback fires. That callback empties
    // the list while two more tweens wait behind it in the same pass.
    add(a.get(), 100, 0, 10, true);
    // A single step would finish this tween in the same pass, so an empty finish list proves that
    // the pass stopped after the removal.
    DNMTweener::AddTween(b.get(), 10, 0, 1, &listener, kFinished, nullptr, false);
    DNMTweener::AddTween(c.get(), 100, 0, 10, nullptr, nullptr, nullptr, false);
    DNMTweener::UpdateTweens();
    EXPECT_FALSE(DNMTweener::IsTweenerActive());
    EXPECT_TRUE(listener.finishes.empty());
    EXPECT_EQ(c->GetCenterX(), 0);

    // A finish that removes its own object's tween (already gone) and another's.
    listener.onStep = nullptr;
    // The first object's finish removes the tween that is next in line. The pass must then end
    // cleanly without moving that object.
    listener.onFinish = [&](DNMBasicObject*) { DNMTweener::RemoveTweenOfObject(c.get()); };
    DNMTweener::AddTween(a.get(), 10, 0, 1, &listener, kFinished, nullptr, false);
    DNMTweener::AddTween(c.get(), 100, 0, 10, nullptr, nullptr, nullptr, false);
    DNMTweener::UpdateTweens();
    EXPECT_FALSE(DNMTweener::IsTweenerActive());
    EXPECT_EQ(c->GetCenterX(), 0);
}

TEST_F(MoveTween, TheListHoldsAtMost200) {
    std::vector<std::unique_ptr<DNMBasicObject, void (*)(DNMBasicObject*)>> objects;
    for (int i = 0; i < 201; ++i) objects.push_back(object(0, 0));
    testing::internal::CaptureStderr();
    // Every object has a one-step tween, so the single update below ends all those that were
    // accepted.
    for (auto& o : objects) add(o.get(), 10, 0, 1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Error adding tween"), std::string::npos);
    // Indexes start at 0, so object 199 holds the last of the 200 places and object 200 is the one
    // turned away.
    EXPECT_TRUE(DNMTweener::IsTweenActiveForObject(objects[199].get()));
    EXPECT_FALSE(DNMTweener::IsTweenActiveForObject(objects[200].get()));
    DNMTweener::UpdateTweens();
    EXPECT_FALSE(DNMTweener::IsTweenerActive());
    EXPECT_EQ(listener.finishes.size(), 200u);
}

TEST_F(MoveTween, AnObjectDestroyedMidGlideTakesItsTweenAlong) {
    auto* o = new DNMBasicObject;
    o->InitializeSimple(0, 0, 10, 10, nullptr);
    o->SetCenter(0, 0);
    auto other = object(0, 0);
    add(o, 100, 0, 10, true);
    add(other.get(), 100, 0, 10);
    DNMTweener::UpdateTweens();
    // This drops the last reference while the tween is still listed. From here on the pointer
    // serves only as a value to compare with and must not be followed.
    o->release();  // its screen closed while it glided
    EXPECT_FALSE(DNMTweener::IsTweenActiveForObject(o));
    DNMTweener::UpdateTweens();  // touches no freed object
    // The one step callback came from the update before the release, and the second update adds
    // none.
    EXPECT_EQ(listener.steps.size(), 1u);
    EXPECT_FLOAT_EQ(other->GetCenterX(), 19) << "the other tweens go on";

    // Destroyed by its own step callback, in the middle of the pass.
    auto* doomed = new DNMBasicObject;
    doomed->InitializeSimple(0, 0, 10, 10, nullptr);
    // Only the doomed object's tween is added with a step callback, so this release never reaches
    // the other one. The pass must not touch the object again once the callback returns.
    listener.onStep = [](DNMBasicObject* moved) { moved->release(); };
    add(doomed, 100, 0, 10, true);
    DNMTweener::UpdateTweens();
    EXPECT_FALSE(DNMTweener::IsTweenActiveForObject(doomed));
    // The third update of this tween: 19 + (100 - 19) / 10 = 27.1.
    EXPECT_FLOAT_EQ(other->GetCenterX(), 27.1f) << "the tween behind it still ran";
}
