#include "services/Quest.h"

namespace dunmere {

namespace {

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
}

void Quest::init(platform::Dictionary* row) {
    if (!row) return;
    keep(id_, row->objectForKey("id"));
    keep(name_, row->objectForKey("name"));
    keep(achievementId_, row->objectForKey("achievementId"));
}

} // namespace dunmere
