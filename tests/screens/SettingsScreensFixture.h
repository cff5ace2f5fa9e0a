#pragma once

// The settings, inbox and forced-update pop-ups on the real screen stack of
// a test process: the package's atlases on a real GL surface, the host's
// recording Java side, the user defaults in the test's documents folder.

#include "../data/UserTestSupport.h"

#include "DNMEngine/display/DNMBasicObject.h"
#include "DNMEngine/display/DNMScreenManager.h"
#include "DNMEngine/display/EngineUtils.h"
#include "screens/GlobalsUtils.h"

#include "platform/AudioEngine.h"
#include "platform/Director.h"
#include "platform/GLProgram.h"
#include "platform/GLStateCache.h"
#include "platform/GLView.h"
#include "platform/Primitives.h"

#include "TempDir.h"
#include "TestGl.h"

#include <json/json.h>

#include <sstream>
#include <string>
#include <vector>

namespace vqtest {

// A point of the logical 480 x 320 space (y up).
struct Spot {
    int x = -1, y = -1;
    bool found() const { return x >= 0; }
};

class PopUpFixture : public UserFixture {
protected:
    static void SetUpTestSuite() {
        jvm();
        static GlContext* gl = new GlContext(960, 640);  // the process's surface, for every test
        (void)gl;
        platform::GLStateCache::invalidate();
        platform::ProgramCache::shared().reloadDefaultShaders();
        platform::Primitives::init();
        platform::GLView::shared().setFrameSize(960, 640);
        platform::Director::shared().setOpenGLView(&platform::GLView::shared());
        vqr::GlobalsUtils::getInstance();  // the custom-event table
    }
    void SetUp() override {
        UserFixture::SetUp();
        dunmere::EngineUtils* e = dunmere::EngineUtils::GetInstance();
        e->setIsHDDisplay(true);
        e->setResolutionHandler(1);
        e->setScreenZoomFactor(1);
        e->setCameraX(0);
        e->setCameraY(0);
        manager()->LayerEntered();
        manager()->RemoveAllScreens();
        clearJavaCalls();
    }
    void TearDown() override {
        manager()->RemoveAllScreens();
        UserFixture::TearDown();
    }

    static dunmere::DNMScreenManager* manager() { return dunmere::EngineUtils::GetInstance()->getScreenManager(); }
    // One frame as the game layer runs it.
    static void frame() {
        pumpOnce();
        manager()->Update(1.0 / 60);
        manager()->Draw();
    }
    // Touches at a logical point, as the surface (960 x 640, y up) reports them.
    static void down(Spot s) { manager()->HandleTouchAtX(s.x * 2, s.y * 2); }
    static void move(Spot s) { manager()->HandleTouchMoveAtX(s.x * 2, s.y * 2); }
    static void up(Spot s) { manager()->HandleTouchEndAtX(s.x * 2, s.y * 2); }
    static void tap(Spot s) {
        down(s);
        up(s);
    }
    // The middle of the points of the logical space the object takes touches at.
    static Spot inside(const dunmere::DNMBasicObject* o) {
        long sx = 0, sy = 0, n = 0;
        for (int y = 0; y < 320; ++y)
            for (int x = 0; x < 480; ++x)
                if (o->ContainsPoint(x, y)) sx += x, sy += y, ++n;
        if (n == 0) return {};
        return {int(sx / n), int(sy / n)};
    }
    // A point of both objects.
    static Spot insideBoth(const dunmere::DNMBasicObject* a, const dunmere::DNMBasicObject* b) {
        for (int y = 0; y < 320; ++y)
            for (int x = 0; x < 480; ++x)
                if (a->ContainsPoint(x, y) && b->ContainsPoint(x, y)) return {x, y};
        return {};
    }
    // The user defaults as they are on disk.
    static Json::Value storedDefaults() {
        Json::Value v;
        dunmere::DNMUserDefaults::standardUserDefaults()->flush();
        std::istringstream in(readFile(documentsDir() + "/standardUserDefaults.json"));
        Json::CharReaderBuilder b;
        std::string errors;
        EXPECT_TRUE(Json::parseFromStream(b, in, &v, &errors)) << errors;
        return v;
    }
    // The second word of each custom event sent to analytics ("sound", "how_to_play").
    static std::vector<std::string> eventsSent() {
        std::vector<std::string> out;
        for (const JavaCall& c : javaCalls("GoogleAnalyticsManager.LogEvent"))
            if (c.args.size() > 1) out.push_back(c.args[1]);
        return out;
    }
    static int soundsPlayed(const std::string& file) {
        int n = 0;
        for (const platform::AudioCall& call : platform::AudioEngine::shared().calls("playEffect"))
            n += call.path.find(file) != std::string::npos;
        return n;
    }
};

} // namespace vqtest
