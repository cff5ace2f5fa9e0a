#pragma once

#include "DNMEngine/network/RemoteDownloaderResponse.h"
#include "screens/VQRBasicObject.h"

#include <string>

namespace dunmere {

class DNMTTFLabel;

// One row of the achievements list: the icon in a holder, the title and the
// second description. An achievement the player has not earned shows its
// icon greyed (0.6) at alpha 0.7. The row draws only its parts, laid out
// again around its own position at every draw; it owns them. GL thread.
class AchievementObject : public vqr::VQRBasicObject, public ostrelune::RemoteDownloaderResponse {
public:
    AchievementObject();
    ~AchievementObject() override;

    void Draw() override;
    virtual bool getObjectAchieved() const { return achieved_; }
    virtual void setObjectAchieved(bool achieved) { achieved_ = achieved; }
    void DownloadCompleted(const std::string& result) override;
    void DownloadFailed(const std::string& result) override;
    void DownloadCompleted(platform::Object* object);
    void ShowImage();

    // Fills the row from the catalogue entry of that id.
    void InitializeAchievementObject(bool achieved, const std::string& id);
    // Places the parts around the row's position.
    void ArrangeObject();

    const std::string& getId() const { return id_; }
    const std::string& getIconName() const { return iconName_; }
    vqr::VQRBasicObject* getIcon() const { return icon_; }
    vqr::VQRBasicObject* getHolder() const { return holder_; }
    DNMTTFLabel* getTitleLabel() const { return titleLabel_; }
    DNMTTFLabel* getDescriptionLabel() const { return descriptionLabel_; }

private:
    vqr::VQRBasicObject* defaultIcon_;
    vqr::VQRBasicObject* holder_;
    vqr::VQRBasicObject* loadingIndicator_;
    vqr::VQRBasicObject* icon_;
    std::string id_;
    std::string title_;
    std::string description_;
    std::string iconName_;
    DNMTTFLabel* titleLabel_;
    DNMTTFLabel* descriptionLabel_;
    bool achieved_ = false;
    std::string downloadName_;
};

} // namespace dunmere
