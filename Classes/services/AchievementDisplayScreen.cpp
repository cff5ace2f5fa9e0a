#include "services/AchievementDisplayScreen.h"

#include "DNMEngine/display/DNMTTFLabel.h"
#include "data/OstreGameData.h"
#include "platform/Array.h"
#include "platform/Dictionary.h"
#include "platform/String.h"

#include <atomic>

namespace vqr {

namespace {

std::atomic<int> created{0};

std::string textOf(platform::Dictionary* row, const char* key) {
    auto* s = row ? dynamic_cast<platform::String*>(row->objectForKey(key)) : nullptr;
    return s ? s->getCString() : std::string();
}

std::string titleOf(const std::string& id) {
    platform::Array* rows = ostrelune::OstreGameData::getInstance()->getAchievementObjectValues();
    if (rows)
        for (platform::Object* o : *rows) {
            auto* row = dynamic_cast<platform::Dictionary*>(o);
            if (textOf(row, "id") == id) return textOf(row, "title");
        }
    return id;
}

} // namespace

AchievementDisplayScreen::AchievementDisplayScreen(platform::Array* ids) {
    ++created;
    if (ids)
        for (platform::Object* o : *ids)
            if (auto* s = dynamic_cast<platform::String*>(o)) ids_.push_back(s->getCString());
}

AchievementDisplayScreen::~AchievementDisplayScreen() {
    if (label_) label_->release();
}

void AchievementDisplayScreen::LoadContent() {
    VQRGameScreen::LoadContent();
    for (const std::string& id : ids_) titles_.push_back(titleOf(id));
    label_ = new dunmere::DNMTTFLabel("Aachen BT", 24, platform::TextAlignment::Center);
    label_->SetDimensions(platform::Size(400, 40));
    label_->SetColor(1, 0.85f, 0.2f, 1);
    label_->SetCenter(platform::Point(240, 160));
    label_->setText(titles_.empty() ? std::string() : titles_[0]);
    label_->retain();  // the display list takes the creation reference
    addDisplayChild(label_);
    RevealScreen();
    if (titles_.empty()) ExitScreen();
}

void AchievementDisplayScreen::Update(double dt) {
    VQRGameScreen::Update(dt);
    if (index_ < titles_.size() && ++frames_ >= kFramesPerTitle) next();
}

void AchievementDisplayScreen::HandleTouchAtX(int, int) {
    if (index_ < titles_.size()) next();
}

bool AchievementDisplayScreen::HandleBackButton() {
    index_ = titles_.size();
    ExitScreen();
    return true;
}

std::string AchievementDisplayScreen::shownTitle() const {
    return index_ < titles_.size() ? titles_[index_] : std::string();
}

void AchievementDisplayScreen::next() {
    frames_ = 0;
    if (++index_ < titles_.size()) {
        label_->setText(titles_[index_]);
    } else {
        label_->setText(std::string());
        ExitScreen();
    }
}

int AchievementDisplayScreen::createdCount() { return created.load(); }

} // namespace vqr
