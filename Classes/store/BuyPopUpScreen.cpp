#include "store/BuyPopUpScreen.h"

#include "screens/GlobalsUtils.h"

#include "platform/String.h"

namespace vqr {

namespace {
const char* const kAtlases[] = {"BuyPopUpScreen", "GetMoreLootTutorial"};
}

BuyPopUpScreen::~BuyPopUpScreen() { unloadAtlases(); }

void BuyPopUpScreen::InitialzeBuyPopUpScreen() {
    if (atlasesLoaded_) return;
    for (const char* atlas : kAtlases) LoadTPFiles(platform::String::create(atlas));
    atlasesLoaded_ = true;
}

void BuyPopUpScreen::unloadAtlases() {
    if (!atlasesLoaded_) return;
    for (const char* atlas : kAtlases) UnloadTextureFile(platform::String::create(atlas));
    atlasesLoaded_ = false;
}

void BuyPopUpScreen::UnloadContent() {
    unloadAtlases();
    VQRGameScreen::UnloadContent();
    GlobalsUtils::LoadBuyPopup();
}

bool BuyPopUpScreen::HandleBackButton() {
    ExitScreen();
    return true;
}

} // namespace vqr
