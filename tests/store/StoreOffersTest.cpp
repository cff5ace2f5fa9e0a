// The bonus-pack offer and the coins-received pop-up on a real GL surface
// with the packaged art and the host's simulated store, run through the
// game's frame loop: the offer after a coin package, Buy Now a frame later
// and once while pending, only the offered pack credited, every exit
// leaving no listener; the coins-received pop-up's messages and balance in
// pixels; the waiting screen's time-out and a late answer; the coin store's
// offer-wall button against the local game server's configuration.
#include "store/BuyBonusPopUpScreen.h"
#include "store/BuyBonusSuccessPopUpScreen.h"
#include "store/BuyWinterCoinsPopUpScreen.h"
#include "store/PurchaseFailedPopUpScreen.h"
#include "store/WaitingScreen.h"
#include "store/WinterCoinPackageObject.h"

#include "StoreTestSupport.h"

#include "DNMEngine/display/DNMFontManager.h"
#include "DNMEngine/display/DNMGameLayer.h"
#include "DNMEngine/display/DNMTTFLabel.h"
#include "DNMEngine/display/DNMTextureCache.h"
#include "DNMEngine/network/JSONRPCClient.h"
#include "DNMEngine/Utils/Shader/DNMShaderCache.h"
#include "data/CoinPackageVO.h"
#include "platform/Settings.h"
#include "platform/TextureCache.h"
#include "screens/GlobalsUtils.h"
#include "screens/VQRCoinFallAnimation.h"
#include "screens/VQRInteractionObject.h"

#include "Command.h"
#include "GameServer.h"
#include "TempDir.h"
#include "StoreSurface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using vqtest::Rgba;
using vqtest::setJavaAnswer;

namespace {

constexpr Rgba kWhite{255, 255, 255, 255};

// Coin packages of the game data, as its "inAppCredits" rows.
const char* const kPackages = R"({"content":{"inAppCredits":[
 {"id":"coinpack1","value":25000,"dollarValue":19.99,"bonus":0},
 {"id":"coinpack2","value":333,"dollarValue":0.99,"bonus":10},
 {"id":"coinpack3","value":10000,"dollarValue":4.99,"bonus":15},
 {"id":"coinpack4","value":400000,"dollarValue":9.5,"bonus":30},
 {"id":"bonuspack1","value":15000,"dollarValue":0.99,"bonus":0},
 {"id":"bonuspack2","value":40000,"dollarValue":1.99,"bonus":0},
 {"id":"bonuspack3","value":5000,"dollarValue":2.5,"bonus":20},
 {"id":"bonuspack4","value":300000,"dollarValue":9.99,"bonus":0}]}})";

// Compares the three colour channels and ignores alpha. The bound is inclusive: with the default
// tolerance a channel that differs by 8 passes and one that differs by 9 fails.
bool near(Rgba c, int r, int g, int b, int tolerance = 8) {
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
}

// Keeps the texts one notification name delivers.
class NoteWatcher : public platform::Object {
public:
    // Listens from here until the destructor removes it, so a watcher declared in a test body
    // covers just what is posted after that line.
    explicit NoteWatcher(const std::string& name) {
        center()->addObserver(this, VQ_SEL_OBJECT(NoteWatcher::seen), name, nullptr);
    }
    ~NoteWatcher() override { center()->removeObserver(this); }
    void seen(platform::Object* o) {
        auto* text = dynamic_cast<platform::String*>(o);
        texts.push_back(text ? text->getString() : "<none>");
    }
    static dunmere::DNMNotificationCenter* center() { return dunmere::DNMNotificationCenter::sharedNotificationCenter(); }
    std::vector<std::string> texts;
};

// Joins the store fixture, which is set up anew for each test, with a GL surface that is opened
// once for the suite. Game data, coins and screens sit in singletons that outlive a test, so SetUp
// puts in known values and TearDown puts the packaged game data back.
class StoreOffers : public vqtest::StoreFixture, public vqtest::StoreSurface {
public:
    static void SetUpTestSuite() { open(); }
    static void TearDownTestSuite() { close(); }

protected:
    // The base fixture goes first, since the rest builds on the state it prepares. The packaged
    // game data is retained before setGameData replaces it, so TearDown still has a live
    // dictionary to put back.
    void SetUp() override {
        StoreFixture::SetUp();
        packaged = ostrelune::OstreGameData::getInstance()->getGameData();
        packaged->retain();
        ostrelune::OstreGameData::getInstance()->setGameData(vqtest::dict(kPackages));
        // The starting balance behind the tests' sums, such as 1000 + 11500 after coinpack3.
        managed()->setTotalCoins(1000);
        vqtest::defaults()->setBool(true, "isTutorialCompleted");
        vqr::GlobalsUtils::getInstance()->setIsNeedShowOfferWall(false);
    }
    // Lets the base fixture finish, then releases the kept screens while the test's game data is
    // still in place, and only then puts the packaged data back. The GL check at the end fails the
    // test if an error raised by its drawing was left unread.
    void TearDown() override {
        platform::Settings::unset("storeWaitTimeout");
        StoreFixture::TearDown();
        for (platform::Object* o : kept()) o->release();
        kept().clear();
        ostrelune::OstreGameData::getInstance()->setGameData(packaged);
        packaged->release();
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }

    // Frames until the simulated store has answered and the game has acted on it.
    static void answered() {
        // A tap on Buy Now needs two frames before the store is asked, so a single round would
        // drain too early. The two frames after the loop let the game handle what the last drain
        // delivered and show a screen pushed by it.
        for (int i = 0; i < 3; ++i) {
            frame();
            drainStore();
        }
        frame();
        frame();
    }
    // Down and up at design points (480 x 320, y up), through the screen stack.
    static void touch(float downX, float downY, float upX, float upY) {
        // The window has two pixels to a design point, so Buy Now at (375, 66) is touched at (750,
        // 132). No frame runs between down and up, so what a tap does at once can be checked
        // before the next frame().
        screens()->HandleTouchAtX(int(downX * 2), int(downY * 2));
        screens()->HandleTouchEndAtX(int(upX * 2), int(upY * 2));
    }
    static void tap(vqr::VQRInteractionObject* button) {
        touch(button->GetCenterX(), button->GetCenterY(), button->GetCenterX(), button->GetCenterY());
    }
    static void tap(float x, float y) { touch(x, y, x, y); }
    // The panel's buttons, placed by the atlas (design points, y up).
    static constexpr float kBuyNowX = 375, kBuyNowY = 66, kCloseX = 427, kCloseY = 275, kPlayX = 240, kPlayY = 66;
    static dunmere::DNMGameScreen* top() { return screens()->getTopScreen(); }
    // No screen, no waiting screen kept, no calls recorded.
    static void fresh() {
        // Separates the cases of one test, which share a single SetUp. The balance is not touched
        // here, so cases that depend on it set it themselves.
        ostrelune::OstreUserDataManager::getInstance()->removeWaitingScreen();
        screens()->RemoveAllScreens();
        vqtest::clearJavaCalls();
    }
    // Searches the game data in use at the moment, which is kPackages while a test runs. The
    // result is null for an id without a row, and the caller gets no reference of its own to
    // release.
    static ostrelune::CoinPackageVO* package(const std::string& id) {
        for (platform::Object* o : *ostrelune::OstreGameData::getInstance()->getCoinPackages()) {
            auto* p = dynamic_cast<ostrelune::CoinPackageVO*>(o);
            if (p && p->getId() == id) return p;
        }
        return nullptr;
    }
    // An offer for the coin package's bonus pack, pushed and shown.
    static vqr::BuyBonusPopUpScreen* offer(const std::string& coinPack, const std::string& bonusPack) {
        // An empty bonusPack makes an offer without a pack, which the exit test uses. The screen
        // is kept, so a test may still read it after the stack has dropped it.
        auto* o = keep(new vqr::BuyBonusPopUpScreen(package(coinPack), bonusPack.empty() ? nullptr : package(bonusPack)));
        screens()->AddScreen(o);
        frame();
        return o;
    }
    static int purchases(const std::string& id) {
        int n = 0;
        // Adds 1 for each recorded request whose product is the prefixed id; the count starts
        // again when clearJavaCalls() runs.
        for (const auto& c : vqtest::javaCalls("DNMInAppBilling.MakePurchase")) n += c.args.at(0) == "com.ostrelune." + id;
        return n;
    }
    static std::vector<std::string> gaValues() {
        std::vector<std::string> values;
        for (const auto& c : vqtest::javaCalls("GoogleAnalyticsManager.LogGAEvent"))
            if (c.args.at(2) == "Item_purchase") values.push_back(c.args.at(3));
        return values;
    }
    // What the top screen draws, with the balance given and nothing updated.
    static std::vector<Rgba> drawnWith(int coins, const std::function<void()>& after = {}) {
        // Draws straight from the stack without running a frame, so animations stand still and two
        // pictures can be compared pixel by pixel. The hook runs after the screens and before the
        // read-back, which lets a caller draw on top. The balance passed in stays set afterwards.
        managed()->setTotalCoins(coins);
        gl->clear(kWhite);
        screens()->Draw();
        if (after) after();
        return gl->pixels();
    }
    // Pixels of two pictures differing by more than a little.
    static int differing(const std::vector<Rgba>& a, const std::vector<Rgba>& b) {
        // Counts a pixel once however many of its channels differ; a difference of 3 is still
        // accepted and alpha is ignored. Both pictures must have the same size, as b is indexed by
        // a's length.
        int n = 0;
        for (std::size_t i = 0; i < a.size(); ++i)
            n += std::abs(a[i].r - b[i].r) > 3 || std::abs(a[i].g - b[i].g) > 3 || std::abs(a[i].b - b[i].b) > 3;
        return n;
    }
    // The balance must be drawn exactly as the bitmap font draws the text
    // from the Part's place, (40, 185): the picture without a balance (a
    // negative one is drawn as nothing) plus the font's own drawing of it.
    static void expectBalanceDrawn(int coins, const std::string& text) {
        // Two checks work together. The expected picture is the bare screen with the font's own
        // text on it, and the drawn one must have no pixel that differs from it. The count above
        // 200 against the bare picture rules out a match in which neither of them shows any
        // digits.
        dunmere::DNMTexture2D* texture = dunmere::DNMTextureCache::LoadTexture("geometric_40_0");
        auto* font = new dunmere::DNMFontManager();
        font->InitializeWithFontTexture(texture, 0, 0, "geometric_40", 0, dunmere::DNMFontManager::kOrientationHorizontal);
        const std::vector<Rgba> expected = drawnWith(-1, [&] { font->DrawString(40, 185, text, -1); });
        const std::vector<Rgba> bare = drawnWith(-1);
        const std::vector<Rgba> drawn = drawnWith(coins);
        font->release();
        dunmere::DNMTextureCache::UnloadTexture("geometric_40_0");
        EXPECT_GT(differing(bare, drawn), 200) << "the balance " << text << " is drawn";
        EXPECT_EQ(differing(expected, drawn), 0) << "the balance " << text << " in geometric_40 from (40, 185)";
        managed()->setTotalCoins(coins);
    }

    // The screens a test reads after the stack may have let them go: held to its end.
    static std::vector<platform::Object*>& kept() {
        // A function-local static, so the static helpers can reach it. It lives across tests; each
        // entry owns one reference, which TearDown releases before clearing the list.
        static std::vector<platform::Object*> screens;
        return screens;
    }
    template <class Screen>
    static Screen* keep(Screen* screen) {
        // The extra reference keeps the pointer valid once the stack removes the screen, so
        // isScreenExiting() can still be asked after a tap that closes it.
        screen->retain();
        kept().push_back(screen);
        return screen;
    }

    platform::Dictionary* packaged = nullptr;
};

} // namespace

// Buys through a row of the coin store and follows the purchase to the offer. The store credits
// the value plus its bonus percentage: 10000 + 15% is 11500, so 1000 becomes 12,500; 333 + 10% is
// 366.3, of which 366 is credited, so 1000 becomes 1,366.
TEST_F(StoreOffers, ACoinPackageBoughtInTheStoreOffersItsBonusPackOverTheNewBalance) {
    struct Case {
        const char* coinPack;
        int credited;
        const char* bonusPack;
        const char* coins;
        const char* price;
        const char* balance;
    };
    const std::vector<Case> cases = {
        {"coinpack3", 11500, "bonuspack3", "5,000", "USD 2.50", "12,500"},
        {"coinpack2", 366, "bonuspack2", "40,000", "USD 1.99", "1,366"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coinPack);
        fresh();
        managed()->setTotalCoins(1000);
        auto* store = keep(new vqr::BuyWinterCoinsPopUpScreen());
        screens()->AddScreen(store);
        // Opening the store starts a product request with a waiting screen of its own; it has to
        // be over before a row is tapped.
        answered();
        setJavaAnswer("DNMInAppBilling.MakePurchase", "success");
        for (platform::Object* o : *store->getRows()) {
            auto* row = static_cast<vqr::WinterCoinPackageObject*>(o);
            if (row->getProductId() == c.coinPack) tap(row->getBuyButton());
        }
        answered();
        EXPECT_EQ(managed()->getTotalCoins(), 1000 + c.credited);
        auto* shown = dynamic_cast<vqr::BuyBonusPopUpScreen*>(top());
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->getBonusCoinPackage()->getId(), c.bonusPack);
        EXPECT_EQ(shown->getCoinPackage()->getId(), c.coinPack);
        // The label shows the pack's plain value: bonuspack3 has a bonus of 20 percent, yet the
        // offer reads 5,000 and not 6,000.
        EXPECT_EQ(shown->getCoinsLabel()->getText(), c.coins);
        EXPECT_EQ(shown->getPriceLabel()->getText(), c.price);
        EXPECT_EQ(vqr::BuySuccessPopUpScreen::BalanceText(), c.balance);
        EXPECT_EQ(adapter()->getDelegate(), nullptr) << "no listener until Buy Now";
        // The panel, the balance box, Buy Now and close where the atlas puts them.
        frame();
        EXPECT_TRUE(near(at(440, 150), 0x1c, 0x3a, 0x5a)) << at(440, 150);
        EXPECT_TRUE(near(at(200, 188), 0x0b, 0x1c, 0x2c)) << at(200, 188);
        EXPECT_TRUE(near(at(425, 66), 0x30, 0xa0, 0x30)) << at(425, 66);
        EXPECT_TRUE(near(at(416, 264), 0xc0, 0x30, 0x30)) << at(416, 264);
        EXPECT_TRUE(near(at(160, 125), 0xf0, 0xa0, 0x20)) << "the special deal " << at(160, 125);
        expectBalanceDrawn(1000 + c.credited, c.balance);
        EXPECT_FALSE(shown->HandleBackButton()) << "back is not the offer's";
        EXPECT_FALSE(shown->isScreenExiting());
    }
}

// Walks one purchase frame by frame: the tap sets the listener and the pending flag at once, the
// next frame delivers the notification, the one after it sends the request to the store, and the
// answer brings the credit and the coins-received pop-up.
TEST_F(StoreOffers, BuyNowBuysAFrameLaterOnceAndCreditsExactlyTheBonusPack) {
    vqr::BuyBonusPopUpScreen* shown = offer("coinpack3", "bonuspack3");
    NoteWatcher posted(vqr::BuyBonusPopUpScreenNotif);
    // Down on Buy Now and up elsewhere: nothing.
    touch(kBuyNowX, kBuyNowY, 240, 300);
    // Enough frames for a purchase to go all the way through, so the zero counts below show that
    // none was started rather than that it is late.
    answered();
    EXPECT_TRUE(posted.texts.empty());
    EXPECT_EQ(purchases("bonuspack3"), 0);
    EXPECT_EQ(adapter()->getDelegate(), nullptr);

    setJavaAnswer("DNMInAppBilling.MakePurchase", "success");
    tap(kBuyNowX, kBuyNowY);
    tap(kBuyNowX, kBuyNowY);  // a double tap: the purchase is pending
    EXPECT_EQ(adapter()->getDelegate(), shown);
    EXPECT_TRUE(shown->isPurchasePending());
    EXPECT_EQ(purchases("bonuspack3"), 0) << "the purchase leaves a frame later";
    frame();  // the Buy Now delivered: the offer asks the store adapter
    EXPECT_EQ(posted.texts, std::vector<std::string>{"bonuspack3"});
    EXPECT_EQ(purchases("bonuspack3"), 0);
    frame();  // the adapter's own request reaches the store
    EXPECT_EQ(purchases("bonuspack3"), 1);
    answered();
    EXPECT_EQ(purchases("bonuspack3"), 1) << "once while pending";
    // Counting in the pack's 20 percent bonus would give 1000 + 6000 = 7000; the offer credits the
    // plain 5000.
    EXPECT_EQ(managed()->getTotalCoins(), 1000 + 5000) << "the value, without the pack's bonus";
    EXPECT_EQ(gaValues(), std::vector<std::string>{"5000.0"});
    EXPECT_TRUE(shown->isScreenExiting());
    EXPECT_EQ(adapter()->getDelegate(), nullptr);
    auto* received = dynamic_cast<vqr::BuyBonusSuccessPopUpScreen*>(top());
    ASSERT_NE(received, nullptr);
    EXPECT_EQ(received->getBonusCoins()->getId(), "bonuspack3");
    EXPECT_EQ(vqr::BuySuccessPopUpScreen::BalanceText(), "6,000");
    EXPECT_FALSE(owned("com.ostrelune.bonuspack3")) << "credited, so consumed";
}

// The offer acts on its own pack. A receipt for another product goes to the user-data manager,
// which credits the plain value: coinpack4 gives 400000 and not 520000, although its row has a 30
// percent bonus.
TEST_F(StoreOffers, AnotherProductUnderTheOfferGoesToTheDefaultRuleAndTheOfferStays) {
    struct Case {
        const char* product;
        int credited;      // by the user-data manager's rule: the value
        bool receivedPopUp;
    };
    // "coinpack5" is no package of this game data: nothing to credit.
    const std::vector<Case> cases = {{"coinpack4", 400000, true}, {"coinpack1", 25000, true}, {"coinpack5", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product);
        fresh();
        managed()->setTotalCoins(1000);
        vqr::BuyBonusPopUpScreen* shown = offer("coinpack3", "bonuspack3");
        // With no answer, the offer's purchase stays open and the offer stays the adapter's
        // listener while the other receipt comes in.
        setJavaAnswer("DNMInAppBilling.MakePurchase", "none");
        tap(kBuyNowX, kBuyNowY);
        answered();
        ASSERT_EQ(adapter()->getDelegate(), shown);
        // Another product's purchase completes while the offer listens.
        vqtest::StoreFixture::buy(c.product, "success");
        answered();
        EXPECT_EQ(managed()->getTotalCoins(), 1000 + c.credited);
        // The pop-up follows a credit: coinpack5 has no row in kPackages, so nothing is credited
        // and no pop-up is expected.
        EXPECT_EQ(dynamic_cast<vqr::BuyBonusSuccessPopUpScreen*>(top()) != nullptr, c.receivedPopUp);
        EXPECT_FALSE(shown->isScreenExiting()) << "the offer stays";
        EXPECT_EQ(adapter()->getDelegate(), shown);
        EXPECT_TRUE(shown->isPurchasePending()) << "its own purchase still awaits its answer";
    }
}

// Each case runs Buy Now twice: first into a failure, a cancel or a missing network, then to a
// success. The second run shows that the pending flag was cleared and the offer was still usable.
TEST_F(StoreOffers, AFailureOrCancelLeavesTheOfferOpenAndBuyNowWorksAgain) {
    struct Case {
        const char* outcome;
        bool network;
        bool failedPopUp;
        int purchases;  // reaching the store
    };
    // Without a network the offer still asks, and the failure pop-up answers.
    const std::vector<Case> cases = {
        {"fail:Server error", true, true, 1}, {"cancel", true, false, 1}, {"success", false, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome + std::string(c.network ? "" : " without network"));
        fresh();
        managed()->setTotalCoins(1000);
        vqr::BuyBonusPopUpScreen* shown = offer("coinpack2", "bonuspack2");
        // The counter is static and keeps growing over the cases, so the test compares it with its
        // value before the purchase.
        const int failed = vqr::PurchaseFailedPopUpScreen::createdCount();
        setJavaAnswer("MiscManager.IsConnectedToNetwork", c.network ? "true" : "false");
        setJavaAnswer("DNMInAppBilling.MakePurchase", c.outcome);
        tap(kBuyNowX, kBuyNowY);
        answered();
        EXPECT_EQ(purchases("bonuspack2"), c.purchases);
        EXPECT_EQ(vqr::PurchaseFailedPopUpScreen::createdCount(), failed + (c.failedPopUp ? 1 : 0));
        EXPECT_EQ(dynamic_cast<vqr::PurchaseFailedPopUpScreen*>(top()) != nullptr, c.failedPopUp);
        EXPECT_FALSE(shown->isScreenExiting());
        EXPECT_FALSE(shown->isPurchasePending());
        EXPECT_EQ(managed()->getTotalCoins(), 1000);
        // Buy Now again, now answered.
        setJavaAnswer("MiscManager.IsConnectedToNetwork", "true");
        setJavaAnswer("DNMInAppBilling.MakePurchase", "success");
        // The failure pop-up lies over the offer and would take the next tap, so back closes it
        // first. A cancel shows no pop-up, and the offer is already on top.
        if (c.failedPopUp) screens()->getTopScreen()->HandleBackButton();
        answered();
        ASSERT_EQ(top(), shown);
        tap(kBuyNowX, kBuyNowY);
        answered();
        // One more than the first run: 2 after a failure or cancel, 1 when the first try had no
        // network.
        EXPECT_EQ(purchases("bonuspack2"), c.purchases + 1);
        EXPECT_EQ(managed()->getTotalCoins(), 1000 + 40000);
    }
}

// Leaves the offer in four different ways and then expects the same end state: exiting, off the
// stack, no longer the adapter's listener, its texture use given back and deaf to its own
// notification.
TEST_F(StoreOffers, EveryWayOutOfTheOfferLeavesNoListenerAndNoObserver) {
    struct Case {
        const char* way;
        const char* bonusPack;
        std::function<void(vqr::BuyBonusPopUpScreen*)> leave;
    };
    const std::vector<Case> cases = {
        {"close", "bonuspack3", [](vqr::BuyBonusPopUpScreen*) { tap(kCloseX, kCloseY); }},
        {"completed", "bonuspack3",
         [](vqr::BuyBonusPopUpScreen*) {
             setJavaAnswer("DNMInAppBilling.MakePurchase", "success");
             tap(kBuyNowX, kBuyNowY);
             answered();
         }},
        {"product request failed", "bonuspack3", [](vqr::BuyBonusPopUpScreen* o) {
             // No purchase was started, so the listener is set by hand; otherwise the check for a
             // null delegate would pass without the exit doing anything.
             adapter()->setDelegate(o);
             o->ProductRequestFaild();
         }},
        {"no bonus pack", "", [](vqr::BuyBonusPopUpScreen*) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        fresh();
        dunmere::DNMTextureCache* textures = dunmere::DNMTextureCache::GetInstance();
        // The count before the offer opens. Negative readings are treated as 0 in the comparisons,
        // so a start of -1 and a start of 0 both expect 1 while the offer is shown.
        const int coinUses = textures->useCountOf("CoinRotatingAnimation");
        vqr::BuyBonusPopUpScreen* shown = offer("coinpack3", c.bonusPack);
        if (*c.bonusPack) {
            EXPECT_EQ(textures->useCountOf("CoinRotatingAnimation"), std::max(coinUses, 0) + 1);
        }
        // Does nothing for the offer without a pack, which is already exiting by itself after the
        // frame in offer().
        c.leave(shown);
        EXPECT_TRUE(shown->isScreenExiting());
        EXPECT_EQ(adapter()->getDelegate(), nullptr);
        const int bought = purchases("bonuspack3");
        for (int i = 0; i < 4; ++i) frame();  // removed and unloaded
        // Comparing addresses works here because the kept reference stops the offer's memory from
        // being reused by a new screen.
        for (int i = 0; i < screens()->getScreenCount(); ++i)
            EXPECT_NE(dynamic_cast<vqr::BuyBonusPopUpScreen*>(screens()->getScreenAt(i)), shown);
        EXPECT_LE(textures->useCountOf("CoinRotatingAnimation"), std::max(coinUses, 0)) << "the turning coin's art given back";
        // Nothing is left listening for the offer's Buy Now.
        NoteWatcher::center()->postNotification(vqr::BuyBonusPopUpScreenNotif,
                                                dunmere::DNMString::createWithString("bonuspack3"));
        // Gives the posted notification enough frames for a purchase to reach the store, had an
        // observer remained.
        answered();
        EXPECT_EQ(purchases("bonuspack3"), bought);
        EXPECT_EQ(adapter()->getDelegate(), nullptr);
    }
}

// Runs the pop-up from construction to Play. The constructor raises the global "added" flag and
// Play lowers it; in between, the test checks the amount, the colours at fixed points and the
// balance text.
TEST_F(StoreOffers, TheCoinsReceivedPopUpShowsTheBalanceAndItsMessageUntilPlay) {
    struct Case {
        const char* made;
        bool tutorialDone;
        int holds;           // the package's value
        Rgba message;        // the message frame's colour at (258, 203)
        bool offerWallAsked;
    };
    const std::vector<Case> cases = {
        {"without a package", true, 1500, {0x40, 0xc0, 0xe0, 255}, false},
        {"with bonuspack4", true, 300000, {0x40, 0xc0, 0xe0, 255}, false},
        {"before the tutorial is done", false, 1500, {0xe0, 0x60, 0xa0, 255}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.made);
        screens()->RemoveAllScreens();
        vqr::GlobalsUtils* globals = vqr::GlobalsUtils::getInstance();
        globals->setIsNeedShowOfferWall(false);
        globals->setBonusSuccessScreenAdded(false);
        vqtest::defaults()->setBool(c.tutorialDone, "isTutorialCompleted");
        // Only the 300000 case hands over a package; the two others use the default constructor,
        // whose own package is worth 1500.
        auto* received = keep(c.holds == 300000 ? new vqr::BuyBonusSuccessPopUpScreen(package("bonuspack4"))
                                                : new vqr::BuyBonusSuccessPopUpScreen());
        EXPECT_TRUE(globals->getBonusSuccessScreenAdded());
        screens()->AddScreen(received);
        frame();
        EXPECT_EQ(received->getBonusCoins()->getValue(), c.holds);
        EXPECT_EQ(globals->getIsNeedShowOfferWall(), c.offerWallAsked);
        // The screens below dimmed; the panel, its message and Play.
        EXPECT_TRUE(near(at(10, 10), 77, 77, 77)) << at(10, 10);
        EXPECT_TRUE(near(at(440, 150), 0x1c, 0x3a, 0x5a)) << at(440, 150);
        EXPECT_TRUE(near(at(258, 203), c.message.r, c.message.g, c.message.b)) << at(258, 203);
        EXPECT_TRUE(near(at(185, 66), 0x30, 0x70, 0xc0)) << "Play " << at(185, 66);
        // The offer is green at this point; here the panel's own colour shows.
        EXPECT_TRUE(near(at(425, 66), 0x1c, 0x3a, 0x5a)) << "no Buy Now " << at(425, 66);
        // Seven digits check both thousands separators. The helper draws the screens on the stack,
        // so the pop-up must still be there.
        expectBalanceDrawn(1234567, "1,234,567");
        EXPECT_FALSE(received->HandleBackButton());
        frame();
        EXPECT_FALSE(received->isScreenExiting()) << "back leaves it";
        tap(kPlayX, kPlayY);
        EXPECT_TRUE(received->isScreenExiting());
        // Lowered as soon as Play is tapped, while the screen itself gets a few more frames to
        // leave the stack.
        EXPECT_FALSE(globals->getBonusSuccessScreenAdded());
        for (int i = 0; i < 3; ++i) frame();
        EXPECT_EQ(screens()->getScreenCount(), 0);
    }
}

TEST_F(StoreOffers, TheCoinShowerFallsOverTheCoinsReceivedPopUpAndUnderItsWords) {
    auto* received = new vqr::BuyBonusSuccessPopUpScreen();
    screens()->AddScreen(received);
    // The coins start above the window and fall into it.
    int coins = 0;
    // Ends at the first frame with a matching pixel, or after 120 frames with a count of 0, which
    // fails the check below.
    for (int i = 0; i < 120 && coins == 0; ++i) {
        frame();
        const std::vector<Rgba> px = gl->pixels();
        // Coin-coloured pixels over the panel's top, away from its gold frames.
        for (int y = 560; y < 640; ++y)
            for (int x = 0; x < kW; ++x) {
                // Rows count from the bottom, so 560 to 639 are the top 80 pixel rows, or 40
                // design points.
                const Rgba p = px[std::size_t(y) * kW + std::size_t(x)];
                coins += p.r > 200 && p.g > 150 && p.g < 215 && p.b < 90;
            }
    }
    EXPECT_GT(coins, 0);
    // Drawn just above the panel, below the message and the buttons.
    const long shower = received->getIndexOfDisplayChild(received->getCoinShower());
    EXPECT_GT(shower, 0) << "above the panel";
    EXPECT_LT(shower, received->getIndexOfDisplayChild(received->getMessage())) << "under the message";
    // Index 0 is the panel, so 1 leaves no room for another child between it and the shower.
    EXPECT_EQ(shower, 1) << "under every word and button";
}

// First checks how the setting becomes a frame count, then lets a purchase time out, delivers its
// receipt late and buys once more. The balance is 12500 after the late credit and 24000 after the
// last purchase.
TEST_F(StoreOffers, TheWaitingScreenEndsAfterItsTimeOutAndALateAnswerIsStillCredited) {
    struct Case {
        const char* setting;  // nullptr: unset
        long frames;
    };
    // The setting is in seconds at 60 frames each: "2" gives 120 and "3600" gives 216000. Unset,
    // "0" and text that is not a number fall back to 7200 frames, which is 120 seconds; 0 does not
    // switch the time-out off.
    for (const Case& c : std::vector<Case>{{nullptr, 7200}, {"2", 120}, {"0", 7200}, {"x", 7200}, {"3600", 216000}}) {
        if (c.setting) platform::Settings::set("storeWaitTimeout", c.setting);
        else platform::Settings::unset("storeWaitTimeout");
        auto* waiting = new vqr::WaitingScreen();
        EXPECT_EQ(waiting->getTimeoutFrames(), c.frames) << (c.setting ? c.setting : "unset");
        waiting->release();
    }
    platform::Settings::set("storeWaitTimeout", "2");
    auto* store = keep(new vqr::BuyWinterCoinsPopUpScreen());
    screens()->AddScreen(store);
    answered();
    vqr::WinterCoinPackageObject* row = nullptr;
    for (platform::Object* o : *store->getRows())
        if (static_cast<vqr::WinterCoinPackageObject*>(o)->getProductId() == "coinpack3")
            row = static_cast<vqr::WinterCoinPackageObject*>(o);
    ASSERT_NE(row, nullptr);
    setJavaAnswer("DNMInAppBilling.MakePurchase", "none");  // the store never answers
    const int failed = vqr::PurchaseFailedPopUpScreen::createdCount();
    tap(row->getBuyButton());
    frame();
    auto* waiting = ostrelune::OstreUserDataManager::getInstance()->getWaitingScreen();
    ASSERT_NE(waiting, nullptr);
    // Kept because the test reads the screen after the time-out, when the manager has already
    // dropped it.
    keep(waiting);
    ASSERT_EQ(top(), waiting);
    while (waiting->getFramesShown() < 119) frame();
    // The limit is checked on both sides: at 119 frames the screen is still on top, and one more
    // frame ends it.
    EXPECT_EQ(top(), waiting) << "still waiting after 119 frames";
    EXPECT_EQ(store->getPendingProduct(), "coinpack3");
    frame();
    EXPECT_TRUE(waiting->isScreenExiting()) << "gone at the 120th";
    EXPECT_EQ(ostrelune::OstreUserDataManager::getInstance()->getWaitingScreen(), nullptr);
    EXPECT_EQ(store->getPendingProduct(), "") << "Buy works again";
    frame();
    frame();
    EXPECT_EQ(vqr::PurchaseFailedPopUpScreen::createdCount(), failed + 1);
    ASSERT_NE(dynamic_cast<vqr::PurchaseFailedPopUpScreen*>(top()), nullptr);
    top()->HandleBackButton();
    answered();
    EXPECT_EQ(top(), store);

    // The store's answer comes late, as the purchase of coinpack3 it was:
    // credited by the default rule, once, at the worth the store saved for
    // it (its bonus included); the store stays.
    setJavaAnswer("DNMInAppBilling.MakePurchase", "success");
    {
        // Calls the simulated store directly instead of through the adapter, so neither the store
        // screen nor a waiting screen expects the answer. The method takes the prefixed id.
        JNIEnv* env = platform::Jni::env();
        jclass cls = env->FindClass("com/dunmere/dnmjavalib/DNMInAppBilling");
        jmethodID make = env->GetStaticMethodID(cls, "MakePurchase", "(Ljava/lang/String;)V");
        jstring id = platform::Jni::newString(env, "com.ostrelune.coinpack3");
        env->CallStaticVoidMethod(cls, make, id);
        // A pending Java exception has to be cleared before more JNI calls are made; the check
        // also fails the test if the call threw.
        EXPECT_FALSE(platform::Jni::clearException(env));
        env->DeleteLocalRef(id);
        env->DeleteLocalRef(cls);
    }
    answered();
    // The default rule's plain value would be 10000; the saved worth makes it 10000 + 15% = 11500.
    EXPECT_EQ(managed()->getTotalCoins(), 1000 + 11500);
    EXPECT_NE(dynamic_cast<vqr::BuyBonusSuccessPopUpScreen*>(top()), nullptr);
    EXPECT_FALSE(store->isScreenExiting());
    EXPECT_FALSE(owned("com.ostrelune.coinpack3"));
    top()->ExitScreen();
    answered();
    // And Buy works again, its own purchase credited by the store's rule.
    tap(row->getBuyButton());
    answered();
    // The one that timed out, the direct call and this last one; the call list was not cleared in
    // between.
    EXPECT_EQ(purchases("coinpack3"), 3);
    EXPECT_EQ(managed()->getTotalCoins(), 1000 + 11500 + 11500);
    // The offer comes up this time, and not the coins-received pop-up, because the store screen
    // was waiting for this purchase and credited it itself.
    EXPECT_NE(dynamic_cast<vqr::BuyBonusPopUpScreen*>(top()), nullptr);
    EXPECT_TRUE(store->isScreenExiting());
}

TEST_F(StoreOffers, TheProductRequestsWaitingScreenTimesOutWithoutAFailure) {
    platform::Settings::set("storeWaitTimeout", "1");
    setJavaAnswer("DNMInAppBilling.QueryProductDetails", "none");
    const int failed = vqr::PurchaseFailedPopUpScreen::createdCount();
    auto* store = keep(new vqr::BuyWinterCoinsPopUpScreen());
    screens()->AddScreen(store);
    frame();
    frame();
    auto* waiting = ostrelune::OstreUserDataManager::getInstance()->getWaitingScreen();
    ASSERT_NE(waiting, nullptr);
    EXPECT_FALSE(waiting->isPurchasing());
    // One second is 60 frames. Two have run already, so 62 more take the screen past its limit.
    for (int i = 0; i < 62; ++i) frame();
    EXPECT_EQ(ostrelune::OstreUserDataManager::getInstance()->getWaitingScreen(), nullptr);
    EXPECT_EQ(top(), store);
    EXPECT_EQ(vqr::PurchaseFailedPopUpScreen::createdCount(), failed);
}

// Follows the switch from the server's reply to the button: the test writes a configuration file,
// lets the game fetch it from the local server and taps the button, once with each value.
TEST_F(StoreOffers, TheOfferWallButtonOpensTheWallOnlyWhenTheServerEnablesIt) {
    for (int nativeX : {0, 1}) {
        SCOPED_TRACE("nativeX " + std::to_string(nativeX));
        vqtest::TempDir data;
        // Written before the server starts on this folder. data is declared before server, so the
        // folder outlives the server when the loop's scope ends.
        vqtest::writeFile(data.file("GameConfig.json"),
                          R"({"forceUpdate":0,"config":{"isMaintenance":0,"nativeX":)" + std::to_string(nativeX) + "}}");
        vqserver::GameServerOptions options = vqserver::GameServer::defaultOptions();
        options.dataFolder = data.path();
        vqserver::GameServer server(options);
        std::string error;
        ASSERT_TRUE(server.start(error)) << error;
        vqr::GlobalsUtils::getInstance();  // its first use points the client at the setting's address
        dunmere::JSONRPCClient::SetURL(server.url("/rpc/"));
        // Starts from the opposite value, so the assertion after settle() can hold only when the
        // reply has changed it: with nativeX 1 the flag starts at 0.
        ostrelune::OstreGameData::getInstance()->setIsNativeXEnabled(1 - nativeX);
        ostrelune::OstreGameData::GetGameConfig();
        settle();  // the reply reaches its handler
        ASSERT_EQ(ostrelune::OstreGameData::getInstance()->getIsNativeXEnabled(), nativeX == 1);
        screens()->RemoveAllScreens();
        auto* store = keep(new vqr::BuyWinterCoinsPopUpScreen());
        screens()->AddScreen(store);
        answered();
        vqtest::clearJavaCalls();
        // The offer-wall button where the atlas puts it: (160, 254) top left, 160 x 30.
        touch(240, 320 - 269, 240, 320 - 269);
        // The touch above is on the button's centre: 160 + 160 / 2 = 240 across and 254 + 30 / 2 =
        // 269 down, which is 320 - 269 = 51 with y up.
        answered();
        EXPECT_EQ(vqtest::javaCalls("W3IManager.ShowOfferWall").size(), std::size_t(nativeX));
        EXPECT_FALSE(store->isScreenExiting()) << "the store stays";
        server.stop();
        // Points the client back at the setting's address, so later requests do not go to a server
        // that has stopped.
        dunmere::JSONRPCClient::SetURL(platform::Settings::getUrl("serverUrl"));
    }
    // The flag belongs to a singleton and would carry over into the next test.
    ostrelune::OstreGameData::getInstance()->setIsNativeXEnabled(false);
}
