// A probe for the host runner (loaded with --plugin): it scripts the host's
// Facebook side as VQ_FACEBOOK says ("out": logged out, the default; "in":
// logged in; "token": a cached token whose silent log-in opens the session;
// "token-fail": one whose silent log-in fails), answering from a Java thread,
// the opened session once the bar shows "30 %" (so that the steps it adds
// set a shown percentage back, however fast the replies come), then watches the game's own start-up frame by frame. What it sees is
// logged as "TEST:" lines: the start-up screen's status text and percentage
// label whenever they change, the number of queued steps whenever it
// changes, and the menu once it is the top screen (the first-time question
// closed with back when it comes).
#include "screens/AreYouNewToVideoPokerPopUpScreen.h"
#include "screens/MenuScreen.h"
#include "screens/PreLoadingScreen.h"

#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/display/DNMScreenManager.h"
#include "DNMEngine/display/DNMTTFLabel.h"
#include "DNMEngine/display/EngineUtils.h"
#include "platform/Jni.h"
#include "platform/Log.h"

#include "RunnerJavaAnswer.h"

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

const char* const kTick = "FacebookStartUpProbe::tick";

// The Facebook stand-in's answer to one of its methods.
void answer(const std::string& method, const std::string& value) {
    vqtest::setRunnerJavaAnswer("DNMFacebookManager." + method, value);
}

// The Facebook side of each case, as method and answer.
std::vector<std::pair<std::string, std::string>> script(const std::string& which) {
    const std::pair<std::string, std::string> id{"GetUserID", "100200300400"};
    if (which == "in") return {{"IsLoggedIn", "true"}, id};
    if (which == "token") return {{"IsCashedTokenLoaded", "true"}, {"OpenSession", "later"}, id};
    if (which == "token-fail") return {{"IsCashedTokenLoaded", "true"}, {"OpenSession", "fail"}};
    return {};
}

// The Facebook stand-in calls one of its natives from a thread of its own.
void callNative(const char* name) {
    platform::JniMethodInfo m;
    if (!platform::Jni::getStaticMethodInfo(m, "com/dunmeregames/velqora/DNMFacebookManager", "callNative",
                                            "(Ljava/lang/String;Ljava/lang/String;Z)V")) {
        platform::logTag("TEST", "no DNMFacebookManager.callNative");
        return;
    }
    platform::JniLocalFrame frame(m.env);
    m.env->CallStaticVoidMethod(m.classID, m.methodID, platform::Jni::newString(m.env, name),
                                platform::Jni::newString(m.env, ""), JNI_TRUE);
    platform::Jni::clearException(m.env);
}

class Probe : public platform::Object {
public:
    explicit Probe(bool sessionLater) : sessionLater_(sessionLater) {}

    void tick(platform::Object*) {
        dunmere::DNMScreenManager* screens = dunmere::EngineUtils::GetInstance()->getScreenManager();
        if (vqr::PreLoadingScreen* s = vqr::PreLoadingScreen::getRunningInstance()) {
            if (!seen_) {
                seen_ = true;
                platform::logTag("TEST", "first status \"%s\"", s->getStatusLabel()->getText().c_str());
            } else if (s->getStatusMsg() != status_) {
                status_ = s->getStatusMsg();
                platform::logTag("TEST", "status \"%s\"", status_.c_str());
            }
            const std::string percent = s->getPercentageLabel()->getText();
            if (percent != percent_) {
                percent_ = percent;
                platform::logTag("TEST", "percent \"%s\"", percent_.c_str());
                if (sessionLater_ && percent_ == "30 %") {
                    sessionLater_ = false;
                    callNative("nativeSessionStateOpenedCallBack");
                }
            }
            const int steps = static_cast<int>(s->getTotalNumOfItemsToBeLoaded());
            if (steps != steps_) {
                steps_ = steps;
                platform::logTag("TEST", "steps %d", steps_);
            }
        }
        dunmere::DNMGameScreen* top = screens->getTopScreen();
        if (dynamic_cast<vqr::AreYouNewToVideoPokerPopUpScreen*>(top)) top->HandleBackButton();
        if (!menu_ && dynamic_cast<vqr::MenuScreen*>(top)) {
            menu_ = true;
            platform::logTag("TEST", "menu");
        }
        dunmere::DNMNotificationCenter::sharedNotificationCenter()->postNotification(kTick);
    }

private:
    bool sessionLater_;
    bool seen_ = false, menu_ = false;
    std::string status_, percent_;
    int steps_ = 0;
};

} // namespace

extern "C" __attribute__((visibility("default"))) void vq_plugin_start() {
    const std::string which = std::getenv("VQ_FACEBOOK") ? std::getenv("VQ_FACEBOOK") : "";
    answer("OwnThread", "true");
    for (const auto& [method, value] : script(which)) answer(method, value);
    auto* probe = new Probe(which == "token");  // lives for the run
    auto* center = dunmere::DNMNotificationCenter::sharedNotificationCenter();
    center->addObserver(probe, VQ_SEL_OBJECT(Probe::tick), kTick, nullptr);
    center->postNotification(kTick);
}
