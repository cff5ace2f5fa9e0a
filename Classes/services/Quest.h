#pragma once

#include "platform/Dictionary.h"
#include "platform/String.h"

namespace dunmere {

// One quest from a row of the game data's "quests" sheet. Only its id,
// name and achievement id are here so far; each is an engine string the
// quest retains (null when the row lacks it).
class Quest : public platform::Object {
public:
    Quest() = default;
    ~Quest() override;

    // Fills the quest from the row.
    void init(platform::Dictionary* row);

    platform::String* getId() const { return id_; }
    platform::String* getName() const { return name_; }
    platform::String* getAchievementId() const { return achievementId_; }

private:
    platform::String* id_ = nullptr;
    platform::String* name_ = nullptr;
    platform::String* achievementId_ = nullptr;
};

} // namespace dunmere
