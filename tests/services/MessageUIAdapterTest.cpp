// The support e-mail carries the player's user id, else the game id, to the
// host's Java class; the capability checks answer as the device does.
#include "services/MessageUIAdapter.h"

#include "data/OstreUserDataManager.h"
#include "data/User.h"

#include "TestJvm.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// `name` becomes the test's suffix, so it may hold only letters, digits and underscores; `sent` is
// the one argument Java must receive.
struct IdCase {
    const char* name;
    const char* userId;
    const char* gameId;
    const char* sent;
};

// Recorded calls and prepared answers outlive a single test, so both are cleared before it, and
// the answers again after it.
class SupportEmail : public ::testing::TestWithParam<IdCase> {
protected:
    void SetUp() override {
        vqtest::jvm();
        vqtest::clearJavaCalls();
        vqtest::clearJavaAnswers();
    }
    void TearDown() override { vqtest::clearJavaAnswers(); }
};

TEST_P(SupportEmail, SendsTheUserIdElseTheGameId) {
    const IdCase& c = GetParam();
    ostrelune::User* user = ostrelune::OstreUserDataManager::getInstance()->getUserObject();
    ASSERT_NE(user, nullptr);
    // The user object is shared between the cases, so both ids are set each time, even to "", to
    // leave nothing from the case before.
    user->setUserID(c.userId);
    user->setUniqueGameID(c.gameId);
    dunmere::MessageUIAdapter::ShowEmailUI();
    auto sent = vqtest::javaCalls("MiscManager.ShowEmailUI");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].args, std::vector<std::string>{c.sent});
}

// Only an empty user id falls back to the game id: "0" is sent as it is. With both empty the call
// is still made, with one empty argument.
INSTANTIATE_TEST_SUITE_P(MessageScreens, SupportEmail,
                         ::testing::Values(IdCase{"guest", "", "g-1001", "g-1001"},
                                           IdCase{"user_id_wins", "u-7", "g-1001", "u-7"},
                                           IdCase{"numeric_looking", "0", "g-1001", "0"},
                                           IdCase{"both_empty", "", "", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// TEST_F runs this once without a parameter, so the body must not call GetParam.
TEST_F(SupportEmail, MessagingAsksJavaAndEmailingDoesNot) {
    vqtest::setJavaAnswer("MiscManager.IsMessagingSupported", "true");
    EXPECT_TRUE(dunmere::MessageUIAdapter::IsMessagingSupported());
    vqtest::setJavaAnswer("MiscManager.IsMessagingSupported", "false");
    EXPECT_FALSE(dunmere::MessageUIAdapter::IsMessagingSupported());
    // Two checks make two calls: the first answer is not kept for the second.
    EXPECT_EQ(vqtest::javaCalls("MiscManager.IsMessagingSupported").size(), 2u);
    EXPECT_TRUE(dunmere::MessageUIAdapter::IsEmailingSupported());
    dunmere::MessageUIAdapter::ShowMessageUI();
    EXPECT_EQ(vqtest::javaCalls("MiscManager.ShowMessageUI").size(), 1u);
    EXPECT_EQ(vqtest::javaCalls().size(), 3u) << "emailing support is not asked of Java";
}

} // namespace
