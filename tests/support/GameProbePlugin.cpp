// A probe for the host runner (loaded with --plugin) that leaves the game's
// own start-up and screens alone and reports what a player's run went
// through, as "TEST:" lines: each change of the top screen with the frame
// and the coins, and the notifications a test names with their objects.
// Set up from the environment:
//   VQ_PROBE_JAVA="Class.key=value;..."  answers scripted into the Java side
//                                        (com.velqora.host.Recorder) at start;
//   VQ_PROBE_SEEDS="s1,s2,..."           the deck's stream reseeded with s1 as
//                                        the first table opens, s2 at the
//                                        second..., so its deals are known;
//   VQ_PROBE_NOTIFICATIONS="a,b,..."     notifications to report;
//   VQ_PROBE_KILL_FRAME=n                the runner kills itself (SIGKILL)
//                                        at frame n, as a player's phone would;
//   VQ_PROBE_JAVA_AFTER="name:Class.key=value"  an answer scripted once the
//                                        notification named has been heard
//                                        (a Facebook session opened, say);
//   VQ_PROBE_TEXT_FIT=1                  each text whose box breaks a word
//                                        or cuts its ink reported once, as
//                                        "misfit" with its box and needs.
#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/core/DNMString.h"
#include "DNMEngine/core/NumberBox.h"
#include "DNMEngine/display/DNMScreenManager.h"
#include "DNMEngine/display/EngineUtils.h"
#include "data/OstreUserDataManager.h"
#include "data/User.h"
#include "platform/Jni.h"
#include "poker/LocalGamePlayManager.h"
#include "poker/PokerCardManager.h"
#include "poker/SPHand.h"
#include "platform/Log.h"
#include "platform/TextRenderer.h"

#include "RunnerJavaAnswer.h"
#include "screens/GamePlayScreen.h"

#include <cxxabi.h>

#include <csignal>
#include <cstdlib>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

const char* const kTick = "GameProbe::tick";

std::vector<std::string> split(const char* text, char separator) {
    std::vector<std::string> out;
    if (!text) return out;
    std::istringstream in(text);
    for (std::string item; std::getline(in, item, separator);)
        if (!item.empty()) out.push_back(item);
    return out;
}

std::string typeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : type.name();
}

int coins() { return ostrelune::OstreUserDataManager::getInstance()->getUserObject()->getTotalCoins(); }

class Probe : public platform::Object {
public:
    Probe() : seeds_(split(std::getenv("VQ_PROBE_SEEDS"), ',')) {
        const char* kill = std::getenv("VQ_PROBE_KILL_FRAME");
        killFrame_ = kill ? std::atol(kill) : 0;
    }

    void tick(platform::Object*) {
        ++frame_;
        if (frame_ == killFrame_) {
            platform::logTag("TEST", "frame %ld killed", frame_);
            std::raise(SIGKILL);
        }
        dunmere::DNMScreenManager* screens = dunmere::EngineUtils::GetInstance()->getScreenManager();
        dunmere::DNMGameScreen* top = screens->getTopScreen();
        if (top != top_) {
            top_ = top;
            platform::logTag("TEST", "frame %ld top %s coins %d", frame_, top ? typeName(typeid(*top)).c_str() : "none",
                             coins());
        }
        // A table opens on a stack that had none (the loading screen
        // empties the stack between screens).
        bool table = false;
        for (int i = 0; i < screens->getScreenCount(); ++i)
            table = table || dynamic_cast<vqr::GamePlayScreen*>(screens->getScreenAt(i)) != nullptr;
        if (table && !tableOpen_) {
            std::string seeded;
            if (tables_ < seeds_.size()) {
                ostrelune::PokerCardManager::seedDeck(std::atol(seeds_[tables_].c_str()));
                seeded = " seeded " + seeds_[tables_];
            }
            ++tables_;
            platform::logTag("TEST", "frame %ld table %zu opens%s", frame_, tables_, seeded.c_str());
        }
        tableOpen_ = table;
        if (table) reportHand();
        dunmere::DNMNotificationCenter::sharedNotificationCenter()->postNotification(kTick);
    }

    void heard(const std::string& name, platform::Object* data) {
        std::string what = "none";
        if (auto* text = dynamic_cast<dunmere::DNMString*>(data)) what = "\"" + text->getString() + "\"";
        else if (auto* number = dynamic_cast<dunmere::NumberBox<int>*>(data)) what = std::to_string(number->getValue());
        else if (data) what = typeName(typeid(*data));
        platform::logTag("TEST", "frame %ld notification %s %s", frame_, name.c_str(), what.c_str());
        const char* after = std::getenv("VQ_PROBE_JAVA_AFTER");
        const std::string rule = after ? after : "";
        const std::size_t colon = rule.find(':'), eq = rule.find('=', colon);
        if (colon != std::string::npos && eq != std::string::npos && rule.substr(0, colon) == name)
            vqtest::setRunnerJavaAnswer(rule.substr(colon + 1, eq - colon - 1), rule.substr(eq + 1));
    }

private:
    // The round manager's hand, each time its state or cards change.
    void reportHand() {
        ostrelune::LocalGamePlayManager* round = ostrelune::LocalGamePlayManager::getInstance();
        ostrelune::SPHand* hand = round->getCurrentHand();
        if (!hand) return;
        std::string now = std::to_string(round->getDealState()) + " cards";
        for (int i = 0; i < 5; ++i) now += " " + std::to_string(hand->card(i));
        now += " type " + std::to_string(hand->handType);
        if (now == hand_) return;
        hand_ = now;
        platform::logTag("TEST", "frame %ld hand %s", frame_, now.c_str());
    }

    long frame_ = 0;
    long killFrame_ = 0;
    std::string hand_;
    dunmere::DNMGameScreen* top_ = nullptr;
    bool tableOpen_ = false;
    std::vector<std::string> seeds_;
    std::size_t tables_ = 0;
};

// One observer per reported name, so the probe knows which it heard.
class Listener : public platform::Object {
public:
    Listener(Probe* probe, std::string name) : probe_(probe), name_(std::move(name)) {}
    void heard(platform::Object* data) { probe_->heard(name_, data); }

private:
    Probe* probe_;
    std::string name_;
};

// Reports each text that its box cuts, once per text, font and box.
void watchTextFit() {
    auto* seen = new std::set<std::string>();  // lives for the run
    platform::TextRenderer::shared().setMisfitObserver([seen](const platform::TextRenderer::Misfit& m) {
        std::string text;
        for (char c : m.text) text += c == '\n' ? std::string("\\n") : std::string(1, c);
        std::ostringstream line;
        line << "misfit \"" << text << "\" " << m.fontName << " " << m.pixelSize << " px in " << m.boxWidth << " x "
             << m.boxHeight << ": widest word " << m.widestWord << (m.inkCut ? ", ink cut" : "");
        if (seen->insert(line.str()).second) platform::logTag("TEST", "%s", line.str().c_str());
    });
}

} // namespace

extern "C" __attribute__((visibility("default"))) void vq_plugin_start() {
    if (const char* fit = std::getenv("VQ_PROBE_TEXT_FIT"); fit && std::string(fit) == "1") watchTextFit();
    for (const std::string& pair : split(std::getenv("VQ_PROBE_JAVA"), ';')) {
        const std::size_t eq = pair.find('=');
        if (eq != std::string::npos) vqtest::setRunnerJavaAnswer(pair.substr(0, eq), pair.substr(eq + 1));
    }
    auto* probe = new Probe();  // lives for the run, as do the listeners
    auto* center = dunmere::DNMNotificationCenter::sharedNotificationCenter();
    for (const std::string& name : split(std::getenv("VQ_PROBE_NOTIFICATIONS"), ','))
        center->addObserver(new Listener(probe, name), VQ_SEL_OBJECT(Listener::heard), name, nullptr);
    center->addObserver(probe, VQ_SEL_OBJECT(Probe::tick), kTick, nullptr);
    center->postNotification(kTick);
}
