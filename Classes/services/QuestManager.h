#pragma once

#include "platform/Array.h"
#include "platform/Dictionary.h"
#include "platform/String.h"

#include <string>

namespace ostrelune {
class User;
}

namespace dunmere {

// Counts game events by tag and completes quests: each broadcast raises its
// tag's count by one; a quest whose objectives all reach their required
// counts leaves the active list for the completed one, once, announced by
// "questComplete" (a dictionary holding the quest under "object"); every
// broadcast ends with "questUpdate". Counts are decimal text, as saved. A
// singleton; GL thread.
class QuestManager : public platform::Object {
public:
    static QuestManager* getInstance();

    void registerQuest() {}
    // Starts over with these quests (QuestObjective-holding Quest items) and
    // tags: each tag's count is its saved count, "0" when none is saved; a
    // quest already completed by them is filed as completed.
    void initializeQuests(platform::Array* quests, platform::Array* tags, platform::Dictionary* savedCounts);
    void broadcastTag(const std::string& tag);
    // The value does not enter the count: the same as the one-argument form.
    void broadcastTag(const std::string& tag, int value);

    // The tag's count, null when it has none.
    platform::String* getTagCount(const std::string& tag) const;
    bool isQuestcompleted(const std::string& questId) const;
    // The player's saved count of the tag (the blob's "quests"), 0 without one.
    int getObjectiveCountForUser(ostrelune::User* user, const std::string& tag) const;

    virtual platform::Dictionary* getObjectives() const { return objectives_; }
    // Keeps the dictionary, letting go of the former one.
    virtual void setObjectives(platform::Dictionary* objectives);

    platform::Array* getActiveQuests() const { return activeQuests_; }
    platform::Array* getCompletedQuests() const { return completedQuests_; }

private:
    QuestManager() = default;

    platform::Array* activeQuests_ = nullptr;
    platform::Array* completedQuests_ = nullptr;
    platform::Dictionary* tagCounts_ = nullptr;
    platform::Dictionary* objectives_ = nullptr;
};

} // namespace dunmere
