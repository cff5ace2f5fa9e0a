#pragma once

#include "screens/VQRGameScreen.h"

#include <string>
#include <vector>

namespace platform {
class Array;
}
namespace dunmere {
class DNMTTFLabel;
}

namespace vqr {

// The newly earned achievements, one after the other. So far each shows its
// "title" from the game data's sheet "achievements" (the id itself when the
// sheet has no such row) for kFramesPerTitle frames, or until a touch; after
// the last the screen exits. Back exits at once. GL thread.
class AchievementDisplayScreen : public VQRGameScreen {
public:
    static constexpr int kFramesPerTitle = 90;

    // Copies the ids (engine strings) it is given.
    explicit AchievementDisplayScreen(platform::Array* ids);
    ~AchievementDisplayScreen() override;

    void LoadContent() override;
    void Update(double dt) override;
    void HandleTouchAtX(int x, int y) override;
    bool HandleBackButton() override;

    // The titles in the order shown.
    const std::vector<std::string>& titles() const { return titles_; }
    // The title on screen; "" once all were shown.
    std::string shownTitle() const;
    // Screens made since the process started.
    static int createdCount();

private:
    void next();

    std::vector<std::string> ids_;
    std::vector<std::string> titles_;
    std::size_t index_ = 0;
    int frames_ = 0;
    dunmere::DNMTTFLabel* label_ = nullptr;
};

} // namespace vqr
