#pragma once

#include "platform/Node.h"

// The single scene of the game; its init builds the one game layer.
class DNMGameScene : public platform::Scene {
public:
    DNMGameScene() = default;
    ~DNMGameScene() override;

    bool init() override;
};
