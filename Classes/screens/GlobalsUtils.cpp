/*
 * Builds the process-wide state object at its first request and fills it from packaged JSON files
 * and the settings. Object fields are swapped through assignRetained and given back in the
 * destructor, which also ends the notification registration made by the constructor. The store
 * pop-up sits in one such field; the two static methods fill and empty it and share a flag that
 * keeps an unload from building a new one. The rest turns numbers into display text.
 */
#include "screens/GlobalsUtils.h"

#include "DNMEngine/core/DNMJSONParser.h"
#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/core/DNMString.h"
#include "DNMEngine/network/DNMFileSaverAdapter.h"
#include "DNMEngine/network/JSONRPCClient.h"
#include "data/EventVo.h"
#include "services/MiscAdapter.h"
#include "store/BuyPopUpScreen.h"

#include "platform/Dictionary.h"
#include "platform/Selector.h"
#include "platform/Settings.h"

#include <cstdio>

namespace vqr {

namespace {

// A file whose top level is not a dictionary fails the cast and gives null, so the field set from
// it stays empty.
platform::Dictionary* packagedDictionary(const char* name) {
    const std::string path = dunmere::DNMFileSaverAdapter::GetFilePathInBundle(name, "json");
    return dynamic_cast<platform::Dictionary*>(
        dunmere::DNMJSONParser::ParseData(dunmere::DNMFileSaverAdapter::GetFileFileContent(path)));
}

} // namespace

GlobalsUtils::GlobalsUtils() {
    dunmere::DNMNotificationCenter::sharedNotificationCenter()->addObserver(
        this, VQ_SEL_OBJECT(GlobalsUtils::ActivityIndicatorNotif), "ActivityIndicatorNotif", nullptr);
}

GlobalsUtils::~GlobalsUtils() {
    // Unregistering comes before the releases, so no notification arrives while the fields are
    // being let go.
    dunmere::DNMNotificationCenter::sharedNotificationCenter()->removeObserver(this);
    platform::safeRelease(customEvents_);
    platform::safeRelease(playnomicsMilestones_);
    platform::safeRelease(customEventVo_);
    platform::safeRelease(buyPopUpScreen_);
}

GlobalsUtils* GlobalsUtils::getInstance() {
    static GlobalsUtils* instance = nullptr;
    if (instance) return instance;
    dunmere::JSONRPCClient::SetURL(platform::Settings::getUrl("serverUrl"));
    instance = new GlobalsUtils();
    instance->setCustomEvents(packagedDictionary("Events"));
    instance->setPlaynomicsMilestones(packagedDictionary("PlaynomicsMilestones"));
    instance->setIsW3iAdShown(false);
    instance->setIsNeedToShowFBLoginAlertView(false);
    instance->setForceUpdateEnabled(false);
    instance->setMaintenanceModeEnabled(false);
    instance->setIsTouchDisable(false);
    // The settings go into the fields named Test; the Live counterparts are not written here.
    instance->setGoogleAnalyticsTestID(platform::Settings::getString("analyticsTrackingId"));
    instance->setFlurryTestKey(platform::Settings::getString("sessionAnalyticsKey"));
    instance->setPlaynomicsTestKey(platform::Settings::getString("milestoneAnalyticsKey"));
    instance->setMatAdTestId(platform::Settings::getString("attributionAdvertiserId"));
    instance->setmatAdTestKey(platform::Settings::getString("attributionConversionKey"));
    instance->setChartBoostTestId(platform::Settings::getString("adNetworkAppId"));
    instance->setChartBoostTestSignature(platform::Settings::getString("adNetworkAppSignature"));
    return instance;
}

void GlobalsUtils::setCustomEvents(platform::Dictionary* v) { platform::assignRetained(customEvents_, v); }
void GlobalsUtils::setPlaynomicsMilestones(platform::Dictionary* v) { platform::assignRetained(playnomicsMilestones_, v); }
void GlobalsUtils::setCustomEventVo(ostrelune::EventVo* v) { platform::assignRetained(customEventVo_, v); }
void GlobalsUtils::setBuyPopUpScreen(BuyPopUpScreen* v) { platform::assignRetained(buyPopUpScreen_, v); }

void GlobalsUtils::ActivityIndicatorNotif(platform::Object* object) {
    auto* flag = dynamic_cast<dunmere::DNMString*>(object);
    if (flag && flag->boolValue()) dunmere::MiscAdapter::ShowActivityInticator();
    else dunmere::MiscAdapter::HideActivityInticator();
}

void GlobalsUtils::LoadBuyPopup() {
    GlobalsUtils* g = getInstance();
    // Unloading the held pop-up can call back into this method; a pop-up stored then would be
    // dropped again as soon as the unload empties the field.
    if (g->unloadingBuyPopup_) return;
    auto* popup = new BuyPopUpScreen();
    g->setBuyPopUpScreen(popup);
    // The setter has retained the pop-up, so this gives up the creating reference and leaves the
    // field holding it during the call below.
    popup->release();
    popup->InitialzeBuyPopUpScreen();
}

void GlobalsUtils::UnloadBuyPopup() {
    GlobalsUtils* g = getInstance();
    BuyPopUpScreen* popup = g->buyPopUpScreen_;
    if (!popup) return;
    // The pop-up's own unloading asks for a fresh one: not now, the store
    // is being let go.
    popup->retain();
    g->unloadingBuyPopup_ = true;
    popup->UnloadContent();
    g->unloadingBuyPopup_ = false;
    g->setBuyPopUpScreen(nullptr);
    // Balances the retain above. With the field empty this may be the last reference, so the
    // pointer must not be used afterwards.
    popup->release();
}

std::string GlobalsUtils::NumberFormatter(int value) {
    if (value <= 99999) return AddCommasInNumber(value);
    int unit = 1000;
    const char* suffix = "K";
    if (value >= 1000000000) {
        unit = 1000000000;
        suffix = "B";
    } else if (value >= 1000000) {
        unit = 1000000;
        suffix = "M";
    }
    char text[32];
    // Dividing the remainder by a tenth of the unit leaves one digit, cut and not rounded: 1299999
    // gives 1 and 299999 / 100000 = 2, so "1.2M".
    std::snprintf(text, sizeof text, "%d.%d%s", value / unit, (value % unit) / (unit / 10), suffix);
    return text;
}

std::string GlobalsUtils::AddCommasInNumber(std::int64_t value) {
    // The loop adds nothing for zero, which would otherwise come out as an empty text.
    if (value == 0) return "0";
    if (value < 0) return "";
    std::string result;
    while (value > 0) {
        const std::int64_t group = value % 1000;
        value /= 1000;
        char text[8];
        // Groups come off from the right and are padded to three digits while higher ones remain:
        // 1005 gives "005" first, then a bare "1", joined as "1,005".
        std::snprintf(text, sizeof text, value > 0 ? "%03lld" : "%lld", static_cast<long long>(group));
        result = (value > 0 ? std::string(",") : std::string()) + text + result;
    }
    return result;
}

std::string GlobalsUtils::getCataboomServerStatus() const {
    std::lock_guard<std::mutex> hold(cataboomServerStatusLock_);
    return cataboomServerStatus_;
}

void GlobalsUtils::setCataboomServerStatus(const std::string& v) {
    std::lock_guard<std::mutex> hold(cataboomServerStatusLock_);
    cataboomServerStatus_ = v;
}

} // namespace vqr
