#pragma once

// A store screen on a real GL surface with the packaged art and the host's
// simulated store, run through the game's frame loop: the game data's coin
// packages given as JSON, the player's coins, and what the player sees read
// back in pixels of the 480 x 320 design (y up).
#include "StoreTestSupport.h"

#include "StoreSurface.h"

#include "data/OstreGameData.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace vqtest {

// Coin packages of the game data, as its "inAppCredits" rows: the five coin
// packages with their bonus percentages and three of the bonus packs.
inline const char* const kStorePackages = R"([
 {"id":"coinpack1","value":25000,"dollarValue":19.99,"bonus":0},
 {"id":"coinpack2","value":333,"dollarValue":0.99,"bonus":10},
 {"id":"coinpack3","value":10000,"dollarValue":4.99,"bonus":15},
 {"id":"coinpack4","value":400000,"dollarValue":9.5,"bonus":30},
 {"id":"coinpack5","value":1250000,"dollarValue":49.99,"bonus":50},
 {"id":"bonuspack1","value":15000,"dollarValue":0.99,"bonus":0},
 {"id":"bonuspack3","value":5000,"dollarValue":1.99,"bonus":20},
 {"id":"bonuspack4","value":300000,"dollarValue":9.99,"bonus":0}])";

class StoreScreenFixture : public StoreFixture, public StoreSurface {
public:
    static void SetUpTestSuite() { open(); }
    static void TearDownTestSuite() { close(); }

protected:
    // The game data's coin packages for this test ("inAppCredits" rows), and the player's coins.
    void useGameData(const std::string& inAppCredits, int coins = 1000) {
        ostrelune::OstreGameData* data = ostrelune::OstreGameData::getInstance();
        if (!packaged_) {
            packaged_ = data->getGameData();
            packaged_->retain();
        }
        data->setGameData(vqtest::dict(R"({"content":{"inAppCredits":)" + inAppCredits + "}}"));
        managed()->setTotalCoins(coins);
    }
    void TearDown() override {
        StoreFixture::TearDown();
        if (packaged_) {
            ostrelune::OstreGameData::getInstance()->setGameData(packaged_);
            packaged_->release();
            packaged_ = nullptr;
        }
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }

public:
    // Frames until the simulated store and the game have nothing more to say.
    static void run(int extra = 2) {
        for (int i = 0; i < 3; ++i) {
            frame();
            drainStore();
        }
        for (int i = 0; i < extra; ++i) frame();
    }
    // Frames, each followed by the simulated store's answers, up to the one
    // after which `done` holds (the screens it flagged then still on the
    // stack: one leaves per frame); false when it never does.
    static bool frameUntil(const std::function<bool()>& done, int most = 10) {
        for (int i = 0; i < most; ++i) {
            frame();
            if (done()) return true;
            drainStore();
        }
        return false;
    }
    // A touch down at one design point and up at another, through the screen manager.
    static void touch(float downX, float downY, float upX, float upY) {
        screens()->HandleTouchAtX(int(downX * 2), int(downY * 2));
        screens()->HandleTouchEndAtX(int(upX * 2), int(upY * 2));
    }
    static void tap(float x, float y) { touch(x, y, x, y); }
    static dunmere::DNMGameScreen* top() { return screens()->getTopScreen(); }
    template <class T>
    static int screensOf() {
        int n = 0;
        for (int i = 0; i < screens()->getScreenCount(); ++i) n += dynamic_cast<T*>(screens()->getScreenAt(i)) ? 1 : 0;
        return n;
    }
    static int purchases() { return calls("DNMInAppBilling.MakePurchase"); }

private:
    platform::Dictionary* packaged_ = nullptr;
};

// Keeps a screen alive for the test's look at it after the stack lets it go.
template <class T>
class Kept {
public:
    explicit Kept(T* screen) : screen_(screen) { screen_->retain(); }
    ~Kept() { screen_->release(); }
    Kept(const Kept&) = delete;
    Kept& operator=(const Kept&) = delete;
    T* operator->() const { return screen_; }
    T* get() const { return screen_; }

private:
    T* screen_;
};

inline bool near(Rgba c, int rgb, int tolerance = 8) {
    return std::abs(c.r - (rgb >> 16)) <= tolerance && std::abs(c.g - ((rgb >> 8) & 0xff)) <= tolerance &&
           std::abs(c.b - (rgb & 0xff)) <= tolerance;
}

// A colour under a black cover of that alpha.
inline int dimmed(int rgb, double alpha) {
    auto part = [&](int shift) { return int(std::lround(((rgb >> shift) & 0xff) * (1 - alpha))) << shift; };
    return part(16) | part(8) | part(0);
}

} // namespace vqtest
