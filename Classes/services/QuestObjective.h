#pragma once

#include "platform/Dictionary.h"
#include "platform/String.h"

namespace dunmere {

// One objective of a quest: the tag it counts and the count that completes
// it, read against the quest manager's count of the tag. Holds its id.
class QuestObjective : public platform::Object {
public:
    QuestObjective() = default;
    ~QuestObjective() override;

    void init(platform::String* id, int requiredCount);
    // From a dictionary with "id" and "requiredCount", and a count.
    void fromObj(platform::Dictionary* entry, int count);
    void updateCount(int count) { count_ = count; }

    platform::String* getId() const { return id_; }
    int getRequiredCount() const { return requiredCount_; }
    // The quest manager's count of the tag; 0 when it has none.
    int getCurrentCount() const;
    bool getCompleted() const { return getCurrentCount() >= requiredCount_; }
    // The count given to fromObj or updateCount (completion does not read it).
    int getCount() const { return count_; }

private:
    void setId(platform::String* id);

    platform::String* id_ = nullptr;
    int requiredCount_ = 0;
    int count_ = 0;
};

} // namespace dunmere
