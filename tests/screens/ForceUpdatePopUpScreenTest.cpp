// The forced-update pop-up: it stays, whatever the player does.
#include "screens/ForceUpdatePopUpScreen.h"
#include "screens/VQRInteractionObject.h"

#include "platform/Array.h"
#include "platform/Settings.h"

#include "SettingsScreensFixture.h"

namespace {

// Checks that a forced-update screen survives both ways a player might leave it. Each test pushes
// the screen, draws a frame, acts through the manager or a tap, and expects the same screen still
// on top.
class ForceUpdate : public vqtest::PopUpFixture {};

} // namespace

TEST_F(ForceUpdate, BackDoesNotCloseIt) {
    auto* s = new vqr::ForceUpdatePopUpScreen();
    manager()->AddScreen(s);
    frame();
    // False tells the caller that back was not consumed; the manager's own path is tried next, and
    // three frames give an exit time to show.
    EXPECT_FALSE(s->HandleBackButton()) << "not handled";
    manager()->HandleBackButton();
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_FALSE(s->isScreenExiting());
    EXPECT_EQ(manager()->getTopScreen(), s);
}

TEST_F(ForceUpdate, TheUpdateButtonOpensTheStorePageAndThePopUpStays) {
    auto* s = new vqr::ForceUpdatePopUpScreen();
    manager()->AddScreen(s);
    frame();
    // Cleared so that the sound count below covers the tap alone.
    platform::AudioEngine::shared().clearCalls();
    auto* update = static_cast<vqr::VQRInteractionObject*>(s->getInteractionObjects()->objectAtIndex(0));
    tap(inside(update));
    const auto opened = vqtest::javaCalls("MiscManager.OpenURL");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].args, std::vector<std::string>{platform::Settings::getString("storePageUrl")});
    EXPECT_FALSE(opened[0].args[0].empty());
    EXPECT_EQ(soundsPlayed("button.mp3"), 1);
    frame();
    EXPECT_EQ(manager()->getTopScreen(), s);
}
