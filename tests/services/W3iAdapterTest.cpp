// The offer-wall bridge against the host's Java class: the server's flag
// gates every call but the prefetch, redeemed coins reach the GL thread's
// notification queue only when positive, and an interstitial always gives
// touch back.
#include "services/W3iAdapter.h"

#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/core/DNMString.h"
#include "data/OstreGameData.h"
#include "platform/Selector.h"
#include "screens/GlobalsUtils.h"

#include "TestJvm.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using dunmere::W3iAdapter;

// Counts the calls recorded since the last clearJavaCalls, so a test that needs an exact number
// must clear first.
std::size_t calls(const char* method) { return vqtest::javaCalls(std::string("W3IManager.") + method).size(); }

// Keeps the amounts "OstreUserDataManagerRedeemCurrency" delivers.
class RedeemWatcher : public platform::Object {
public:
    // Must be created before the notification is processed, since the centre delivers only to
    // observers registered by then.
    RedeemWatcher() {
        center()->addObserver(this, VQ_SEL_OBJECT(RedeemWatcher::received), "OstreUserDataManagerRedeemCurrency",
                              nullptr);
    }
    ~RedeemWatcher() override { center()->removeObserver(this); }
    void received(platform::Object* data) {
        auto* text = dynamic_cast<platform::String*>(data);
        amounts.push_back(text ? text->getString() : "<none>");
    }
    // Static, so that the fixture can flush the centre without creating a watcher.
    static dunmere::DNMNotificationCenter* center() { return dunmere::DNMNotificationCenter::sharedNotificationCenter(); }
    std::vector<std::string> amounts;
};

// The flags and the scripted Java answers live in objects shared by the whole process, so the
// fixture resets them around each test.
class OfferWall : public ::testing::Test {
protected:
    void SetUp() override {
        vqtest::jvm();
        vqtest::clearJavaCalls();
        vqtest::clearJavaAnswers();
        // Delivers anything an earlier test left queued while no watcher of this test exists yet;
        // it would otherwise be counted as a redeemed amount.
        RedeemWatcher::center()->ProcessFiredNotifications();
    }
    void TearDown() override {
        vqtest::clearJavaAnswers();
        ostrelune::OstreGameData::getInstance()->setIsNativeXEnabled(false);
        globals()->setIsTouchDisable(false);
        globals()->setNonRewardInterstitialAdNotAvailable(false);
    }
    static vqr::GlobalsUtils* globals() { return vqr::GlobalsUtils::getInstance(); }
};

TEST_F(OfferWall, TheServerFlagGatesEveryCallButThePrefetch) {
    for (bool enabled : {false, true}) {
        SCOPED_TRACE(enabled ? "nativeX 1" : "nativeX 0");
        // Each pass starts from zero, so the expected counts are those of one pass and not a
        // running total.
        vqtest::clearJavaCalls();
        ostrelune::OstreGameData::getInstance()->setIsNativeXEnabled(enabled);
        W3iAdapter::InitW3i("offerWallAppId", "device", "Velqora");
        W3iAdapter::ShowOfferWall();
        W3iAdapter::ShowFeaturedOffer();
        W3iAdapter::RedeemCurrency();
        // Switched off on purpose just before the call. Otherwise the last check would pass
        // without the adapter having done anything.
        globals()->setIsTouchDisable(true);
        W3iAdapter::ShowNonRewardInterstitialAd();
        // The same number in both passes: the prefetch happens once whether the flag is on or off.
        EXPECT_EQ(calls("PreFetchNonRewardInterstitialAd"), 1u);
        EXPECT_EQ(calls("InitW3i"), 0u) << "the launch's arguments are not passed on";
        EXPECT_EQ(calls("ShowOfferWall"), enabled ? 1u : 0u);
        EXPECT_EQ(calls("ShowFeaturedOffer"), enabled ? 1u : 0u);
        EXPECT_EQ(calls("RedeemCurrency"), enabled ? 1u : 0u);
        EXPECT_EQ(calls("ShowNonRewardInterstitialAd"), enabled ? 1u : 0u);
        EXPECT_FALSE(globals()->getIsTouchDisable()) << "shown and closed, or not shown: touch is back";
    }
}

struct RedeemCase {
    const char* scripted;  // the amount Java reports
    const char* posted;    // what reaches the GL thread; nullptr: nothing
};

class Redeem : public OfferWall, public ::testing::WithParamInterface<RedeemCase> {};

TEST_P(Redeem, OnlyAPositiveAmountReachesTheNextFrame) {
    const RedeemCase& c = GetParam();
    ostrelune::OstreGameData::getInstance()->setIsNativeXEnabled(true);
    // The answer has to be in place before the call that makes Java report it.
    vqtest::setJavaAnswer("W3IManager.RedeemCurrency", c.scripted);
    RedeemWatcher watcher;
    W3iAdapter::RedeemCurrency();
    ASSERT_EQ(calls("RedeemCurrency"), 1u);
    // Checked between the call and the processing step; this shows that the amount is queued and
    // not handed over directly.
    EXPECT_TRUE(watcher.amounts.empty()) << "delivered at the next frame, not on the Java thread";
    RedeemWatcher::center()->ProcessFiredNotifications();
    if (c.posted) {
        // Comparing the whole list also rules out a second delivery of the same amount.
        EXPECT_EQ(watcher.amounts, std::vector<std::string>{c.posted});
    } else {
        EXPECT_TRUE(watcher.amounts.empty()) << watcher.amounts.front();
    }
}

// The cases sit around zero and at both ends of int: 1 is the smallest amount to pass and
// 2147483647 the largest, while 0 and the negatives down to the minimum post nothing.
INSTANTIATE_TEST_SUITE_P(OfferWall, Redeem,
                         ::testing::Values(RedeemCase{"250", "250"}, RedeemCase{"1", "1"},
                                           RedeemCase{"2147483647", "2147483647"}, RedeemCase{"0", nullptr},
                                           RedeemCase{"-5", nullptr}, RedeemCase{"-2147483648", nullptr}));

struct StateCase {
    const char* scripted;
    bool notAvailable;  // the flag after the interstitial closed
};

class Interstitial : public OfferWall, public ::testing::WithParamInterface<StateCase> {};

// The flags are read right after the call with no frame pumped between, so the state has to be
// handled by the time the call returns.
TEST_P(Interstitial, TheStateFromAJavaThreadGivesTouchBack) {
    const StateCase& c = GetParam();
    ostrelune::OstreGameData::getInstance()->setIsNativeXEnabled(true);
    vqtest::setJavaAnswer("W3IManager.ShowNonRewardInterstitialAd", c.scripted);
    globals()->setIsTouchDisable(true);
    W3iAdapter::ShowNonRewardInterstitialAd();
    EXPECT_EQ(calls("ShowNonRewardInterstitialAd"), 1u);
    EXPECT_FALSE(globals()->getIsTouchDisable());
    // Of the scripted states only "0" raises the flag; another number or a word that is no number
    // leaves it down.
    EXPECT_EQ(globals()->getNonRewardInterstitialAdNotAvailable(), c.notAvailable);
}

INSTANTIATE_TEST_SUITE_P(OfferWall, Interstitial,
                         ::testing::Values(StateCase{"1", false}, StateCase{"0", true}, StateCase{"2", false},
                                           StateCase{"shown", false}));

} // namespace
