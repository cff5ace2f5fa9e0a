/*
 * Builds a quest from a data row and answers whether it is complete. Completion is not stored:
 * each query asks the objectives, which read the current tag counts from QuestManager, so the
 * answer can change without the quest being touched.
 */
#include "services/Quest.h"

#include "platform/Log.h"
#include "services/QuestObjective.h"

namespace dunmere {

namespace {

// Retains the new value before releasing the old one, so passing the object already held is
// harmless. A value that is not a string clears the field.
void keep(platform::String*& field, platform::Object* value) {
    auto* text = dynamic_cast<platform::String*>(value);
    if (text) text->retain();
    if (field) field->release();
    field = text;
}

} // namespace

Quest::~Quest() {
    keep(id_, nullptr);
    keep(name_, nullptr);
    keep(achievementId_, nullptr);
    if (objectives_) objectives_->release();
}

void Quest::init(platform::Dictionary* row) { fromObj(row); }

void Quest::fromObj(platform::Dictionary* row) {
    if (!row) return;
    keep(id_, row->objectForKey("id"));
    if (objectives_) objectives_->release();
    objectives_ = new platform::Array();
    keep(achievementId_, row->objectForKey("achievementId"));
    keep(name_, row->objectForKey("name"));
    auto* objectives = dynamic_cast<platform::Dictionary*>(row->objectForKey("objectives"));
    if (!objectives) {
        platform::log("Error! classtype Error");
        return;
    }
    for (const auto& [tag, required] : *objectives) {
        auto* count = dynamic_cast<platform::String*>(required);
        auto* objective = new QuestObjective();
        // A required count that is not text becomes 0, which a tag count of 0 already meets.
        objective->init(platform::String::create(tag), count ? count->intValue() : 0);
        objectives_->addObject(objective);
        // Drops the creating reference; the array's own keeps the objective alive.
        objective->release();
    }
}

bool Quest::getcompleted() const {
    if (!objectives_) return true;
    for (platform::Object* o : *objectives_)
        if (!static_cast<QuestObjective*>(o)->getCompleted()) return false;
    return true;
}

} // namespace dunmere
