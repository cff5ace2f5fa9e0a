#include "screens/PreLoadingScreen.h"

#include "platform/Log.h"

namespace vqr {

namespace {
PreLoadingScreen* current = nullptr;
int completed = 0;
int failed = 0;
int created = 0;
} // namespace

PreLoadingScreen::PreLoadingScreen() {
    current = this;
    ++created;
}

PreLoadingScreen::~PreLoadingScreen() {
    if (current == this) current = nullptr;
}

PreLoadingScreen* PreLoadingScreen::getInstance() {
    if (!current) new PreLoadingScreen();  // kept: its one reference is never given up
    return current;
}

void PreLoadingScreen::Completed() {
    ++completed;
    platform::logTag("PreLoadingScreen", "step completed");
}

void PreLoadingScreen::Failed() {
    ++failed;
    platform::logTag("PreLoadingScreen", "step failed");
}

int PreLoadingScreen::completedCount() { return completed; }
int PreLoadingScreen::failedCount() { return failed; }
int PreLoadingScreen::createdCount() { return created; }

void PreLoadingScreen::resetCounts() {
    completed = 0;
    failed = 0;
}

} // namespace vqr
