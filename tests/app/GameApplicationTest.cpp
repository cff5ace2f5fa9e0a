// The application as the Java side drives it: the renderer start-up native,
// frames, the activity's pause and resume and keys, through a real JVM, on a
// real GL surface. One process, one application: the tests run in order.
#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/core/DNMString.h"
#include "DNMEngine/core/DNMUserDefaults.h"
#include "DNMEngine/display/DNMGameLayer.h"
#include "DNMEngine/network/DataConnection.h"
#include "DNMEngine/display/DNMScreenManager.h"
#include "DNMEngine/display/EngineUtils.h"
#include "GameApplication.h"
#include "TempDir.h"
#include "TestGl.h"
#include "TestJvm.h"
#include "data/OstreGameData.h"
#include "data/OstreUserDataManager.h"
#include "data/User.h"
#include "platform/Application.h"
#include "platform/AudioEngine.h"
#include "platform/Director.h"
#include "platform/GLProgram.h"
#include "platform/NotificationCenter.h"
#include "platform/Settings.h"
#include "screens/GlobalsUtils.h"
#include "screens/SplashScreen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>
#include <ctime>

using dunmere::DNMString;
using dunmere::DNMUserDefaults;
using dunmere::EngineUtils;

namespace {

// Slashes, not dots: FindClass takes class names in JNI's internal form.
const char* const kRenderer = "com/velqora/engine/EngineRenderer";

// Looks the class and method up by name on each call. a and b are passed even for "()V"; JNI reads
// as many arguments as the signature names, so the extra zeros are ignored. An ASSERT here leaves
// this helper and not the test that called it: the failure is recorded and the test runs on.
void callStatic(const char* cls, const char* method, const char* sig, jint a = 0, jint b = 0) {
    JNIEnv* env = vqtest::env();
    jclass c = env->FindClass(cls);
    ASSERT_NE(c, nullptr) << cls;
    jmethodID m = env->GetStaticMethodID(c, method, sig);
    ASSERT_NE(m, nullptr) << method;
    env->CallStaticVoidMethod(c, m, a, b);
    // A Java exception does not unwind through C++; it stays pending in env until someone asks for
    // it.
    ASSERT_FALSE(env->ExceptionCheck()) << method;
    // These calls come from C++ and not from a Java method whose return would free the reference,
    // so it is released by hand.
    env->DeleteLocalRef(c);
}

void surfaceCreated(int w, int h) { callStatic(kRenderer, "nativeInit", "(II)V", w, h); }
void drawFrame() { callStatic(kRenderer, "nativeRender", "()V"); }
void goBackground() { callStatic(kRenderer, "nativeOnPause", "()V"); }
void goForeground() { callStatic(kRenderer, "nativeOnResume", "()V"); }

// Separate from callStatic because the native's boolean answer, whether the key was consumed, is
// what the test needs.
bool backKey() {
    JNIEnv* env = vqtest::env();
    jclass c = env->FindClass("com/dunmere/dnmjavalib/DNMActivity");
    jboolean r = env->CallStaticBooleanMethod(c, env->GetStaticMethodID(c, "nativeHandleBackButton", "()Z"));
    env->DeleteLocalRef(c);
    return r == JNI_TRUE;
}

DNMUserDefaults* defaults() { return DNMUserDefaults::standardUserDefaults(); }
dunmere::DNMScreenManager* manager() { return EngineUtils::GetInstance()->getScreenManager(); }
// Whole seconds, the scale of the stored times. A value the application stores as whole seconds
// between two readings therefore satisfies before <= value <= after, even when all three fall in
// the same second.
double now() { return double(std::time(nullptr)); }

// Looks through the whole stack, so a splash beneath another screen counts too.
int splashCount() {
    int n = 0;
    for (int i = 0; i < manager()->getScreenCount(); ++i)
        if (dynamic_cast<vqr::SplashScreen*>(manager()->getScreenAt(i))) ++n;
    return n;
}

// Counts occurrences of the text wherever they stand; this equals a number of lines as long as
// each line holds it once. The search resumes one character on, so overlapping matches count: "aa"
// is found twice in "aaa".
int countLines(const std::string& text, const std::string& prefix) {
    int n = 0;
    for (std::size_t p = text.find(prefix); p != std::string::npos; p = text.find(prefix, p + 1)) ++n;
    return n;
}

// Counts deliveries and ignores the argument. The tests keep it on their stack and register its
// address, so each must remove it from its centre before returning.
struct Observer : platform::Object {
    int calls = 0;
    void onEvent(platform::Object*) { ++calls; }
};

// The GL surface of the whole process, made before the first start.
vqtest::GlContext* g_gl = nullptr;

// The application, its user defaults and the singletons outlive each test. The first test starts
// the application that the later ones use, so a later test cannot run by itself, and each one puts
// back the flags and screens the next would trip over.
class GameApplicationTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        vqtest::jvm();
        // The same size is passed to nativeInit below. The pointer is kept so that a later test
        // can recreate the context beneath the running application.
        g_gl = new vqtest::GlContext(960, 640);
    }
    // The bonus calls run on worker threads: let them end before the process does.
    static void TearDownTestSuite() {
        // Ends as soon as no connection is live, and after 200 waits of 10 ms, about two seconds,
        // at the latest.
        for (int i = 0; i < 200 && dunmere::DataConnection::liveCount() > 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // Comes after the wait, so that notifications fired by the last workers are handled too.
        dunmere::DNMNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
    }
};

} // namespace

TEST_F(GameApplicationTest, FirstStartWritesTheFirstRunTableInOrder) {
    // A value other than 0, so that the 0 expected at the end can only come from the start-up.
    vqr::GlobalsUtils::getInstance()->setBonusNotificationCount(5);
    // The Java call log covers the whole process; cleared here, the counts of one below belong to
    // this start.
    vqtest::clearJavaCalls();
    const double before = now();
    surfaceCreated(960, 640);
    ASSERT_NE(platform::Application::sharedApplication(), nullptr);
    EXPECT_FALSE(platform::Director::shared().isDisplayStats());
    EXPECT_DOUBLE_EQ(platform::Director::shared().getAnimationInterval(), 1.0 / 60);
    EXPECT_EQ(manager()->getScreenCount(), 0);  // the scene enters with the first frame
    drawFrame();
    const double after = now();

    ASSERT_EQ(manager()->getScreenCount(), 1);
    EXPECT_EQ(splashCount(), 1);
    // Each key with its type and value, in the table's order.
    enum Type { Bool, Int, Double, String };
    // A null value marks an entry with no fixed text: the hourly time depends on the clock and is
    // checked against a range further down.
    struct Entry { const char* key; Type type; const char* value; };
    const Entry table[] = {
        {"isAppInstalled", Bool, "1"},          {"isCataboomConfigured", Bool, "0"},
        {"promoDisplayed", Bool, "0"},          {"hourlyBonusResetTime", Double, nullptr},
        {"cataboomGetUserShownTime", Double, "0.000000"}, {"totalXpToSync", Int, "0"},
        {"isOfferWallEnabled", Bool, "0"},      {"hasFeaturedAlertShowed", Bool, "0"},
        {"isTutorialCompleted", Bool, "0"},     {"firstLaunchForPrizeSDK", Bool, "0"},
        {"PrizeSDKUserEmailID", String, "guest"}, {"registeredForPrizeSDK", Bool, "0"},
        {"pushNotificationKey", String, ""},    {"UniqueUserId", String, ""},
        {"SyncWithFB", Bool, "0"},
    };
    // The file is read directly afterwards, so pending changes must have been written first.
    ASSERT_TRUE(defaults()->flush());
    std::string file = vqtest::readFile(vqtest::documentsDir() + "/standardUserDefaults.json");
    std::size_t lastPos = 0;
    for (const Entry& e : table) {
        SCOPED_TRACE(e.key);
        auto* v = dynamic_cast<DNMString*>(defaults()->getObject(e.key));
        ASSERT_NE(v, nullptr);
        // All four flags are checked for each key, so a value that reads the same under another
        // type still fails: "0" may be a Bool or an Int.
        EXPECT_EQ(v->isBool(), e.type == Bool);
        EXPECT_EQ(v->isInt(), e.type == Int);
        EXPECT_EQ(v->isDouble(), e.type == Double);
        EXPECT_EQ(v->isString(), e.type == String);
        if (e.value) {
            EXPECT_EQ(v->getString(), e.value);
        }
        // Synchronised: the file holds every key, in the table's order.
        std::size_t pos = file.find(std::string("\"") + e.key + "\"");
        // The quotes are part of the search, so a key cannot match inside a longer one. Checked
        // before use, since npos + 1 would wrap to 0.
        ASSERT_NE(pos, std::string::npos);
        // Adding 1 lets the first key pass even at position 0, where 1 > 0. Later keys differ from
        // one another and cannot share a position, so passing means standing strictly after the
        // previous key.
        EXPECT_GT(pos + 1, lastPos);
        lastPos = pos;
    }
    const double hourly = defaults()->getDouble("hourlyBonusResetTime");
    EXPECT_GE(hourly, before);
    EXPECT_LE(hourly, after);
    EXPECT_EQ(hourly, std::floor(hourly));  // whole seconds
    // The two calls among the keys: the promo flag ends true (set after the
    // launch cleared it), the bonus count 0.
    EXPECT_TRUE(ostrelune::OstreGameData::getInstance()->getIsPromoViewShown());
    EXPECT_EQ(vqr::GlobalsUtils::getInstance()->getBonusNotificationCount(), 0);
    EXPECT_FALSE(vqr::GlobalsUtils::getInstance()->getIsAppMinimizedState());
    EXPECT_EQ(vqtest::javaCalls("HasOffersManager.TrackInstall").size(), 1u);
    EXPECT_EQ(vqtest::javaCalls("W3IManager.PreFetchNonRewardInterstitialAd").size(), 1u);
    EXPECT_FLOAT_EQ(platform::AudioEngine::shared().getBackgroundMusicVolume(), 0.8f);
    EXPECT_FLOAT_EQ(platform::AudioEngine::shared().getEffectsVolume(), 1.0f);
}

// The keys are first given values that differ from the first-run table's, such as true for
// "isTutorialCompleted" where the table has "0". Had the table been written again, the checks
// would see its values.
TEST_F(GameApplicationTest, ASecondLaunchLeavesTheFirstRunKeysAndHonoursMute) {
    defaults()->setBool(true, "isTutorialCompleted");
    defaults()->setString("player@example.invalid", "PrizeSDKUserEmailID");
    defaults()->setBool(true, "isMute");
    vqtest::clearJavaCalls();
    auto* app = dynamic_cast<GameApplication*>(platform::Application::sharedApplication());
    ASSERT_NE(app, nullptr);
    // Called directly, because a second nativeInit keeps the existing application and takes the
    // context-reload path instead.
    app->LaunchGame();
    EXPECT_TRUE(defaults()->getBool("isTutorialCompleted"));
    EXPECT_EQ(defaults()->getString("PrizeSDKUserEmailID"), "player@example.invalid");
    EXPECT_TRUE(vqtest::javaCalls("HasOffersManager.TrackInstall").empty());
    // True after the first start, false now: the launch clears the flag, and the step that sets it
    // again belongs to the first run.
    EXPECT_FALSE(ostrelune::OstreGameData::getInstance()->getIsPromoViewShown());
    EXPECT_FLOAT_EQ(platform::AudioEngine::shared().getBackgroundMusicVolume(), 0);
    EXPECT_FLOAT_EQ(platform::AudioEngine::shared().getEffectsVolume(), 0);
    defaults()->setBool(false, "isMute");
    // The next test counts on an empty stack.
    manager()->RemoveAllScreens();
}

TEST_F(GameApplicationTest, TheBackKeyIsConsumedEvenWithAnEmptyStack) {
    EXPECT_TRUE(backKey());  // an empty stack still consumes it
    drawFrame();
}

TEST_F(GameApplicationTest, GoingToTheBackgroundStopsFramesAudioAndWritesTheTime) {
    platform::AudioEngine& audio = platform::AudioEngine::shared();
    // Both sounds must be playing beforehand, or Paused below would say nothing about the pause.
    // The effect is followed by the handle playEffect returns.
    audio.playBackgroundMusic("theme.mp3", true);
    unsigned fx = audio.playEffect("button.mp3");
    defaults()->setBool(true, "IsAppDeletedFromFB");
    vqtest::clearJavaCalls();
    const double before = now();
    goBackground();
    EXPECT_TRUE(vqr::GlobalsUtils::getInstance()->getIsAppMinimizedState());
    EXPECT_FALSE(platform::Director::shared().isAnimating());
    EXPECT_EQ(audio.musicState(), platform::AudioEngine::State::Paused);
    EXPECT_EQ(audio.effectState(fx), platform::AudioEngine::State::Paused);
    EXPECT_TRUE(vqr::GlobalsUtils::getInstance()->getIsNeedToShowFBLoginAlertView());
    EXPECT_EQ(vqtest::javaCalls("MiscManager.IsConnectedToNetwork").size(), 1u);
    // The leaving time is already in the file: a process killed now keeps it.
    DNMUserDefaults fromFile;
    // Asked of a second store object, so the answer does not come from the shared store's memory.
    EXPECT_GE(fromFile.getDouble("enteredBackgroundTime"), before);
    // Read after the pause, so the comparison covers just the render call that follows it.
    unsigned long frames = platform::Director::shared().getTotalFrames();
    drawFrame();
    EXPECT_EQ(platform::Director::shared().getTotalFrames(), frames);  // no drawing while away
    // The application is left in the background here; the next test begins its trips with another
    // goBackground.
    defaults()->setBool(false, "IsAppDeletedFromFB");
}

namespace {

// Comes back after exactly `away` seconds: retried when the clock ticks
// between setting the leaving time and the foreground's own reading, each
// retry on the stack as it was (a splash the last attempt added goes).
void comeBackAfter(double away) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        // The first attempt runs on the caller's stack untouched; only retries clear it.
        if (attempt > 0) manager()->RemoveAllScreens();
        goBackground();
        std::time_t t0 = std::time(nullptr);
        // Must follow goBackground, which writes the current time under the same key. With t0 =
        // 1000000 and away = 3601 the stored time is 996399.
        defaults()->setDouble(double(t0) - away, "enteredBackgroundTime");
        goForeground();
        // The same second before and after means the foreground read t0 as well, so the absence it
        // computed was exactly `away`.
        if (std::time(nullptr) == t0) return;
    }
    // Returns from this helper only; the calling test goes on with the failure recorded.
    FAIL() << "the clock kept ticking";
}

} // namespace

// Pins the limit from both sides: 3600 seconds away keeps the session, 3601 brings one splash and
// turns data syncing off.
TEST_F(GameApplicationTest, ComingBackAfterMoreThanAnHourRunsTheStartUpAgain) {
    ostrelune::User* user = ostrelune::OstreUserDataManager::getInstance()->getUserObject();
    manager()->RemoveAllScreens();
    // Set to true so that the relaunch's change to false can be seen, and so that the shorter
    // absence can be shown to leave it alone.
    user->setCanSyncData(true);
    comeBackAfter(3600);
    EXPECT_EQ(splashCount(), 0);
    EXPECT_TRUE(user->getCanSyncData());
    EXPECT_TRUE(platform::Director::shared().isAnimating());
    comeBackAfter(3601);
    EXPECT_EQ(splashCount(), 1);
    EXPECT_FALSE(user->getCanSyncData());
    manager()->RemoveAllScreens();
}

TEST_F(GameApplicationTest, TheDailyBonusIsResetLocallyOrAskedOfTheServer) {
    auto* centre = dunmere::DNMNotificationCenter::sharedNotificationCenter();
    // Delivers what earlier tests left in the queue before the observer exists, so that it cannot
    // be counted here.
    centre->ProcessFiredNotifications();
    Observer status;
    centre->addObserver(&status, VQ_SEL_OBJECT(Observer::onEvent), "CheckForBonusStatus", nullptr);
    struct Case { bool played, purchased, local; };
    platform::Settings::set("logBodies", "true");  // each bonus request then prints the player's id
    // The server is asked for the daily bonus when the free scratcher was played and no purchase
    // is active; the other two cases reset it locally.
    for (const Case& c : {Case{false, false, true}, Case{true, false, false}, Case{true, true, true}}) {
        SCOPED_TRACE(std::to_string(c.played) + std::to_string(c.purchased));
        defaults()->setBool(c.played, "freeDailyScratcherPlayed");
        defaults()->setBool(c.purchased, "ScratchScreenPurchasedActive");
        // Zero before each trip, so that any positive time afterwards shows a local reset.
        defaults()->setDouble(0, "dailyBonusResetTime");
        status.calls = 0;
        goBackground();
        // The capture spans the foreground call alone, so a request counts if it prints its line
        // before goForeground returns.
        testing::internal::CaptureStdout();
        goForeground();
        std::string out = testing::internal::GetCapturedStdout();
        // Fired notifications wait in a queue; without this the observer's count would still be 0.
        centre->ProcessFiredNotifications();
        // The hourly bonus is always asked for; the daily one only when not local.
        EXPECT_EQ(countLines(out, "User ID "), c.local ? 1 : 2);
        EXPECT_EQ(status.calls, c.local ? 1 : 0);
        EXPECT_EQ(defaults()->getDouble("dailyBonusResetTime") > 0, c.local);
    }
    // Without "logBodies" only the id's last four characters reach standard output.
    platform::Settings::set("logBodies", "false");
    // The server case again, so two requests print the id: one hourly, one daily.
    defaults()->setBool(true, "freeDailyScratcherPlayed");
    defaults()->setBool(false, "ScratchScreenPurchasedActive");
    const std::string id = "guest-12345678";
    ostrelune::OstreUserDataManager::getInstance()->getUserObject()->setUniqueGameID(id);
    goBackground();
    testing::internal::CaptureStdout();
    goForeground();
    std::string quiet = testing::internal::GetCapturedStdout();
    centre->ProcessFiredNotifications();
    EXPECT_EQ(countLines(quiet, "User ID ...5678"), 2) << quiet;
    // The shortened line could appear beside a full one, so the whole id is searched for
    // separately.
    EXPECT_EQ(quiet.find(id), std::string::npos) << quiet;
    ostrelune::OstreUserDataManager::getInstance()->getUserObject()->setUniqueGameID("");
    platform::Settings::unset("logBodies");
    centre->removeObserver(&status);
    manager()->RemoveAllScreens();
}

TEST_F(GameApplicationTest, ForegroundShowsTheForcedUpdateAndRedeemsOnlyWhenEnabled) {
    vqr::GlobalsUtils::getInstance()->setForceUpdateEnabled(true);
    ostrelune::OstreGameData::getInstance()->setIsNativeXEnabled(true);
    vqtest::clearJavaCalls();
    goBackground();
    goForeground();
    auto alerts = vqtest::javaCalls("MiscManager.ShowUpdateAlertView");
    ASSERT_EQ(alerts.size(), 1u);
    // The whole argument list is compared, so the order and number of the texts count as well as
    // their wording.
    EXPECT_EQ(alerts[0].args, (std::vector<std::string>{"Update is available!",
                                                        "Good news! A new version of the game is available.",
                                                        "Update", "https://store.velqora.invalid/app/velqora"}));
    EXPECT_EQ(vqtest::javaCalls("W3IManager.RedeemCurrency").size(), 1u);
    vqr::GlobalsUtils::getInstance()->setForceUpdateEnabled(false);
    ostrelune::OstreGameData::getInstance()->setIsNativeXEnabled(false);
    // Without this the calls of the enabled round would still be in the log and the two emptiness
    // checks would fail.
    vqtest::clearJavaCalls();
    goBackground();
    goForeground();
    EXPECT_TRUE(vqtest::javaCalls("MiscManager.ShowUpdateAlertView").empty());
    EXPECT_TRUE(vqtest::javaCalls("W3IManager.RedeemCurrency").empty());
    manager()->RemoveAllScreens();
}

// The offer wall's coins: Java answers the foreground's redemption from a
// thread of its own; the next frame credits a positive amount, once.
TEST_F(GameApplicationTest, RedeemedOfferWallCoinsArriveAtTheNextFrame) {
    struct Case {
        const char* scripted;
        int credited;
    } const cases[] = {{"250", 250}, {"0", 0}, {"-5", 0}};
    ostrelune::User* user = ostrelune::OstreUserDataManager::getInstance()->getUserObject();
    ostrelune::OstreGameData::getInstance()->setIsNativeXEnabled(true);
    for (const Case& c : cases) {
        vqtest::setJavaAnswer("W3IManager.RedeemCurrency", c.scripted);
        vqtest::clearJavaCalls();
        // Read anew for each case, since the balance carries over: the 250 credited in the first
        // case is already in the second's starting value.
        const int before = user->getTotalCoins();
        goBackground();
        goForeground();
        EXPECT_EQ(vqtest::javaCalls("W3IManager.RedeemCurrency").size(), 1u) << c.scripted;
        drawFrame();
        // The second frame shows that an amount is credited once and not again on each frame.
        drawFrame();
        EXPECT_EQ(user->getTotalCoins(), before + c.credited) << c.scripted;
        // The analytics event goes with a credit: one for "250", none for "0" or "-5".
        EXPECT_EQ(vqtest::javaCalls("GoogleAnalyticsManager.LogGAEvent").size(), c.credited ? 1u : 0u) << c.scripted;
        manager()->RemoveAllScreens();
    }
    // The scripted answer would otherwise serve later redemptions too.
    vqtest::clearJavaAnswers();
    ostrelune::OstreGameData::getInstance()->setIsNativeXEnabled(false);
}

TEST_F(GameApplicationTest, TheFirstFrameBackResetsShadersAndResumesAudio) {
    goBackground();
    goForeground();
    auto* layer = EngineUtils::GetInstance()->getGameLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->getShouldResetShader());
    // Cleared after the foreground, so the list starts with what the frame itself does: the sound
    // resumes with the first frame and not with the resume call.
    platform::AudioEngine::shared().clearCalls();
    drawFrame();
    EXPECT_FALSE(layer->getShouldResetShader());
    auto calls = platform::AudioEngine::shared().calls();
    // Guards the two indexed reads below. More calls may follow; only the first two and their
    // order, effects before music, are fixed.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0].op, "resumeAllEffects");
    EXPECT_EQ(calls[1].op, "resumeBackgroundMusic");
    manager()->RemoveAllScreens();
}

TEST_F(GameApplicationTest, ARecreatedContextReloadsTheEngineAndMakesNoSecondApplication) {
    platform::Application* app = platform::Application::sharedApplication();
    platform::Scene* scene = platform::Director::shared().getRunningScene();
    dunmere::DNMGameLayer* layer = EngineUtils::GetInstance()->getGameLayer();
    Observer foreground;
    platform::NotificationCenter::shared().addObserver(&foreground, VQ_SEL_OBJECT(Observer::onEvent),
                                                       platform::kEventComeToForeground, nullptr);
    // The GL objects made so far go with the old context, while the C++ objects noted above must
    // stay the same ones.
    g_gl->recreate();
    // The same native as at the first start; with an application already present it reloads and
    // posts the foreground event once.
    surfaceCreated(960, 640);
    EXPECT_EQ(platform::Application::sharedApplication(), app);
    EXPECT_EQ(platform::Director::shared().getRunningScene(), scene);
    EXPECT_EQ(EngineUtils::GetInstance()->getGameLayer(), layer);
    EXPECT_EQ(foreground.calls, 1);
    // A linked program shows that the cache was rebuilt for the new context.
    EXPECT_TRUE(platform::ProgramCache::shared().programForKey(platform::kProgramPositionUColor)->isLinked());
    drawFrame();
    // Read after a frame, so that GL errors from drawing with leftovers of the old context would
    // show.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    platform::NotificationCenter::shared().removeAllObservers(&foreground);
}

TEST_F(GameApplicationTest, ReturningDuringMaintenancePostsTheRelaunch) {
    auto* centre = dunmere::DNMNotificationCenter::sharedNotificationCenter();
    centre->ProcessFiredNotifications();
    Observer relaunch;
    centre->addObserver(&relaunch, VQ_SEL_OBJECT(Observer::onEvent), "kRelaunchGame", nullptr);
    // Off first, then on: the first round shows that an ordinary return posts nothing. The loop
    // ends with the mode on, hence the reset after it.
    for (bool maintenance : {false, true}) {
        vqr::GlobalsUtils::getInstance()->setMaintenanceModeEnabled(maintenance);
        relaunch.calls = 0;
        goBackground();
        goForeground();
        centre->ProcessFiredNotifications();
        EXPECT_EQ(relaunch.calls, maintenance ? 1 : 0) << maintenance;
    }
    vqr::GlobalsUtils::getInstance()->setMaintenanceModeEnabled(false);
    centre->removeObserver(&relaunch);
    manager()->RemoveAllScreens();
}
