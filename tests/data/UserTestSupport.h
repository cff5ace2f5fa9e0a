#pragma once

#include "DNMEngine/core/DNMJSONParser.h"
#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/core/DNMUserDefaults.h"
#include "DNMEngine/network/DataConnection.h"
#include "data/DynamoDBParser.h"
#include "data/OstreGameData.h"
#include "data/OstreUserDataManager.h"
#include "data/User.h"

#include "GlThreadPump.h"
#include "TestJvm.h"

#include <gtest/gtest.h>

#include <string>

namespace vqtest {

inline dunmere::DNMUserDefaults* defaults() { return dunmere::DNMUserDefaults::standardUserDefaults(); }

// Counts the deliveries of one notification.
class NotificationCounter : public platform::Object {
public:
    explicit NotificationCounter(const std::string& name) : name_(name) {
        dunmere::DNMNotificationCenter::sharedNotificationCenter()->addObserver(
            this, VQ_SEL_OBJECT(NotificationCounter::hit), name, nullptr);
    }
    ~NotificationCounter() override { dunmere::DNMNotificationCenter::sharedNotificationCenter()->removeObserver(this); }
    void hit(platform::Object*) { ++count; }
    int count = 0;

private:
    std::string name_;
};

// A fresh start for the user tests: empty user defaults (file included),
// the host's bridges answering their defaults but the network down, the
// queue of notifications delivered, the user-data manager's user reset.
class UserFixture : public ::testing::Test {
protected:
    void SetUp() override {
        vqtest::jvm();
        vqtest::clearJavaAnswers();
        vqtest::setJavaAnswer("MiscManager.IsConnectedToNetwork", "false");
        vqtest::setJavaAnswer("MiscManager.GetDeviceID", "device-1");
        dunmere::DNMUserDefaults::resetStandardUserDefaults();
        vqtest::pumpOnce();
        ostrelune::User* shared = managed();
        shared->setCanSyncData(false);
        shared->setUserData(nullptr);
        shared->setTotalCoins(0);
        shared->setSyncedCoins(0);
        shared->setUserID("");
        shared->setUniqueGameID("");
        shared->setIsNeedToLoadFreshUser(false);
        dunmere::DNMNotificationCenter::sharedNotificationCenter()->removeObserver(shared);
        ostrelune::OstreGameData::getInstance()->setWelcomeBonusCoins(50000);
        vqtest::clearJavaCalls();
    }
    void TearDown() override {
        settle();
        vqtest::clearJavaAnswers();
    }

    // Delivers frames until every request in flight has ended and its reply
    // has reached its handler.
    static void settle() {
        EXPECT_TRUE(vqtest::pumpUntil([] { return dunmere::DataConnection::liveCount() == 0; }));
        vqtest::pumpOnce();
        vqtest::pumpOnce();
    }

    // The user of the user-data manager (the one the server calls send).
    static ostrelune::User* managed() { return ostrelune::OstreUserDataManager::getInstance()->getUserObject(); }

    platform::ScopedAutoreleasePool pool_;
};

// A user made fresh for one test, released at its end.
struct FreshUser {
    ostrelune::User* u = new ostrelune::User();
    ~FreshUser() { u->release(); }
    ostrelune::User* operator->() const { return u; }
};

// A dictionary from JSON text.
inline platform::Dictionary* dict(const std::string& json) {
    auto* d = dynamic_cast<platform::Dictionary*>(dunmere::DNMJSONParser::ParseData(json));
    EXPECT_NE(d, nullptr) << json;
    return d;
}

// The plain blob of a "User.setData" text, as the server keeps it (each
// attribute without its "Value" level) and hands it back decoded; autoreleased.
inline platform::Dictionary* sentBlob(const std::string& text) {
    auto* typed = dict(text);
    auto* kept = platform::Dictionary::create();
    for (const auto& [k, v] : *typed) kept->setObject(dynamic_cast<platform::Dictionary*>(v)->objectForKey("Value"), k);
    platform::Dictionary* plain = ostrelune::DynamoDBParser::decode(kept);
    plain->autorelease();
    return plain;
}

} // namespace vqtest
