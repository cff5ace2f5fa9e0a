// The game layer on real GL surfaces: the geometry and letterbox it works out
// on entry, the clip checked in pixels read back, the order of one frame, and
// the conversion of touches and pinches.
#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/display/DNMGameLayer.h"
#include "DNMEngine/display/DNMScreenManager.h"
#include "DNMEngine/display/EngineUtils.h"
#include "ProbeScreen.h"
#include "TestGl.h"
#include "platform/AudioEngine.h"
#include "platform/Director.h"
#include "platform/GLProgram.h"
#include "platform/GLStateCache.h"
#include "platform/GLView.h"
#include "platform/Primitives.h"

#include <gtest/gtest.h>

#include <GLES2/gl2.h>

using namespace dunmere;
using Log = std::vector<std::string>;
using vqtest::Rgba;

namespace {

constexpr Rgba kUntouched{0, 0, 255, 255};
constexpr Rgba kDrawn{255, 0, 0, 255};

// A surface of the given size with the game layer entered on it.
struct Surface {
    // Declared first, so the context outlives the rest: the destructor's body takes the layer down
    // while GL calls still work.
    vqtest::GlContext gl;
    DNMGameLayer* layer;
    Surface(int w, int h) : gl(w, h) {
        // A fresh context, as after a lost one: the engine rebuilds its programs.
        platform::GLStateCache::invalidate();
        platform::ProgramCache::shared().reloadDefaultShaders();
        platform::Primitives::init();
        // The frame size and the view have to be in place before onEnter, which works out the
        // geometry.
        platform::GLView::shared().setFrameSize(float(w), float(h));
        platform::Director::shared().setOpenGLView(&platform::GLView::shared());
        layer = new DNMGameLayer();
        layer->onEnter();
    }
    ~Surface() {
        // The screen manager is shared through EngineUtils, so screens left in it would reach the
        // next Surface and could write to a log that no longer exists.
        EngineUtils::GetInstance()->getScreenManager()->RemoveAllScreens();
        layer->onExit();
        layer->release();
    }
};

// What entry must yield for a w x h surface. s is the smaller of w / 960 and h / 640: for 1280 x
// 720 it is 720 / 640 = 1.125. The offsets centre 960 x 640 scaled by s, (1280 - 1080) / 2 = 100,
// and drop fractions, so 85.33 becomes 85. The logical size is half the surface, whatever s is.
// The clip is 1136 x 640 scaled and centred, here 1278 wide from x = 1, and keeps its fractions.
struct Geometry {
    int w, h;
    float s;
    int offX, offY, logicalW, logicalH;
    platform::Rect clip;
};

// Writes the audio calls made so far into the log when notified, so a single entry proves that the
// sound was resumed before the notification arrived.
struct Observer : platform::Object {
    Log* log;
    explicit Observer(Log* l) : log(l) {}
    void onProbe(platform::Object*) {
        std::string audio;
        for (const auto& c : platform::AudioEngine::shared().calls()) audio += " " + c.op;
        log->push_back("notified after" + audio);
    }
};

} // namespace

TEST(GameLayer, GeometryAndLetterboxCutInPixels) {
    const float s2 = 2048 / 960.0f;
    const Geometry cases[] = {
        {960, 640, 1, 0, 0, 480, 320, platform::Rect(-88, 0, 1136, 640)},
        {1280, 720, 1.125f, 100, 0, 640, 360, platform::Rect(1, 0, 1278, 720)},
        {2048, 1536, s2, 0, 85, 1024, 768,
         platform::Rect(-88 * s2, (1536 - s2 * 640) / 2, 1136 * s2, 640 * s2)},
    };
    for (const Geometry& g : cases) {
        SCOPED_TRACE(std::to_string(g.w) + "x" + std::to_string(g.h));
        Surface surface(g.w, g.h);
        EngineUtils* u = EngineUtils::GetInstance();
        EXPECT_TRUE(u->getIsHDDisplay());
        EXPECT_FLOAT_EQ(u->getResolutionHandler(), g.s);
        EXPECT_EQ(u->getscreenWidthOffset(), g.offX);
        EXPECT_EQ(u->getscreenHeightOffset(), g.offY);
        EXPECT_EQ(u->getWindowWidth(), g.w);
        EXPECT_EQ(u->getLogicalWidth(), g.logicalW);
        EXPECT_EQ(u->getLogicalHeight(), g.logicalH);
        EXPECT_EQ(u->getConversionDeviceFactor(), platform::Point(1, 1));
        const platform::Rect& clip = surface.layer->getClipRect();
        EXPECT_NEAR(clip.origin.x, g.clip.origin.x, 1e-3);
        EXPECT_NEAR(clip.origin.y, g.clip.origin.y, 1e-3);
        EXPECT_NEAR(clip.size.width, g.clip.size.width, 1e-3);
        EXPECT_NEAR(clip.size.height, g.clip.size.height, 1e-3);

        // A screen that paints the whole surface: only the clip may change.
        auto* fill = new ProbeScreen("fill", nullptr);
        fill->onDraw = [&] {
            platform::Primitives::drawSolidRect(platform::Point(0, 0), platform::Point(float(g.w), float(g.h)),
                                                platform::Color4F(1, 0, 0, 1));
        };
        u->getScreenManager()->AddScreen(fill);
        surface.gl.clear(kUntouched);
        surface.layer->draw();
        auto px = surface.gl.pixels();
        // Clamped because the clip may reach past the surface: at 960 x 640 it runs from -88 to
        // 1048 and becomes 0 to 960. At 2048 x 1536 origin and height are cut to whole pixels, 85
        // + 1365 = 1450, so rows 85 to 1449 must be red.
        const int x0 = std::max(0, int(clip.origin.x)), y0 = std::max(0, int(clip.origin.y));
        const int x1 = std::min(g.w, int(clip.origin.x) + int(clip.size.width));
        const int y1 = std::min(g.h, int(clip.origin.y) + int(clip.size.height));
        EXPECT_EQ(vqtest::countNot(px, g.w, kDrawn, x0, y0, x1, y1), 0);
        int outside = 0, changedOutside = 0;
        for (int y = 0; y < g.h; ++y)
            for (int x = 0; x < g.w; ++x) {
                if (x >= x0 && x < x1 && y >= y0 && y < y1) continue;
                ++outside;
                if (px[std::size_t(y) * g.w + x] != kUntouched) ++changedOutside;
            }
        EXPECT_EQ(changedOutside, 0);
        // At 960 x 640 the clip covers the whole surface and nothing lies outside; at 1280 x 720
        // it leaves one column on each side.
        if (g.w != 960) {
            EXPECT_GT(outside, 0);  // the letterbox is really there
        }
        // A scissor test left on would also limit the next glClear and whatever is drawn after the
        // layer.
        EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
}

TEST(GameLayer, OneFrameRunsItsStepsInOrder) {
    Log log;  // outlives the surface, whose screens write to it
    Surface surface(960, 640);
    auto* screen = new ProbeScreen("screen", &log);
    GLint box[4] = {};
    bool scissorOn = false;
    // Sampled during the draw, as the layer has the scissor test off again when draw returns.
    screen->onDraw = [&] {
        scissorOn = glIsEnabled(GL_SCISSOR_TEST);
        glGetIntegerv(GL_SCISSOR_BOX, box);
    };
    EngineUtils::GetInstance()->getScreenManager()->AddScreen(screen);
    Observer observer(&log);
    auto* centre = DNMNotificationCenter::sharedNotificationCenter();
    centre->addObserver(&observer, VQ_SEL_OBJECT(Observer::onProbe), "probe", nullptr);
    // The notification is held until the frame: had it been delivered here, the clear below would
    // wipe its entry and the order checked after the draw would lack it.
    centre->postNotification("probe");
    platform::AudioEngine::shared().clearCalls();
    log.clear();

    surface.layer->setShouldResetShader(true);
    surface.layer->draw();
    EXPECT_EQ(log, (Log{"screen shader reset", "notified after resumeAllEffects resumeBackgroundMusic",
                        "screen update", "screen draw"}));
    EXPECT_FALSE(surface.layer->getShouldResetShader());
    EXPECT_TRUE(scissorOn);
    // The clip rectangle (-88, 0, 1136, 640) as it is, not doubled.
    EXPECT_EQ(box[0], -88);
    EXPECT_EQ(box[1], 0);
    EXPECT_EQ(box[2], 1136);
    EXPECT_EQ(box[3], 640);

    log.clear();
    surface.layer->draw();  // no reset the second time
    EXPECT_EQ(log, (Log{"screen update", "screen draw"}));
    // The observer is on the stack and must leave the shared centre before it goes away.
    centre->removeObserver(&observer);
}

namespace {

void touch(void (platform::GLView::*handler)(int, const int[], const float[], const float[]), int id, float x,
           float y) {
    (platform::GLView::shared().*handler)(1, &id, &x, &y);
}

} // namespace

TEST(GameLayer, TouchesBecomeBottomLeftPixelsAndTwoFingersPinch) {
    using V = platform::GLView;
    Log log;  // outlives the surface, whose screens write to it
    Surface surface(1280, 720);  // s = 1.125, HD
    auto* screen = new ProbeScreen("s", &log);
    EngineUtils* u = EngineUtils::GetInstance();
    u->getScreenManager()->AddScreen(screen);
    screen->EnableZoom();
    u->setScreenZoomFactor(1);
    u->setWorldWidth(1e6f);
    u->setWorldHeight(1e6f);
    log.clear();

    // Both coordinates are divided by 2s = 2.25: 1125 becomes 500 and 360 becomes 160. On a
    // surface 720 high y = 360 is its own mirror image; the flip shows with the third finger,
    // whose y = 0 arrives as 320.
    touch(&V::handleTouchesBegin, 1, 1125, 360);  // bottom-left pixel (1125, 360)
    touch(&V::handleTouchesBegin, 2, 1025, 360);  // second finger: nothing delivered
    EXPECT_EQ(log, Log{"s down 500,160"});
    EXPECT_FLOAT_EQ(surface.layer->getPinchDistance(), 100);
    EXPECT_EQ(surface.layer->getPinchMidpoint(), platform::Point(1075, 360));

    // The spread doubles from 100 to 200 pixels, yet the zoom rises by 0.25 and not to 2.
    touch(&V::handleTouchesMove, 2, 925, 360);  // the fingers part by 100 pixels more
    EXPECT_EQ(log.size(), 1u);                   // a pinch moves nothing
    EXPECT_FLOAT_EQ(u->getScreenZoomFactor(), 1.25f);
    EXPECT_FLOAT_EQ(surface.layer->getPinchDistance(), 200);

    // With three fingers down, touches are delivered again. The second finger's start never was,
    // but its move and end still arrive, at 900 / 2.25 = 400.
    touch(&V::handleTouchesBegin, 3, 0, 0);  // three fingers: no pinch
    touch(&V::handleTouchesMove, 2, 900, 360);
    touch(&V::handleTouchesEnd, 2, 900, 360);
    touch(&V::handleTouchesCancel, 3, 0, 0);  // reported as an end
    touch(&V::handleTouchesEnd, 1, 1125, 360);
    EXPECT_EQ(log, (Log{"s down 500,160", "s down 0,320", "s move 400,160", "s end 400,160", "s end 0,320",
                        "s end 500,160"}));
    EXPECT_FLOAT_EQ(u->getScreenZoomFactor(), 1.25f);
    // Zoom and camera live in the shared record, so they are put back for the tests that follow.
    u->setScreenZoomFactor(1);
    u->setCameraX(0);
    u->setCameraY(0);
}
