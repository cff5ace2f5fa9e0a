#include "store/WaitingScreen.h"

#include <atomic>

namespace vqr {

namespace {
std::atomic<int> created{0};
}

WaitingScreen::WaitingScreen() { ++created; }

int WaitingScreen::createdCount() { return created.load(); }

} // namespace vqr
