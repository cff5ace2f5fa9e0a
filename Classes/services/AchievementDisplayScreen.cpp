/*
 * Shows a list of earned achievements one at a time, each with its title and an icon over a
 * turning glow. LoadContent loads the atlases, lays out the objects and takes the first id; each
 * press of the button then takes another, or closes the screen when none is left. DownloadImage
 * passes the id to GetAchievementDetails, which looks it up in the game's catalogue, reports it to
 * analytics and picks the icon. Icons come from one of two atlases, chosen by UseDownloadedIcons.
 */
#include "services/AchievementDisplayScreen.h"

#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/core/DNMUserDefaults.h"
#include "DNMEngine/display/DNMAction.h"
#include "DNMEngine/display/DNMTTFLabel.h"
#include "DNMEngine/display/DNMTextureCache.h"
#include "data/OstreGameData.h"
#include "platform/Array.h"
#include "platform/Dictionary.h"
#include "platform/Log.h"
#include "platform/String.h"
#include "screens/GlobalsUtils.h"
#include "screens/VQRBasicObject.h"
#include "screens/VQRInteractionObject.h"
#include "services/GoogleAnalyticsAdapter.h"
#include "services/OstreAnalyticsManager.h"

namespace vqr {

namespace {

platform::String* str(const std::string& s) { return platform::String::create(s); }

const char* iconsAtlas() {
    return AchievementDisplayScreen::UseDownloadedIcons() ? "downloadedAchievementItems" : "AchievementItems";
}

const char* const kAtlas = "GamePlayScreen";

void centreOn(VQRBasicObject* object, VQRBasicObject* on) { object->SetCenter(on->GetCenterX(), on->GetCenterY()); }

} // namespace

bool AchievementDisplayScreen::UseDownloadedIcons() {
    GlobalsUtils* g = GlobalsUtils::getInstance();
    // While a download is needed or running the downloaded set is ruled out, whatever the version
    // numbers say.
    if (g->getIsNeedToDownloadAchievementItems() || g->getAchievementAssetsDownloadInProgress()) return false;
    dunmere::DNMUserDefaults* d = dunmere::DNMUserDefaults::standardUserDefaults();
    // The downloaded icons must be strictly newer: bundle 1.0 against document 1.2 picks them,
    // while 1.0 against 1.0 stays with the bundled ones.
    return d->getFloat("bundleAchievementAssetsVersionNumber") < d->getFloat("documentAchievementAssetsVersionNumber");
}

std::string AchievementDisplayScreen::EntryText(platform::Dictionary* entry, const char* key) {
    // A null entry, a missing key and a value that is not a string all come out as an empty
    // string, so callers need no checks of their own.
    auto* s = entry ? dynamic_cast<platform::String*>(entry->objectForKey(key)) : nullptr;
    return s ? s->getString() : std::string();
}

platform::Dictionary* AchievementDisplayScreen::FindAchievement(const std::string& id) {
    platform::Array* catalogue = ostrelune::OstreGameData::getInstance()->getAchievementObjectValues();
    if (!catalogue) return nullptr;
    for (platform::Object* o : *catalogue) {
        auto* entry = dynamic_cast<platform::Dictionary*>(o);
        // The first match wins. The entry still belongs to the catalogue and is returned without
        // an extra reference.
        if (entry && EntryText(entry, "id") == id) return entry;
    }
    return nullptr;
}

void AchievementDisplayScreen::PrepareArt() {
    // The same two atlases that LoadContent loads.
    for (const char* texture : {kAtlas, iconsAtlas()}) dunmere::DNMTextureCache::PrepareTexture(texture);
}

AchievementDisplayScreen::AchievementDisplayScreen(platform::Array* achievementIds)
    : awesomeButton_(new VQRInteractionObject(this, VQ_SEL_OBJECT(AchievementDisplayScreen::OnTouchAwsomeBtn))),
      glow_(new VQRBasicObject()),
      icon_(new VQRBasicObject()),
      pendingIds_(achievementIds),
      titleLabel_(new dunmere::DNMTTFLabel("Aachen BT", 23, platform::TextAlignment::Center)),
      dimmer_(new VQRBasicObject()),
      defaultIcon_(new VQRBasicObject()),
      loadingIndicator_(new VQRBasicObject()) {
    // The array is shared with the caller, not copied: ids taken by this screen disappear from the
    // caller's array too.
    if (pendingIds_) pendingIds_->retain();
    int count = pendingIds_ ? static_cast<int>(pendingIds_->count()) : 0;
    platform::log("achievementIdArray Count :%d", count);
    platform::log("IdArray Count :%d", count);
}

AchievementDisplayScreen::~AchievementDisplayScreen() {
    for (platform::Object* o : std::initializer_list<platform::Object*>{
             awesomeButton_, glow_, icon_, titleLabel_, dimmer_, defaultIcon_, loadingIndicator_})
        o->release();
    if (pendingIds_) pendingIds_->release();
}

void AchievementDisplayScreen::LoadContent() {
    VQRGameScreen::LoadContent();
    titleLabel_->SetDimensions(platform::Size(450, 30));
    titleLabel_->SetColor(0.9f, 0.9f, 0.9f, 1);
    titleLabel_->setText("Title");

    // Both atlases come first, because the frames and textures set below are looked up in them.
    LoadTPFiles(str(kAtlas));
    LoadTPFiles(str(iconsAtlas()));

    glow_->LoadFrameWithName(str("GamePlayScreen/BestPlayer_Glow"));
    SetTextureTo(glow_);
    // The glow is the anchor of the layout: the icon, button, default icon, loading indicator and
    // title are all placed from its centre. It has to be in position before DownloadImage, which
    // centres the icon on it.
    glow_->SetPosition(120, 60);

    if (!pendingIds_ || pendingIds_->empty()) {
        platform::log("AchievementDisplayScreen: no achievement to show; the screen closes");
        // Closing is left to the next Update, so the rest of the set-up still completes.
        closeAtUpdate_ = true;
    } else {
        auto* last = dynamic_cast<platform::String*>(pendingIds_->lastObject());
        // The id is copied into currentId_ before its string is removed from the array, since the
        // removal may free it.
        currentId_ = last ? last->getString() : std::string();
        DownloadImage(currentId_);
        pendingIds_->removeObjectAtIndex(pendingIds_->count() - 1);
    }

    awesomeButton_->PlayAnimationWithName(str("GamePlayScreen/AwesomeBtn"), 0);
    awesomeButton_->SetAction(dunmere::DNMAction::SetNotAnimating());
    SetTextureTo(awesomeButton_);
    // Half of a 120-wide button would be 60, but the offset is fixed and does not follow the
    // button's real width.
    awesomeButton_->SetPosition(glow_->GetCenterX() - 60, 30);

    dimmer_->LoadFrameWithName(str("GamePlayScreen/ShaderMask"));
    SetTextureTo(dimmer_);
    dimmer_->SetPosition(-70, -60);
    dimmer_->SetAlpha(0.7f);
    dimmer_->SetScalingFactor(45);

    defaultIcon_->PlayAnimationWithName(str("GamePlayScreen/defaultIcon"), 0.3f);
    defaultIcon_->SetAction(dunmere::DNMAction::SetNotAnimating());
    defaultIcon_->SetFrame(0);
    SetTextureTo(defaultIcon_);
    loadingIndicator_->PlayAnimationWithName(str("GamePlayScreen/AchievementLoading"), 0.3f);
    loadingIndicator_->SetAction(dunmere::DNMAction::SetAnimationLoopForward());
    SetTextureTo(loadingIndicator_);
    centreOn(defaultIcon_, glow_);
    centreOn(loadingIndicator_, glow_);

    // The extra reference is for the display list; the one from new stays with this object until
    // the destructor releases it. The same goes for the loading indicator.
    defaultIcon_->retain();
    addDisplayChild(defaultIcon_);
    loadingIndicator_->retain();
    addDisplayChild(loadingIndicator_);
    AddInteractionObject(awesomeButton_);

    // The label is 450 wide, so starting 225 left of the glow's centre puts its middle on that
    // centre.
    titleLabel_->SetPosition(glow_->GetCenterX() - 225, glow_->GetCenterY() + 90);
}

void AchievementDisplayScreen::Update(double dt) {
    VQRGameScreen::Update(dt);
    if (closeAtUpdate_) {
        // Cleared before the exit, so the screen is asked to close only once. The glow is still
        // used below, so the object must outlive the ExitScreen call.
        closeAtUpdate_ = false;
        ExitScreen();
    }
    // One fixed step for each Update, not scaled by dt, so the turning speed follows the update
    // rate.
    glow_->SetRotation(glow_->GetRotation() + 1.0f);
}

void AchievementDisplayScreen::Draw() {
    VQRGameScreen::Draw();
    // Drawn after the base screen and before the details, so it darkens what lies beneath and
    // leaves the glow, icon, button and title bright.
    dimmer_->Draw();
    if (detailsShown_) {
        glow_->Draw();
        icon_->Draw();
        awesomeButton_->Draw();
    }
    titleLabel_->Draw();
}

void AchievementDisplayScreen::HandleTouchEndAtX(int x, int y) { VQRGameScreen::HandleTouchEndAtX(x, y); }

void AchievementDisplayScreen::DownloadCompleted(const std::string&) {
    // The argument is not used; listeners learn only that a download has finished.
    dunmere::DNMNotificationCenter::sharedNotificationCenter()->postNotification("downloadComplete");
}

void AchievementDisplayScreen::DownloadFailed(const std::string&) {}
void AchievementDisplayScreen::DownloadCompleted(platform::Object*) {}

void AchievementDisplayScreen::OnTouchAwsomeBtn(platform::Object*) {
    platform::log("idArray :%d", pendingIds_ ? static_cast<int>(pendingIds_->count()) : 0);
    // Ids are taken from the end: with a, b, c, LoadContent shows c, the first press shows b, the
    // second a, and the third closes the screen. The emptiness check also keeps count() - 1 from
    // wrapping around.
    if (pendingIds_ && !pendingIds_->empty()) {
        defaultIcon_->SetFrame(0);
        loadingIndicator_->SetVisible(true);
        auto* last = dynamic_cast<platform::String*>(pendingIds_->lastObject());
        currentId_ = last ? last->getString() : std::string();
        DownloadImage(currentId_);
        pendingIds_->removeObjectAtIndex(pendingIds_->count() - 1);
        return;
    }
    ExitScreen();
}

// Starts no transfer: the details are read from the catalogue before this returns, and the loading
// indicator is hidden again in the same call.
void AchievementDisplayScreen::DownloadImage(const std::string& id) { GetAchievementDetails(id); }

void AchievementDisplayScreen::GetAchievementDetails(const std::string& id) {
    std::string title, description;
    // Cleared first, so an unknown id cannot reuse the previous icon's name. The title label, in
    // contrast, changes only when the id is found.
    iconName_.clear();
    if (platform::Dictionary* entry = FindAchievement(id)) {
        iconName_ = EntryText(entry, "hdImageURL");
        title = EntryText(entry, "title");
        titleLabel_->setText(title);
        description = EntryText(entry, "descriptionTwo");
    }
    // Reported for unknown ids as well, with an empty title and description.
    dunmere::GoogleAnalyticsAdapter::logGAEvent("achievements", title, description, 1.0);
    dunmere::OstreAnalyticsManager::Initialize();
    dunmere::OstreAnalyticsManager::TrackInhouse("achievements", title, description, "");

    GlobalsUtils* g = GlobalsUtils::getInstance();
    if (!g->getIsNeedToDownloadAchievementItems() && !g->getAchievementAssetsDownloadInProgress()) {
        // The outer test has already ruled out a pending download, so here UseDownloadedIcons
        // comes down to comparing the versions. The chosen prefix must name an atlas that is
        // loaded.
        icon_->LoadFrameWithName(
            str((UseDownloadedIcons() ? "downloadedAchievementItems/" : "AchievementItems/") + iconName_));
    } else {
        icon_->PlayAnimationWithName(str("AchievementScreen/defaultIcon"), 0);
        icon_->SetFrame(1);
    }
    // Done after either branch, since the texture has to match the frame just set.
    SetTextureTo(icon_);
    centreOn(icon_, glow_);

    detailsShown_ = true;
    defaultIcon_->SetFrame(1);
    loadingIndicator_->SetVisible(false);
}

} // namespace vqr
