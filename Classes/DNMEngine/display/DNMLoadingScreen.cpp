#include "DNMEngine/display/DNMLoadingScreen.h"

#include "DNMEngine/display/DNMScreenManager.h"
#include "DNMEngine/display/EngineUtils.h"

namespace dunmere {

DNMLoadingScreen* DNMLoadingScreen::GetInstance() {
    static DNMLoadingScreen* instance = nullptr;
    if (!instance) {
        instance = new DNMLoadingScreen();
        instance->LoadContent();
    }
    return instance;
}

void DNMLoadingScreen::LoadScreen(DNMGameScreen* next) {
    if (!next) return;
    if (next_) next_->release();  // a change already waiting gives way
    next_ = next;
    loading_ = true;
}

void DNMLoadingScreen::RevealScreen() {}

void DNMLoadingScreen::Update(double) {
    if (!loading_) return;
    DNMScreenManager* manager = EngineUtils::GetInstance()->getScreenManager();
    manager->RemoveAllScreens();
    DNMGameScreen* next = next_;
    next_ = nullptr;
    loading_ = false;
    manager->AddScreen(next);
}

} // namespace dunmere
