#pragma once

#include "platform/Array.h"
#include "platform/Object.h"

namespace ostrelune {
class GameCategoryVO;
}

namespace vqr {

// The game the player chose in the main menu: its category (retained), a
// boosts array (retained) and an ante. GL thread only; lives for the process.
class GameVariables : public platform::Object {
public:
    static GameVariables* getInstance();

    virtual ostrelune::GameCategoryVO* getSelectedTournament() const { return selectedTournament_; }
    virtual void setSelectedTournament(ostrelune::GameCategoryVO* category);
    virtual platform::Array* getSelectedBoosts() const { return selectedBoosts_; }
    virtual void setSelectedBoosts(platform::Array* boosts);
    virtual int getSelectedAnte() const { return selectedAnte_; }
    virtual void setSelectedAnte(int ante) { selectedAnte_ = ante; }

private:
    GameVariables() = default;
    ~GameVariables() override;

    ostrelune::GameCategoryVO* selectedTournament_ = nullptr;
    platform::Array* selectedBoosts_ = nullptr;
    int selectedAnte_ = 0;
};

} // namespace vqr
