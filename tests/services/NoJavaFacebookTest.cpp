// Without the Java side (no VM to find the class in) every Facebook
// operation gives its failure value and makes no call.
#include "services/DNMFacebookAdapter.h"
#include "services/DNMFacebookManagerJni.h"

#include "platform/Array.h"
#include "platform/Dictionary.h"
#include "screens/PreLoadingScreen.h"

#include <gtest/gtest.h>

using dunmere::DNMFacebookAdapter;

TEST(FacebookWithoutJava, EveryOperationGivesItsFailureValue) {
    DNMFacebookAdapter* fb = DNMFacebookAdapter::GetInstance();
    EXPECT_FALSE(fb->IsLoggedIn());
    EXPECT_FALSE(fb->IsCashedTokenLoaded());
    EXPECT_FALSE(fb->OpenSessionWithAllowLoginUI(true));
    EXPECT_FALSE(fb->GetUserPageLikeStatus("1"));
    for (const std::string& text : {fb->GetUserID(), fb->GetUserName(), fb->GetEmail(), fb->GetFirstName(),
                                    fb->GetLastName(), fb->GetGender(), fb->GetNonPlayingFriendsName(0),
                                    fb->GetNonPlayingFriendsID(0)})
        EXPECT_EQ(text, "");
    EXPECT_EQ(fb->GetNonPlayingFriendsCount(), 0);
    EXPECT_EQ(GetFriendsCountJni(), 0);
    EXPECT_TRUE(fb->GetFriendsData().empty());
    EXPECT_EQ(fb->GetFriendsCount(), 0);
    // The void ones do nothing, whatever they are given.
    platform::Array* none = platform::Array::create();
    fb->CloseSession();
    fb->SetPermissions(none);
    fb->PopulateUserDetails();
    fb->PopulateFriendsDetails();
    fb->PopulatePlayingFriendsDetails();
    fb->PopulateNonPlayingFriendsDetails();
    fb->PublishToFeed(platform::Dictionary::create());
    fb->PublishToFeedInBackground(nullptr);
    fb->SendRequest(nullptr);
    fb->SendRequestToSelectedFriends("hi", none);
    fb->SaveUserProfilePicture("/nowhere/p.png");
    fb->SaveFriendsProfilePicture();
    fb->GetUserPageLikes();
    RemoveImageJni("/nowhere/p.png");
    // Without a token the start-up step completes at once.
    int before = vqr::PreLoadingScreen::getInstance()->getCompletedSteps();
    fb->DoSingleSignOn();
    EXPECT_EQ(vqr::PreLoadingScreen::getInstance()->getCompletedSteps(), before + 1);
}
