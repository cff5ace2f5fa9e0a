#pragma once

#include "screens/VQRGameScreen.h"

namespace vqr {

// The scratch card. So far only a screen that the sweepstakes pop-up can
// open; it draws nothing and keeps the verdict in the global game state.
// GL thread.
class ScratchScreen : public VQRGameScreen {};

} // namespace vqr
