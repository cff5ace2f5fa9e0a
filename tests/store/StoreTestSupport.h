#pragma once

#include "../data/UserTestSupport.h"

#include "DNMEngine/display/DNMScreenManager.h"
#include "DNMEngine/display/EngineUtils.h"
#include "store/DNMIAPAdapter.h"
#include "store/DNMPaymentTransaction.h"
#include "store/IAPDefaultPurchaseResponse.h"

#include "platform/Jni.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vqtest {

// A store screen as the coin store would be: records every callback and
// credits a completed purchase through the user-data manager.
class RecordingListener : public dunmere::IAPDefaultPurchaseResponse {
public:
    void PurchaseSucceeded(dunmere::DNMPaymentTransaction* t) override {
        calls.push_back("PurchaseSucceeded " + (t ? t->productId() : "<null>"));
        if (credit && t) ostrelune::OstreUserDataManager::getInstance()->creditPurchase(t, creditCoins);
    }
    void ProductRequestPosted() override { calls.push_back("ProductRequestPosted"); }
    void ProductRequestCompleted() override { calls.push_back("ProductRequestCompleted"); }
    void ProductRequestFaild() override { calls.push_back("ProductRequestFaild"); }
    void ProductPurchasing() override { calls.push_back("ProductPurchasing"); }
    void completeTransaction(dunmere::DNMPaymentTransaction* t) override { record("completeTransaction", t); }
    void restoreTransaction(dunmere::DNMPaymentTransaction* t) override { record("restoreTransaction", t); }
    void failedTransaction(dunmere::DNMPaymentTransaction* t) override { record("failedTransaction", t); }
    void canceledTransaction(dunmere::DNMPaymentTransaction* t) override { record("canceledTransaction", t); }

    int count(const std::string& prefix) const {
        int n = 0;
        for (const auto& c : calls) n += c.rfind(prefix, 0) == 0;
        return n;
    }

    std::vector<std::string> calls;
    bool credit = true;
    int creditCoins = 1000;

private:
    void record(const char* name, dunmere::DNMPaymentTransaction* t) {
        calls.push_back(std::string(name) + " " + (t ? "'" + t->productId() + "'" : "<null>"));
    }
};

// A fresh store: nothing owned, no order credited, the network up, no
// current listener, every screen gone.
class StoreFixture : public UserFixture {
protected:
    void SetUp() override {
        UserFixture::SetUp();
        std::filesystem::remove(std::filesystem::path(documentsDir()) / "DNMInAppBilling.properties");
        setJavaAnswer("MiscManager.IsConnectedToNetwork", "true");
        adapter()->setDelegate(nullptr);
        adapter()->setDefaultDelegate(ostrelune::OstreUserDataManager::getInstance());
        ostrelune::OstreUserDataManager::getInstance()->setHideWaitingScreen(false);
        pumpOnce();
        ostrelune::OstreUserDataManager::getInstance()->removeWaitingScreen();
        screens()->RemoveAllScreens();
        clearJavaCalls();
    }
    void TearDown() override {
        adapter()->setDelegate(nullptr);
        adapter()->setDefaultDelegate(ostrelune::OstreUserDataManager::getInstance());
        drainStore();
        pumpOnce();
        pumpOnce();
        ostrelune::OstreUserDataManager::getInstance()->removeWaitingScreen();
        screens()->RemoveAllScreens();
        UserFixture::TearDown();
    }

public:
    static dunmere::DNMIAPAdapter* adapter() { return dunmere::DNMIAPAdapter::getInstance(); }
    static dunmere::DNMScreenManager* screens() { return dunmere::EngineUtils::GetInstance()->getScreenManager(); }

    // Waits until the simulated store has given every answer queued so far.
    static void drainStore() {
        JNIEnv* env = platform::Jni::env();
        jclass cls = env->FindClass("com/dunmere/dnmjavalib/DNMInAppBilling");
        jmethodID drain = env->GetStaticMethodID(cls, "drain", "()V");
        env->CallStaticVoidMethod(cls, drain);
        EXPECT_FALSE(platform::Jni::clearException(env));
        env->DeleteLocalRef(cls);
    }

    // Whether the simulated store holds an unconsumed purchase of the store id.
    static bool owned(const std::string& storeId) {
        JNIEnv* env = platform::Jni::env();
        jclass cls = env->FindClass("com/dunmere/dnmjavalib/DNMInAppBilling");
        jmethodID m = env->GetStaticMethodID(cls, "IsItemPurchased", "(Ljava/lang/String;)Z");
        jstring id = platform::Jni::newString(env, storeId);
        bool held = env->CallStaticBooleanMethod(cls, m, id) == JNI_TRUE;
        env->DeleteLocalRef(id);
        env->DeleteLocalRef(cls);
        return held;
    }

    // One purchase as a store screen starts it, with the store's scripted
    // answer, run through the frames that deliver it.
    static void buy(const std::string& productId, const std::string& outcome) {
        setJavaAnswer("DNMInAppBilling.MakePurchase", outcome);
        dunmere::DNMIAPAdapter::BuyProduct(productId);
        frames();
    }

    // Frames until the store and the game have nothing more to say.
    static void frames() {
        for (int i = 0; i < 3; ++i) {
            pumpOnce();
            drainStore();
        }
        pumpOnce();
        pumpOnce();
    }

    static int calls(const std::string& method) { return static_cast<int>(javaCalls(method).size()); }
};

// The fresh store with a recording screen as the current store listener.
class ListenedStoreFixture : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        screen_.calls.clear();
        adapter()->setDelegate(&screen_);
    }
    void TearDown() override {
        adapter()->setDelegate(nullptr);
        StoreFixture::TearDown();
    }
    RecordingListener screen_;
};

} // namespace vqtest
