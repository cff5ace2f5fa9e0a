/*
 * Builds one achievements row from a holder, a placeholder icon, a loading indicator, the
 * achievement's icon and two labels. AchievementPopupScreen calls InitializeAchievementObject
 * first, which turns an id into texts and frames through the catalogue lookups of
 * AchievementDisplayScreen, then positions the row, arranges it and draws it. The layout depends
 * on the row's own position and the placeholder's size, so scrolling a row takes no more than
 * SetPosition.
 */
#include "services/AchievementObject.h"

#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/core/DNMUserDefaults.h"
#include "DNMEngine/display/DNMAction.h"
#include "DNMEngine/display/DNMTTFLabel.h"
#include "DNMEngine/display/DNMTextureCache.h"
#include "platform/Dictionary.h"
#include "platform/String.h"
#include "screens/GlobalsUtils.h"
#include "services/AchievementDisplayScreen.h"

#include <cstdint>
#include <cstdio>

namespace dunmere {

namespace {

platform::String* str(const std::string& s) { return platform::String::create(s); }

// Asks the object for its texture name, so it has to follow the LoadFrameWithName or
// PlayAnimationWithName call that chooses the art.
void textureOf(vqr::VQRBasicObject* object) {
    object->SetTexture(DNMTextureCache::GetTextureWithName(object->GetTextureName()));
}

} // namespace

AchievementObject::AchievementObject()
    : defaultIcon_(new vqr::VQRBasicObject()),
      holder_(new vqr::VQRBasicObject()),
      loadingIndicator_(new vqr::VQRBasicObject()),
      icon_(new vqr::VQRBasicObject()),
      titleLabel_(new DNMTTFLabel("Aachen BT", 18, platform::TextAlignment::Center)),
      descriptionLabel_(new DNMTTFLabel("Aachen BT", 14, platform::TextAlignment::Center)) {
    titleLabel_->SetDimensions(platform::Size(300, 20));
    descriptionLabel_->SetDimensions(platform::Size(300, 50));
    loadingIndicator_->SetVisible(false);
    // The row's address keeps the notification name distinct among live rows. The prefix takes 37
    // characters and a 64-bit number at most 20 digits, so with the terminator no more than 58 of
    // the 64 bytes are used.
    char name[64];
    std::snprintf(name, sizeof name, "AchievementObject::DownloadCompleted_%lu",
                  static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(this)));
    downloadName_ = name;
    DNMNotificationCenter::sharedNotificationCenter()->addObserver(
        this, VQ_SEL_OBJECT(AchievementObject::DownloadCompleted), downloadName_, nullptr);
}

AchievementObject::~AchievementObject() {
    // Uses the name the constructor registered, and goes before the parts are released so that no
    // notification reaches a half-destroyed row.
    DNMNotificationCenter::sharedNotificationCenter()->removeObserver(this, downloadName_);
    for (platform::Object* o : std::initializer_list<platform::Object*>{defaultIcon_, holder_, loadingIndicator_,
                                                                        icon_, titleLabel_, descriptionLabel_})
        o->release();
}

void AchievementObject::InitializeAchievementObject(bool achieved, const std::string& id) {
    setObjectAchieved(achieved);
    holder_->LoadFrameWithName(str("Holder"));
    textureOf(holder_);
    defaultIcon_->PlayAnimationWithName(str("AchievementScreen/defaultIcon"), 0.3f);
    textureOf(defaultIcon_);
    // The animation serves as a set of stills: it is stopped on frame 0 here, and its frame 1
    // stands in for the achievement's icon below while items still have to be downloaded.
    defaultIcon_->SetAction(DNMAction::SetNotAnimating());
    defaultIcon_->SetFrame(0);
    loadingIndicator_->PlayAnimationWithName(str("AchievementScreen/AchievementLoading"), 0.3f);
    textureOf(loadingIndicator_);
    loadingIndicator_->SetAction(DNMAction::SetAnimationLoopForward());
    loadingIndicator_->SetVisible(false);

    id_ = id;
    // For an id without an entry the texts and the icon name keep their earlier values, which are
    // empty on a new row.
    if (platform::Dictionary* entry = vqr::AchievementDisplayScreen::FindAchievement(id)) {
        title_ = vqr::AchievementDisplayScreen::EntryText(entry, "title");
        description_ = vqr::AchievementDisplayScreen::EntryText(entry, "descriptionTwo");
        iconName_ = vqr::AchievementDisplayScreen::EntryText(entry, "hdImageURL");
        titleLabel_->setText(title_);
        titleLabel_->SetColor(0.7f, 0.1f, 0.1f, 1);
        descriptionLabel_->setText(description_);
        descriptionLabel_->SetColor(0.1f, 0.1f, 0.1f, 1);
    }

    if (!vqr::GlobalsUtils::getInstance()->getIsNeedToDownloadAchievementItems()) {
        DNMUserDefaults* d = DNMUserDefaults::standardUserDefaults();
        // A stored document version must exist and exceed the bundle's: bundle 1 with document 2
        // picks the downloaded set, while 2 with 2, or no document version, picks the bundled one.
        bool downloaded = d->haveFloat("documentAchievementAssetsVersionNumber") &&
                          d->getFloat("bundleAchievementAssetsVersionNumber") <
                              d->getFloat("documentAchievementAssetsVersionNumber");
        icon_->LoadFrameWithName(str((downloaded ? "downloadedAchievementItems/" : "AchievementItems/") + iconName_));
    } else {
        icon_->PlayAnimationWithName(str("AchievementScreen/defaultIcon"), 0);
        icon_->SetFrame(1);
    }
    textureOf(icon_);
    // The 0.7 alpha lasts because ArrangeObject resets the alpha of achieved rows only.
    if (!achieved_) icon_->SetColor(0.6f, 0.6f, 0.6f, 0.7f);
}

void AchievementObject::ArrangeObject() {
    const float x = GetX(), y = GetY();
    holder_->SetPosition(x, y);
    defaultIcon_->SetPosition(x + 5, y + 8);
    loadingIndicator_->SetCenter(defaultIcon_->GetCenterX(), defaultIcon_->GetCenterY());
    loadingIndicator_->SetVisible(true);
    const float right = defaultIcon_->GetX() + defaultIcon_->GetWidth() + 10;
    const float top = defaultIcon_->GetY() + defaultIcon_->GetHeight();
    // The title, 20 high, fills top - 20 to top; the description, 50 high, fills top - 80 to top -
    // 30, which leaves a gap of 10.
    titleLabel_->SetPosition(right, top - 20);
    descriptionLabel_->SetPosition(right, top - 80);
    icon_->SetCenter(defaultIcon_->GetCenterX(), defaultIcon_->GetCenterY());
    icon_->SetVisible(true);
    loadingIndicator_->SetVisible(false);
    // Full colour; an alpha above 1 would brighten the icon past its art.
    if (achieved_) icon_->SetAlpha(1.0f);
}

void AchievementObject::Draw() {
    holder_->Draw();
    defaultIcon_->Draw();
    titleLabel_->Draw();
    descriptionLabel_->Draw();
    loadingIndicator_->Draw();
    ArrangeObject();
    icon_->Draw();
}

void AchievementObject::DownloadCompleted(const std::string&) {}
void AchievementObject::DownloadFailed(const std::string&) {}
void AchievementObject::DownloadCompleted(platform::Object*) {}
void AchievementObject::ShowImage() {}

} // namespace dunmere
