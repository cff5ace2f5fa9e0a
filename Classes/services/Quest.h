#pragma once

#include "platform/Array.h"
#include "platform/Dictionary.h"
#include "platform/String.h"

namespace dunmere {

// One quest from a row of the game data's "quests" sheet: its id, name,
// achievement id (engine strings, null when the row lacks them) and its
// objectives, one per element of the row's "objectives" (tag -> required
// count as text), in the row's order. Holds a reference to each.
class Quest : public platform::Object {
public:
    Quest() = default;
    ~Quest() override;

    // Fills the quest from the row (fromObj).
    void init(platform::Dictionary* row);
    // Refills it; a row without "objectives" logs "Error! classtype Error"
    // and leaves no objective.
    void fromObj(platform::Dictionary* row);
    // True when every objective is completed (also when there is none).
    bool getcompleted() const;

    platform::String* getId() const { return id_; }
    platform::String* getName() const { return name_; }
    platform::String* getAchievementId() const { return achievementId_; }
    // The QuestObjective items; null before the first fill.
    platform::Array* getObjectives() const { return objectives_; }

private:
    platform::String* id_ = nullptr;
    platform::Array* objectives_ = nullptr;
    platform::String* achievementId_ = nullptr;
    platform::String* name_ = nullptr;
};

} // namespace dunmere
