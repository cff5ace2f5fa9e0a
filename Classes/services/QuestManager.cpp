/*
 * Keeps the tag counts that objectives read and moves quests from the active list to the completed
 * one. Control runs in a loop: a broadcast raises a count here, then asks each active quest, whose
 * objectives call back into getTagCount on this singleton. The counts must therefore be in place
 * before any quest is asked whether it is complete.
 */
#include "services/QuestManager.h"

#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/core/DNMString.h"
#include "data/User.h"
#include "services/Quest.h"
#include "services/QuestEvent.h"

namespace dunmere {

namespace {

template <class T>
void replace(T*& field, T* value) {
    // Retain comes before release, so that storing the object already held does not destroy it.
    if (value) value->retain();
    if (field) field->release();
    field = value;
}

} // namespace

QuestManager* QuestManager::getInstance() {
    static QuestManager* instance = new QuestManager();
    return instance;
}

void QuestManager::initializeQuests(platform::Array* quests, platform::Array* tags,
                                    platform::Dictionary* savedCounts) {
    auto* counts = new platform::Dictionary();
    if (tags) {
        for (platform::Object* t : *tags) {
            auto* tag = dynamic_cast<platform::String*>(t);
            if (!tag) continue;
            auto* saved = savedCounts ? dynamic_cast<platform::String*>(savedCounts->objectForKey(tag->getString()))
                                      : nullptr;
            // Each listed tag gets an entry, so getTagCount answers "0" for it rather than null.
            counts->setObject(saved ? saved : DNMString::createWithString("0"), tag->getString());
        }
    }
    // Must precede the sorting of quests below, since getcompleted reads these counts; otherwise
    // quests would be judged by the former ones.
    replace(tagCounts_, counts);
    // Gives up the creating reference and leaves the one taken by replace.
    counts->release();
    auto* active = new platform::Array();
    auto* completed = new platform::Array();
    replace(activeQuests_, active);
    replace(completedQuests_, completed);
    active->release();
    completed->release();
    // Loading keeps the saved counts of the objectives' tags.
    if (!quests) return;
    for (platform::Object* q : *quests) {
        auto* quest = dynamic_cast<Quest*>(q);
        // Quests filed as completed here are not announced; only broadcastTag posts the completion
        // notice.
        if (!quest) continue;
        (quest->getcompleted() ? completedQuests_ : activeQuests_)->addObject(quest);
    }
}

void QuestManager::broadcastTag(const std::string& tag) {
    // Allows a broadcast before initializeQuests: the count is kept although there are no quests
    // to check yet.
    if (!tagCounts_) replace(tagCounts_, platform::Dictionary::create());
    platform::String* count = getTagCount(tag);
    // A tag without an entry starts at 1. With "4" saved and 5 required, this stores "5" and the
    // check below finds the objective met.
    tagCounts_->setObject(DNMString::createWithFormat("%d", (count ? count->intValue() : 0) + 1), tag);
    DNMNotificationCenter* center = DNMNotificationCenter::sharedNotificationCenter();
    if (activeQuests_) {
        // Finished quests are gathered first and removed after the loop, because removing them
        // inside it would change the array being walked.
        platform::Array* done = platform::Array::create();
        for (platform::Object* q : *activeQuests_) {
            if (!static_cast<Quest*>(q)->getcompleted()) continue;
            done->addObject(q);
            // Needs no null check: initializeQuests creates both lists together.
            completedQuests_->addObject(q);
            platform::Dictionary* note = platform::Dictionary::create();
            note->setObject(q, "object");
            center->postNotification(QuestEvent::QUEST_COMPLETE()->getString(), note);
        }
        for (platform::Object* q : *done) activeQuests_->removeObject(q);
    }
    center->postNotification(QuestEvent::QUEST_UPDATE()->getString());
}

void QuestManager::broadcastTag(const std::string& tag, int) { broadcastTag(tag); }

platform::String* QuestManager::getTagCount(const std::string& tag) const {
    return tagCounts_ ? dynamic_cast<platform::String*>(tagCounts_->objectForKey(tag)) : nullptr;
}

// Looks only at the completed list, so a quest counts once it has been filed there; quests without
// an id are passed over.
bool QuestManager::isQuestcompleted(const std::string& questId) const {
    if (!completedQuests_) return false;
    for (platform::Object* q : *completedQuests_) {
        platform::String* id = static_cast<Quest*>(q)->getId();
        if (id && id->getString() == questId) return true;
    }
    return false;
}

// Reads the user's saved data, not the live tagCounts_, so broadcasts made since that data was
// written do not show. A missing user, blob, section or entry each gives 0.
int QuestManager::getObjectiveCountForUser(ostrelune::User* user, const std::string& tag) const {
    platform::Dictionary* blob = user ? user->getUserData() : nullptr;
    auto* quests = blob ? dynamic_cast<platform::Dictionary*>(blob->objectForKey("quests")) : nullptr;
    auto* count = quests ? dynamic_cast<platform::String*>(quests->objectForKey(tag)) : nullptr;
    return count ? count->intValue() : 0;
}

void QuestManager::setObjectives(platform::Dictionary* objectives) { replace(objectives_, objectives); }

} // namespace dunmere
