#pragma once

// The main menu on the real application (JVM, GL surface, package): a new
// menu alone on the stack, frames drawn through the renderer's native,
// touches in design points, colours read back from the surface.

#include "TableFixture.h"

#include "DNMEngine/core/DNMJSONParser.h"
#include "DNMEngine/display/DNMLoadingScreen.h"
#include "platform/Array.h"
#include "poker/PayTable.h"
#include "screens/AreYouNewToVideoPokerPopUpScreen.h"
#include "screens/MenuScreen.h"
#include "screens/PokerRulesScreen.h"
#include "screens/SettingsScreen.h"
#include "screens/TutorialScreen.h"
#include "store/BuyBonusSuccessPopUpScreen.h"

#include "../services/Observed.h"

#include <cstdint>
#include <cstdlib>
#include <chrono>
#include <ctime>
#include <thread>

namespace vqtest {

using vqr::MenuScreen;

template <class T>
T* screenOf() {
    for (int i = 0; i < manager()->getScreenCount(); ++i)
        if (auto* s = dynamic_cast<T*>(manager()->getScreenAt(i))) return s;
    return nullptr;
}

inline double now() { return static_cast<double>(std::time(nullptr)); }

// Places of the menu's art (assets/atlases.manifest), design points, y up.
inline const float kSettingsX = 119, kSettingsY = 26;  // the Settings button
inline const float kJacksX = 160, kJacksY = 158;       // Jacks or Better
inline const float kJokersX = 320, kJokersY = 158;     // Jokers Wild
inline const float kBadgeX = 321, kBadgeY = 115;       // the free-coins badge's corner: #f02828
inline const float kBadgeLeft = 318, kBadgeBottom = 98;  // the badge, 20 x 20

class Menu : public TableTest {
protected:
    // One surface and one start of the application for the whole process:
    // the menu's checks read colours frame after frame across suites.
    static void SetUpTestSuite() {
        if (gl) return;
        jvm();
        gl = new GlContext(960, 640);
        callStaticVoid("com/velqora/engine/EngineRenderer", "nativeInit", "(II)V", 960, 640);
        drawFrame();
    }
    static void TearDownTestSuite() { manager()->RemoveAllScreens(); }
    void SetUp() override {
        TableTest::SetUp();
        MenuScreen::setTutorialScreenAdded(false);
        globals()->setMenuSrceenTutorialSecondTimeVisit(false);
        globals()->setNeedShowPrizeSDKPopup(false);
        globals()->setNeedToShowCrossPromo(false);
        globals()->setIsCountryUS(false);
        globals()->setIsNeedToShowBuyScreenForHourlyBonus(false);
        globals()->setIsNeedToShowBuyScreenForDailyBonus(false);
        ostrelune::OstreGameData::getInstance()->setIsPromoViewShown(false);
        defaults()->setBool(false, "promoDisplayed");
    }
    void TearDown() override {
        globals()->setMenuSrceenTutorialSecondTimeVisit(false);
        globals()->setNeedShowPrizeSDKPopup(false);
        globals()->setNeedToShowCrossPromo(false);
        TableTest::TearDown();
    }

    // A new menu alone on the stack, loaded, not yet drawn.
    MenuScreen* openMenu() {
        manager()->RemoveAllScreens();
        menu = new MenuScreen();
        manager()->AddScreen(menu);
        return menu;
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) drawFrame();
    }
    // Frames until a screen of the kind (not `other`) is on the stack and the
    // loading screen has faded back in.
    template <class T>
    static T* untilScreen(T* other = nullptr) {
        T* found = nullptr;
        for (int i = 0; i < 600 && (!found || dunmere::DNMLoadingScreen::IsChangingScreens()); ++i) {
            drawFrame();
            for (int k = 0; k < manager()->getScreenCount() && !found; ++k) {
                auto* s = dynamic_cast<T*>(manager()->getScreenAt(k));
                if (s && s != other) found = s;
            }
        }
        return dunmere::DNMLoadingScreen::IsChangingScreens() ? nullptr : found;
    }
    // The colour at a design point (y up) of the last frame drawn.
    static ::testing::AssertionResult shows(float x, float y, std::uint32_t rgb) {
        const Rgba c = gl->pixel(int(x * 2), int(y * 2));
        auto close = [](int a, int b) { return std::abs(a - b) <= 8; };
        if (close(c.r, int(rgb >> 16)) && close(c.g, int((rgb >> 8) & 0xff)) && close(c.b, int(rgb & 0xff)))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << c << " at (" << x << ", " << y << ") where #" << std::hex << rgb
                                             << " was expected";
    }

    // Pixels of the light ink of a label (0.9, 0.9, 0.9) in the design box [x0, x1) x [y0, y1).
    static int inkIn(float x0, float y0, float x1, float y1) {
        int n = 0;
        for (float y = y0; y < y1; y += 0.5f)
            for (float x = x0; x < x1; x += 0.5f) {
                const Rgba c = gl->pixel(int(x * 2), int(y * 2));
                n += c.r > 200 && c.g > 200 && c.b > 200;
            }
        return n;
    }

    MenuScreen* menu = nullptr;
};

} // namespace vqtest
