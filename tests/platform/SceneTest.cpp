// The director's frame, the scene graph's life cycle and multi-touch dispatch.
#include "platform/Director.h"
#include "platform/GLView.h"
#include "platform/Layer.h"
#include "platform/Node.h"
#include "platform/Set.h"
#include "platform/Touch.h"

#include "TestGl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

// Where every ProbeLayer writes. It must point to a live vector whenever a layer can enter, exit,
// draw or be touched.
std::vector<std::string>* g_events = nullptr;

// Records its life cycle and the touches it receives.
struct ProbeLayer : Layer {
    explicit ProbeLayer(std::string name) : name_(std::move(name)) {}
    void onEnter() override {
        g_events->push_back(name_ + ".enter");
        // The base class has to run as well: entering is when a layer with touches enabled gets
        // registered.
        Layer::onEnter();
    }
    void onExit() override {
        g_events->push_back(name_ + ".exit");
        Layer::onExit();
    }
    void draw() override { g_events->push_back(name_ + ".draw"); }
    void touchesBegan(Set* t, Event*) override { record("began", t); }
    void touchesMoved(Set* t, Event*) override { record("moved", t); }
    void touchesEnded(Set* t, Event*) override { record("ended", t); }
    void touchesCancelled(Set* t, Event*) override { record("cancelled", t); }
    void record(const char* kind, Set* touches) {
        // Builds entries such as "on.began 7@10,8/40": touch 7 at x 10, y 8 in the view, whose y
        // counts down from the top, and y 40 in GL, counted up from the bottom.
        std::string e = name_ + "." + kind;
        for (Object* o : *touches) {
            auto* touch = static_cast<Touch*>(o);
            Point v = touch->getLocationInView(), g = touch->getLocation();
            e += " " + std::to_string(touch->getID()) + "@" + std::to_string(int(v.x)) + "," +
                 std::to_string(int(v.y)) + "/" + std::to_string(int(g.y));
        }
        g_events->push_back(e);
    }
    std::string name_;
};

struct Counted : Object {
    explicit Counted(int* deaths) : deaths_(deaths) {}
    ~Counted() override { ++*deaths_; }
    int* deaths_;
};

struct SceneFixture : ::testing::Test {
    // As a member it is built before SetUp and destroyed after TearDown, so the context is there
    // for every frame and for the director's end.
    vqtest::GlContext gl{64, 48};
    std::vector<std::string> events;
    void SetUp() override {
        g_events = &events;
        GLView::shared().setFrameSize(64, 48);
        Director::shared().setOpenGLView(&GLView::shared());
    }
    void TearDown() override {
        // Ending the director makes running layers exit, and their onExit still writes to the
        // events, so the pointer is cleared afterwards.
        Director::shared().end();
        g_events = nullptr;
    }
};

// The parameters serve as arrays of length one; their addresses are valid for the duration of the
// call.
void begin(int id, float x, float y) { GLView::shared().handleTouchesBegin(1, &id, &x, &y); }
void end(int id, float x, float y) { GLView::shared().handleTouchesEnd(1, &id, &x, &y); }

} // namespace

TEST_F(SceneFixture, SceneEntersAtTheFirstFrameThenDrawsEachFrameWhileAnimating) {
    Scene* scene = Scene::create();
    auto* layer = new ProbeLayer("layer");
    scene->addChild(layer);
    // The scene has retained the layer, so this leaves the scene as its sole owner.
    layer->release();
    Director::shared().runWithScene(scene);
    EXPECT_TRUE(events.empty());  // nothing before the first frame

    // The scene was merely handed over before; this first frame enters it and then draws it.
    Director::shared().mainLoop();
    EXPECT_EQ(events, (std::vector<std::string>{"layer.enter", "layer.draw"}));
    EXPECT_EQ(Director::shared().getRunningScene(), scene);

    Director::shared().stopAnimation();
    Director::shared().mainLoop();
    EXPECT_EQ(events.size(), 2u);  // stopped: no draw
    Director::shared().startAnimation();
    Director::shared().mainLoop();
    EXPECT_EQ(events.back(), "layer.draw");

    Director::shared().runWithScene(Scene::create());  // refused: one scene runs
    EXPECT_EQ(Director::shared().getRunningScene(), scene);
    // TearDown calls end again, so a second call must be harmless.
    Director::shared().end();
    EXPECT_EQ(events.back(), "layer.exit");
}

TEST_F(SceneFixture, EachFrameEndsByDrainingTheThreadPool) {
    int deaths = 0;
    Director::shared().runWithScene(Scene::create());
    (new Counted(&deaths))->autorelease();
    // No scoped pool is open, so the object waits in the thread's pool until the end of this
    // frame.
    Director::shared().mainLoop();
    EXPECT_EQ(deaths, 1);
    Director::shared().stopAnimation();  // drained also while stopped
    (new Counted(&deaths))->autorelease();
    Director::shared().mainLoop();
    EXPECT_EQ(deaths, 2);
}

TEST_F(SceneFixture, TouchesReachEnabledRunningLayersWithBothOrigins) {
    Scene* scene = Scene::create();
    auto* on = new ProbeLayer("on");
    // Its touches are never enabled, so a single "off." entry below would mean that the dispatcher
    // ignores the flag.
    auto* off = new ProbeLayer("off");
    scene->addChild(on);
    scene->addChild(off);
    on->release();
    off->release();
    on->setTouchEnabled(true);  // not running yet: registered when it enters
    EXPECT_FALSE(Director::shared().getTouchDispatcher().hasDelegate(on));
    Director::shared().runWithScene(scene);
    Director::shared().mainLoop();
    // Drops the enter and draw entries, leaving touches alone to compare.
    events.clear();

    begin(7, 10, 8);   // view y 8 on a 48-high surface: GL y 40
    begin(9, 30, 40);
    int ids[2] = {7, 9};
    float xs[2] = {11, 31}, ys[2] = {9, 41};
    // Two fingers in one call arrive as one set and so make one "moved" entry. GL y is 48 - 9 = 39
    // and 48 - 41 = 7.
    GLView::shared().handleTouchesMove(2, ids, xs, ys);
    begin(7, 0, 0);    // already down: ignored
    int unknown = 3;
    float ux = 1, uy = 1;
    GLView::shared().handleTouchesMove(1, &unknown, &ux, &uy);  // not down: ignored
    // Cancels touch 9 alone; touch 7 stays down until its own end, after which none is left.
    GLView::shared().handleTouchesCancel(1, &ids[1], &xs[1], &ys[1]);
    end(7, 12, 10);
    EXPECT_EQ(GLView::shared().touchesDown(), 0u);

    EXPECT_EQ(events, (std::vector<std::string>{
                          "on.began 7@10,8/40",
                          "on.began 9@30,40/8",
                          "on.moved 7@11,9/39 9@31,41/7",
                          "on.cancelled 9@31,41/7",
                          "on.ended 7@12,10/38",
                      }));

    events.clear();
    // The layer is running now, so this takes effect at once, without waiting for an exit.
    on->setTouchEnabled(false);
    begin(1, 5, 5);
    // The view is shared between tests, so the touch is lifted again even though no layer hears
    // it.
    end(1, 5, 5);
    EXPECT_TRUE(events.empty());
}

TEST(Touch, PreviousLocationIsTheLastOne) {
    Touch t;
    // The first report has nothing before it, so the previous location equals the current one
    // until the second report.
    t.setTouchInfo(1, 5, 6);
    EXPECT_EQ(t.getPreviousLocationInView(), Point(5, 6));
    t.setTouchInfo(1, 7, 8);
    EXPECT_EQ(t.getPreviousLocationInView(), Point(5, 6));
    EXPECT_EQ(t.getLocationInView(), Point(7, 8));
}

TEST(Node, ChildrenAddedToARunningNodeEnterAndRemovedOnesExit) {
    std::vector<std::string> events;
    g_events = &events;
    Node root;
    // Entered by hand, without a director, which makes the root count as running; that is why
    // addChild enters the child at once.
    root.onEnter();
    auto* child = new ProbeLayer("child");
    root.addChild(child);
    EXPECT_EQ(events, std::vector<std::string>{"child.enter"});
    // Third reference, after the creator's and the root's. Removal drops the root's, leaving 2,
    // and the child can still be examined.
    child->retain();
    root.removeChild(child);
    EXPECT_EQ(events.back(), "child.exit");
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(child->retainCount(), 2u);
    child->release();
    child->release();
    // The vector is local to this test, so the global must not keep pointing to it.
    g_events = nullptr;
}
