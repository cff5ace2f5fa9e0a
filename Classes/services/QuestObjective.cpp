/*
 * Ties a tag to a required count and reads progress from QuestManager on demand. Its own count_ is
 * separate from that progress.
 */
#include "services/QuestObjective.h"

#include "services/QuestManager.h"

namespace dunmere {

QuestObjective::~QuestObjective() { setId(nullptr); }

// Retains first, so setting the id already held keeps it alive; null just lets go.
void QuestObjective::setId(platform::String* id) {
    if (id) id->retain();
    if (id_) id_->release();
    id_ = id;
}

void QuestObjective::init(platform::String* id, int requiredCount) {
    setId(id);
    requiredCount_ = requiredCount;
}

void QuestObjective::fromObj(platform::Dictionary* entry, int count) {
    if (!entry) return;
    setId(dynamic_cast<platform::String*>(entry->objectForKey("id")));
    auto* required = dynamic_cast<platform::String*>(entry->objectForKey("requiredCount"));
    requiredCount_ = required ? required->intValue() : 0;
    count_ = count;
}

int QuestObjective::getCurrentCount() const {
    // Without an id the progress is 0, so only a required count of 0 or less is met.
    if (!id_) return 0;
    platform::String* count = QuestManager::getInstance()->getTagCount(id_->getString());
    return count ? count->intValue() : 0;
}

} // namespace dunmere
