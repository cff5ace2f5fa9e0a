// Screen changes through the loading screen, frame by frame, in the real
// frame loop of the game layer on a GL surface: the fade to black, the
// emptied stack, the preloading, the fade back in after the reveal, the
// input meanwhile and the activity-indicator notifications; and the fader.
#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/core/DNMString.h"
#include "DNMEngine/display/DNMGameLayer.h"
#include "DNMEngine/display/DNMLoadingScreen.h"
#include "DNMEngine/display/DNMScreenManager.h"
#include "DNMEngine/display/DNMTexture2D.h"
#include "DNMEngine/display/DNMTextureCache.h"
#include "DNMEngine/display/DNMTweener.h"
#include "DNMEngine/display/EngineUtils.h"
#include "DNMEngine/display/ScreenFader.h"
#include "DisplayFixtures.h"
#include "ProbeScreen.h"
#include "TestGl.h"
#include "platform/Array.h"
#include "platform/Primitives.h"
#include "platform/String.h"
#include "platform/Texture2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace dunmere;
using Log = std::vector<std::string>;
using vqtest::Rgba;

namespace {

// A touch at pixel 40 is logged by a screen as 100: the factor is 2.5, and with it this surface
// corresponds to 480 x 320 logical points. Another size here would change the coordinates the
// input test looks for.
constexpr int kWidth = 192, kHeight = 128;
// A colour without red. shown() reads the red channel alone, so the cleared surface counts as 0
// and whatever it reports above that comes from a white screen.
constexpr Rgba kCleared{0, 0, 255, 255};

// A screen that paints the whole surface white, reveals itself when it is
// loaded (unless told not to) and can name textures to preload.
struct ShownScreen : ProbeScreen {
    // With reveal false the screen stays under black until the test calls RevealScreen() itself.
    // The destroyed flag is how a test learns that the screen was released.
    ShownScreen(std::string name, Log* log, bool* destroyed = nullptr, bool reveal = true)
        : ProbeScreen(std::move(name), log, destroyed), reveal_(reveal) {
        onDraw = [] {
            platform::Primitives::drawSolidRect(platform::Point(0, 0), platform::Point(kWidth, kHeight),
                                                platform::Color4F(1, 1, 1, 1));
        };
    }
    // The array belongs to this screen, made with new in name(). It stays null for a screen that
    // names no textures.
    ~ShownScreen() override { platform::safeRelease(names_); }
    // The base call comes first, so the load is logged before the reveal starts the fade back in.
    void LoadContent() override {
        ProbeScreen::LoadContent();
        if (reveal_) RevealScreen();
    }
    // Null when nothing was named. The change then has no preloading frames and adds the screen in
    // the frame right after the one that emptied the stack.
    platform::Array* GetTextureNames() override { return names_; }
    // Names keep their order and may repeat. The position in this array is the slot in the
    // screen's texture table, so a repeated name fills two slots.
    void name(const std::string& texture) {
        if (!names_) names_ = new platform::Array();
        names_->addObject(platform::String::create(texture));
    }

    bool reveal_;
    platform::Array* names_ = nullptr;
};

// Observes "ActivityIndicatorNotif" and whatever the test posts to "probe".
struct Observer : platform::Object {
    // The frame is the one in which the notification arrived, which is one later than the frame
    // that posted it.
    std::vector<std::pair<int, bool>> indicator;  // (frame, value)
    // Points at the fixture's counter rather than holding a copy, so each delivery reads the
    // number of the frame being drawn. SetUp must set it before a notification can arrive.
    const int* frame = nullptr;
    std::function<void()> onProbe;
    // The ASSERT leaves this method when the object is not a DNMString, so the lines after it
    // never use a null pointer.
    void onIndicator(platform::Object* data) {
        auto* value = dynamic_cast<DNMString*>(data);
        ASSERT_NE(value, nullptr);
        EXPECT_TRUE(value->isBool());
        indicator.emplace_back(*frame, value->boolValue());
    }
    // Runs inside a frame, when the queued notification is delivered. That lets a test act from
    // within the frame loop instead of between two frames.
    void probe(platform::Object*) {
        if (onProbe) onProbe();
    }
};

// The GL context, the layer and the singletons behind manager() and loading() last for the whole
// suite, while the members at the end are new for each test. A test must therefore leave no
// screen, change or notification behind.
struct LoadingScreen : ::testing::Test {
    static vqtest::GlContext* gl;
    static DNMGameLayer* layer;

    static void SetUpTestSuite() {
        // The context has to exist before the layer and its screens do any GL work.
        gl = new vqtest::GlContext(kWidth, kHeight);
        vqtest::useSurface(kWidth, kHeight);
        layer = new DNMGameLayer();
        layer->onEnter();  // the window size is known before the loading screen is made
    }
    static void TearDownTestSuite() {
        // Teardown runs in reverse: screens, then the layer, and the context last, so that
        // anything freed on the way still has a GL context to free it in.
        EngineUtils::GetInstance()->getScreenManager()->RemoveAllScreens();
        layer->onExit();
        layer->release();
        delete gl;
    }

    void SetUp() override {
        observer.frame = &frameNo;
        // The observer is a member of the fixture and dies with it, so both registrations have to
        // be withdrawn in TearDown.
        auto* centre = DNMNotificationCenter::sharedNotificationCenter();
        centre->addObserver(&observer, VQ_SEL_OBJECT(Observer::onIndicator), DNMLoadingScreen::kActivityIndicatorNotification,
                            nullptr);
        centre->addObserver(&observer, VQ_SEL_OBJECT(Observer::probe), "probe", nullptr);
        // The screen the change starts from, on the stack already.
        old = new ShownScreen("old", &log, &oldGone);
        manager()->AddScreen(old);
        // One frame with the old screen in place before counting starts. Clearing the log and the
        // counter afterwards makes the first frame of each test number 1 and keeps this frame's
        // draw and update out of the counts.
        frame();
        log.clear();
        frameNo = 0;
    }
    void TearDown() override {
        // The loading screen is a singleton, so a change still running here would carry on into
        // the next test and shift its frame numbers.
        EXPECT_FALSE(loading()->IsLoadingSomething()) << "every test runs its change to the end";
        auto* centre = DNMNotificationCenter::sharedNotificationCenter();
        // A change posts its last notification in the frame that ends it, so one may still be
        // queued when a test stops there. Removing the observer first means the flush below no
        // longer calls it.
        centre->removeObserver(&observer);
        centre->ProcessFiredNotifications();  // nothing left over for the next test
        manager()->RemoveAllScreens();
        // GL keeps an error until it is asked for, so this one check covers the drawing of the
        // whole test.
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }

    static DNMScreenManager* manager() { return EngineUtils::GetInstance()->getScreenManager(); }
    static DNMLoadingScreen* loading() { return DNMLoadingScreen::GetInstance(); }

    // One frame of the game, on a cleared surface as the director leaves it.
    void frame() {
        // Counted before drawing, so a callback that runs during the frame sees this frame's own
        // number.
        ++frameNo;
        gl->clear(kCleared);
        layer->draw();
    }
    // Frames until the change is over; the frame numbers where the stack was
    // empty are collected.
    int runChange(int limit = 400) {
        // The limit keeps a change that never ends from hanging the test; TearDown then reports
        // it. The longest change here takes 152 frames, with a full texture table.
        for (int i = 0; i < limit && loading()->IsLoadingSomething(); ++i) {
            frame();
            if (manager()->getScreenCount() == 0) emptyFrames.push_back(frameNo);
        }
        // This is the frame number since SetUp, not the number of frames run here. After 10 frames
        // drawn by hand, an undisturbed change still returns 52.
        return frameNo;
    }
    // The red channel at the centre: how much of the white screens shows.
    static int shown() { return gl->pixel(kWidth / 2, kHeight / 2).r; }

    int frameNo = 0;
    Log log;
    Observer observer;
    // Not owned by the fixture. A change releases this screen when it empties the stack, and the
    // pointer must not be used after that.
    ShownScreen* old = nullptr;
    bool oldGone = false;
    std::vector<int> emptyFrames;
};

vqtest::GlContext* LoadingScreen::gl = nullptr;
DNMGameLayer* LoadingScreen::layer = nullptr;

// Entries have to match as a whole, such as "old draw", so the screen's name and the event both
// count.
int count(const Log& log, const std::string& entry) { return int(std::count(log.begin(), log.end(), entry)); }

} // namespace

TEST_F(LoadingScreen, FadesToBlackEmptiesTheStackAndFadesBackAfterTheReveal) {
    bool nextGone = false;
    auto* next = new ShownScreen("next", &log, &nextGone);
    // LoadScreen takes over the test's reference; the test does not release the screen.
    loading()->LoadScreen(next);
    EXPECT_TRUE(loading()->IsLoadingSomething());

    std::vector<int> shade;  // the centre after each frame
    std::vector<int> states;
    // Written out instead of using runChange() because the shade and the state are needed after
    // each frame. Frame n is stored at position n - 1.
    while (loading()->IsLoadingSomething() && frameNo < 200) {
        frame();
        shade.push_back(shown());
        states.push_back(loading()->getFadeState());
        if (manager()->getScreenCount() == 0) emptyFrames.push_back(frameNo);
    }
    // An ASSERT because the checks below index both vectors by frame number and would read past
    // the end if the change were shorter.
    ASSERT_EQ(frameNo, 52) << "25 frames to black, one at black, 25 back, then the update that ends it";

    // Frames 1 to 25 darken the old screen, drawn but frozen.
    for (int n = 1; n <= 25; ++n) EXPECT_NEAR(shade[n - 1], 255 * (1 - n / 25.0), 2) << "frame " << n;
    // Frames 1 to 25 draw it, and frame 26 removes it before drawing. In between, frame 10 for
    // example shows 255 * (1 - 10/25) = 153.
    EXPECT_EQ(count(log, "old draw"), 25);
    EXPECT_EQ(count(log, "old update"), 0);
    // Frame 26: the stack is emptied; one frame of black over nothing.
    EXPECT_TRUE(oldGone);
    EXPECT_EQ(emptyFrames, std::vector<int>{26});
    EXPECT_EQ(shade[25], 0);
    // Position 25 is frame 26, the single frame between the two fades.
    EXPECT_EQ(states[25], DNMLoadingScreen::kBlack);
    // Frame 27 adds the next screen, which reveals itself; 25 frames lighten it.
    for (int n = 27; n <= 51; ++n) EXPECT_NEAR(shade[n - 1], 255 * (n - 26) / 25.0, 2) << "frame " << n;
    // Frame 27 both adds the screen and takes the first step of the fade, so its shade is already
    // 255 * 1/25, about 10, and not 0.
    EXPECT_EQ(states[26], DNMLoadingScreen::kFadingIn);
    EXPECT_EQ(count(log, "next load"), 1);
    EXPECT_EQ(count(log, "next update"), 0) << "frozen for the whole change";
    // Frames 27 to 52: the 25 that lighten the screen and the last one, whose update ends the
    // change.
    EXPECT_EQ(count(log, "next draw"), 26);

    frame();  // the stacked screens update again
    // This is frame 53. The frame that ends the change does not yet update the screens beneath, so
    // the first update comes here.
    EXPECT_EQ(count(log, "next update"), 1);
    EXPECT_EQ(shown(), 255);
    EXPECT_EQ(manager()->getTopScreen(), next);

    // Posted when the stack was emptied and when the fade ended, each
    // delivered at the start of the frame after.
    EXPECT_EQ(observer.indicator, (std::vector<std::pair<int, bool>>{{27, true}, {53, false}}));
    EXPECT_FALSE(nextGone);
}

TEST_F(LoadingScreen, PreloadsOneTextureAFrameIntoTheNextScreensTable) {
    DNMTextureCache* cache = DNMTextureCache::GetInstance();
    // useCountOf gives -1 for a texture the cache does not know. Raising that to 0 keeps the sum
    // below right whether or not the texture was already loaded.
    const int usesBefore = std::max(cache->useCountOf("LoadingScreen"), 0);
    auto* next = new ShownScreen("next", &log);
    next->name("LoadingScreen");
    next->name("NoSuchTexture");  // fails to load: stored as the cache returns it
    next->name("LoadingScreen");
    loading()->LoadScreen(next);

    std::vector<int> preloadingFrames;
    while (loading()->IsLoadingSomething() && frameNo < 200) {
        frame();
        // Preloading already shows as on after frame 26, the frame that empties the stack,
        // although the first texture is loaded in frame 27.
        if (loading()->isPreloading()) preloadingFrames.push_back(frameNo);
        if (manager()->getScreenCount() == 0) emptyFrames.push_back(frameNo);
    }
    // Emptied at 26, one texture in each of 27, 28 and 29, added at 30.
    EXPECT_EQ(emptyFrames, (std::vector<int>{26, 27, 28, 29}));
    EXPECT_EQ(preloadingFrames, (std::vector<int>{26, 27, 28, 29}));
    // Three textures push the adding of the screen from frame 27 to frame 30, and the rest follows
    // as usual: 55 instead of 52.
    EXPECT_EQ(frameNo, 30 + 25);

    DNMTexture2D* shown = next->getTextureAt(0);
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(shown->getTexture(), nullptr);
    EXPECT_GT(shown->getTexture()->name(), 0u);
    // A failed load still fills its slot with an object, but one without a platform texture
    // inside. Slots that no name reached are null, as slot 3 shows.
    ASSERT_NE(next->getTextureAt(1), nullptr);
    EXPECT_EQ(next->getTextureAt(1)->getTexture(), nullptr);
    // The same name gives the same object in both slots, yet each slot counts as a use of its own,
    // hence the 2 below.
    EXPECT_EQ(next->getTextureAt(2), shown);
    EXPECT_EQ(next->getTextureAt(3), nullptr);
    EXPECT_EQ(cache->useCountOf("LoadingScreen"), usesBefore + 2);
    EXPECT_EQ(cache->useCountOf("NoSuchTexture"), 1);

    // One unload for each use the preloading took. Leaving NoSuchTexture in the cache would upset
    // the later test that expects its use count to be -1.
    for (const char* t : {"LoadingScreen", "LoadingScreen", "NoSuchTexture"}) DNMTextureCache::UnloadTexture(t);
    DNMTextureCache::CleanUpTextures();
}

TEST_F(LoadingScreen, PreloadsNoMoreThanTheTableHolds) {
    auto* next = new ShownScreen("next", &log);
    // One name more than the table has slots.
    for (int i = 0; i < DNMGameScreen::kMaxTextures + 1; ++i) next->name("LoadingScreen");
    const int usesBefore = std::max(DNMTextureCache::GetInstance()->useCountOf("LoadingScreen"), 0);
    loading()->LoadScreen(next);
    testing::internal::CaptureStderr();
    runChange();
    const std::string err = testing::internal::GetCapturedStderr();
    // The stack is emptied at 26, 100 textures take frames 27 to 126, the screen is added at 127
    // and the fade ends 25 frames later, at 152. The surplus name costs no frame.
    EXPECT_EQ(frameNo, 26 + DNMGameScreen::kMaxTextures + 1 + 25);
    // The last slot is filled, so the cut falls after it and not before.
    EXPECT_NE(next->getTextureAt(DNMGameScreen::kMaxTextures - 1), nullptr);
    EXPECT_EQ(DNMTextureCache::GetInstance()->useCountOf("LoadingScreen"), usesBefore + DNMGameScreen::kMaxTextures);
    EXPECT_NE(err.find("1 texture names past the first 100 were not preloaded"), std::string::npos) << err;
    for (int i = 0; i < DNMGameScreen::kMaxTextures; ++i) DNMTextureCache::UnloadTexture("LoadingScreen");
    DNMTextureCache::CleanUpTextures();
}

TEST_F(LoadingScreen, InputDuringTheChangeGoesToTheLoadingScreen) {
    auto* next = new ShownScreen("next", &log);
    loading()->LoadScreen(next);
    // Five frames in, the old screen is still on the stack and darkening, so input could reach it
    // if the loading screen did not take it.
    for (int i = 0; i < 5; ++i) frame();
    manager()->HandleTouchAtX(40, 40);
    manager()->HandleTouchEndAtX(40, 40);
    // True although the old screen gets nothing: the key counts as handled, by the loading screen.
    EXPECT_TRUE(manager()->HandleBackButton());
    frame();  // the back key is delivered here
    EXPECT_EQ(count(log, "old back"), 0);
    EXPECT_EQ(count(log, "old down 100,100"), 0);

    while (manager()->getTopScreen() != next && frameNo < 100) frame();
    // The next screen is now on top of the stack but the change is still running, which is what
    // decides where input goes.
    manager()->HandleTouchAtX(40, 40);  // while the new screen fades in
    EXPECT_TRUE(manager()->HandleBackButton());
    runChange();
    EXPECT_EQ(count(log, "next back"), 0);
    // Looks for a touch on either screen at whatever coordinates, not just at 100,100.
    for (const std::string& e : log) EXPECT_EQ(e.find(" down "), std::string::npos) << e;

    // The same input once the change is over. That it now arrives also proves that the entries
    // counted as 0 above are spelled the way a delivery would log them.
    manager()->HandleTouchAtX(40, 40);  // after the change: the top screen
    EXPECT_TRUE(manager()->HandleBackButton());
    frame();
    EXPECT_EQ(count(log, "next down 100,100"), 1);
    EXPECT_EQ(count(log, "next back"), 1);
}

TEST_F(LoadingScreen, TheNextScreenMayRevealItselfLater) {
    auto* next = new ShownScreen("next", &log, nullptr, false);
    // The reveal comes from a notification, so it happens inside a frame, unlike the other tests,
    // where the screen reveals itself while loading.
    observer.onProbe = [next] { next->RevealScreen(); };
    loading()->LoadScreen(next);
    // Well past frame 27, where the screen is added. Had it revealed itself, the fade would stand
    // at 14 of 25 steps by now.
    for (int i = 0; i < 40; ++i) frame();
    EXPECT_EQ(manager()->getTopScreen(), next);
    EXPECT_EQ(shown(), 0) << "black until the screen reveals itself";
    EXPECT_TRUE(loading()->IsLoadingSomething());
    EXPECT_EQ(count(log, "next update"), 0);

    DNMNotificationCenter::sharedNotificationCenter()->postNotification("probe");
    // The notification is delivered at the start of the next frame, 41, and that frame is also the
    // first step of the fade. Frame 65 is the last step and 66 ends the change, the same distance
    // as from 27 to 52.
    const int revealedAt = frameNo + 1;
    runChange();
    EXPECT_EQ(frameNo, revealedAt + 25);
    frame();
    EXPECT_EQ(observer.indicator, (std::vector<std::pair<int, bool>>{{27, true}, {frameNo, false}}));
}

TEST_F(LoadingScreen, AStrayRevealDoesNotCutTheChangeShort) {
    auto* next = new ShownScreen("next", &log);
    loading()->LoadScreen(next);
    for (int i = 0; i < 10; ++i) frame();
    loading()->RevealScreen();  // no screen has been added yet
    EXPECT_EQ(loading()->getFadeState(), DNMLoadingScreen::kFadingToBlack);
    // The early call is dropped, not remembered: otherwise the fade back could begin before there
    // is a screen to show.
    EXPECT_FALSE(loading()->isRevealing());
    EXPECT_EQ(runChange(), 52);
    EXPECT_EQ(manager()->getTopScreen(), next);
    frame();
    EXPECT_EQ(observer.indicator, (std::vector<std::pair<int, bool>>{{27, true}, {53, false}}));
}

TEST_F(LoadingScreen, ANewerChangeReplacesAScreenStillWaiting) {
    bool firstGone = false;
    auto* first = new ShownScreen("first", &log, &firstGone);
    auto* second = new ShownScreen("second", &log);
    loading()->LoadScreen(first);
    for (int i = 0; i < 5; ++i) frame();
    loading()->LoadScreen(second);
    // Checked before another frame runs: the waiting screen is released within the LoadScreen call
    // itself.
    EXPECT_TRUE(firstGone) << "never shown, released";
    // Counted from the second call, frame 6 is step 1 again. The stack is emptied at 31 and the
    // change ends at 57, which puts the two notifications at 32 and 58.
    EXPECT_EQ(runChange(), 5 + 52);  // the fade starts over
    EXPECT_EQ(manager()->getTopScreen(), second);
    EXPECT_EQ(count(log, "first load"), 0);
    frame();
    EXPECT_EQ(observer.indicator, (std::vector<std::pair<int, bool>>{{32, true}, {58, false}}));
}

TEST_F(LoadingScreen, AReplacedScreensTexturesAreNotPreloadedForItsSuccessor) {
    auto* first = new ShownScreen("first", &log);
    first->name("NoSuchTexture");
    auto* second = new ShownScreen("second", &log);
    second->name("LoadingScreen");
    loading()->LoadScreen(first);
    for (int i = 0; i < 5; ++i) frame();
    // The change is still fading to black, so no texture of the first screen has been loaded yet;
    // only its list of names has to be dropped.
    loading()->LoadScreen(second);
    runChange();
    ASSERT_EQ(manager()->getTopScreen(), second);
    EXPECT_EQ(second->getTextureAt(0), DNMTextureCache::GetTextureWithName("LoadingScreen"));
    EXPECT_EQ(second->getTextureAt(1), nullptr);
    // The cache answers -1 for a name it does not hold, where a failed load would have counted as
    // a use.
    EXPECT_EQ(DNMTextureCache::GetInstance()->useCountOf("NoSuchTexture"), -1) << "never loaded";
    DNMTextureCache::UnloadTexture("LoadingScreen");
}

TEST_F(LoadingScreen, ANewerChangeWhileTexturesPreloadStillEnds) {
    bool firstGone = false;
    auto* first = new ShownScreen("first", &log, &firstGone);
    first->name("NoSuchTexture");
    first->name("NoSuchTexture");
    auto* second = new ShownScreen("second", &log);
    second->name("LoadingScreen");
    loading()->LoadScreen(first);
    while (!loading()->isPreloading() && frameNo < 100) frame();
    frame();  // one of the first screen's textures is in
    // The first screen named two textures so that one is still to come here. With a single name
    // the preloading could already be over.
    ASSERT_TRUE(loading()->isPreloading());
    // The stack is already empty at this point, so unlike in the two tests above there is no old
    // screen left to fade out.
    loading()->LoadScreen(second);
    EXPECT_TRUE(firstGone);
    runChange();
    EXPECT_FALSE(loading()->IsLoadingSomething()) << "the change came to an end";
    ASSERT_EQ(manager()->getTopScreen(), second);
    // The change could only end because the second screen was added and revealed itself.
    EXPECT_TRUE(second->isRevealed());
    EXPECT_EQ(second->getTextureAt(0), DNMTextureCache::GetTextureWithName("LoadingScreen"));
    EXPECT_EQ(count(log, "first load"), 0);
    frame();
    EXPECT_EQ(shown(), 255);
    EXPECT_EQ(count(log, "second update"), 1);
    DNMTextureCache::UnloadTexture("LoadingScreen");
    DNMTextureCache::UnloadTexture("NoSuchTexture");  // the one preloaded for the first screen
    DNMTextureCache::CleanUpTextures();
}

TEST_F(LoadingScreen, FaderDimsWhatLiesBeneath) {
    gl->clear(Rgba{255, 255, 255, 255});
    // The fader is reference counted, so the pointer lets go with release() instead of delete.
    auto fader = std::unique_ptr<ScreenFader, void (*)(ScreenFader*)>(new ScreenFader(),
                                                                     [](ScreenFader* f) { f->release(); });
    fader->setAlpha(0.7f);
    EXPECT_FLOAT_EQ(fader->getAlpha(), 0.7f);
    fader->Draw();
    // Black at 0.7 over white leaves 255 * 0.3 = 76.5, drawn as 77. Every pixel is compared, so
    // the fader must reach the edges of the surface too.
    EXPECT_EQ(vqtest::countNot(gl->pixels(), kWidth, Rgba{77, 77, 77, 255}, 0, 0, kWidth, kHeight), 0)
        << gl->pixel(0, 0) << " " << gl->pixel(kWidth - 1, kHeight - 1);
}

TEST_F(LoadingScreen, TheFrameLoopGlidesMoveTweensBeforeTheScreensUpdate) {
    auto* o = new DNMBasicObject();
    o->InitializeSimple(0, 0, 10, 10, nullptr);
    o->SetCenter(0, 0);
    old->addDisplayChild(o);
    DNMTweener::AddTween(o, 100, 0, 10, nullptr, nullptr, nullptr, false);
    // A value the tween never produces, so the check also fails when the update does not run.
    float seenByUpdate = -1;
    // The lambda refers to local variables. It may stay on the screen because TearDown removes the
    // screens without drawing another frame.
    old->onUpdate = [&](double) { seenByUpdate = o->GetCenterX(); };
    frame();
    // The first frame moves the centre from 0 to 10. Were the screens updated before the tweens,
    // the update would still see 0.
    EXPECT_FLOAT_EQ(seenByUpdate, 10);
    for (int i = 0; i < 100 && DNMTweener::IsTweenActiveForObject(o); ++i) frame();
    EXPECT_FALSE(DNMTweener::IsTweenActiveForObject(o));
    // Compared exactly: the tween has to finish on its target, not merely near it.
    EXPECT_EQ(o->GetCenterX(), 100);
}
