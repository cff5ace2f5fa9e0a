#pragma once

#include "DNMEngine/network/RemoteDownloaderResponse.h"
#include "screens/VQRGameScreen.h"

#include <string>

namespace dunmere {
class DNMTTFLabel;
}
namespace platform {
class Array;
class Dictionary;
}

namespace vqr {

class VQRBasicObject;
class VQRInteractionObject;

// Announces the achievements just earned, one at a time, over the table: the
// icon on a turning glow (1 degree a frame) with its title and an Awesome
// button. Ids are taken from the end of the caller's array, which the screen
// retains and empties: each Awesome tap shows the next one, the tap that
// finds none closes the screen; an array that is empty from the start closes
// it at the first update. Each shown achievement is reported once to Google
// Analytics and to the in-house analytics. The back button does not close it.
// GL thread.
class AchievementDisplayScreen : public VQRGameScreen, public ostrelune::RemoteDownloaderResponse {
public:
    explicit AchievementDisplayScreen(platform::Array* achievementIds);
    ~AchievementDisplayScreen() override;

    // Has the art it loads (its panel's atlas and the icons of the set in
    // use) decoded ahead: the table calls this once a win names achievements,
    // so the frame that opens the screen only uploads it.
    static void PrepareArt();

    void LoadContent() override;
    void Update(double dt) override;
    void Draw() override;
    void HandleTouchEndAtX(int x, int y) override;
    void DownloadCompleted(const std::string& result) override;
    void DownloadFailed(const std::string& result) override;
    void DownloadCompleted(platform::Object* object);

    void OnTouchAwsomeBtn(platform::Object* sender);
    void DownloadImage(const std::string& id);
    void GetAchievementDetails(const std::string& id);

    // The downloaded icons are in use: neither the download flag nor the
    // download-in-progress flag is set, and the bundle version is lower than
    // the document version.
    static bool UseDownloadedIcons();
    // The catalogue entry with that "id", or null.
    static platform::Dictionary* FindAchievement(const std::string& id);
    // An entry's text under the key; "" when it is missing or not text.
    static std::string EntryText(platform::Dictionary* entry, const char* key);

    const std::string& getCurrentId() const { return currentId_; }
    const std::string& getIconName() const { return iconName_; }
    VQRBasicObject* getIcon() const { return icon_; }
    VQRBasicObject* getGlow() const { return glow_; }
    VQRInteractionObject* getAwesomeButton() const { return awesomeButton_; }
    dunmere::DNMTTFLabel* getTitleLabel() const { return titleLabel_; }

private:
    VQRInteractionObject* awesomeButton_;
    VQRBasicObject* glow_;
    VQRBasicObject* icon_;
    platform::Array* pendingIds_;
    dunmere::DNMTTFLabel* titleLabel_;
    std::string iconName_;
    std::string currentId_;
    VQRBasicObject* dimmer_;
    VQRBasicObject* defaultIcon_;
    VQRBasicObject* loadingIndicator_;
    bool detailsShown_ = false;
    bool closeAtUpdate_ = false;
};

} // namespace vqr
