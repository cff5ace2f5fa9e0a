#pragma once

#include "platform/Array.h"
#include "platform/Dictionary.h"

#include <string>
#include <vector>

// The JNI bridge to the Java class com/dunmeregames/velqora/DNMFacebookManager:
// one function per static method, which finds the method at every call and,
// when it cannot (no VM, class or method) or the call throws (the exception
// is cleared and logged), gives "" for a string, false for a boolean, 0 for a
// number, an empty list for an array, and skips a void call. Arrays go to
// Java as string arrays in order (an item that is not a string as ""); a
// dictionary as its keys and its values, in key order. Every local reference
// made for a call is gone when it returns. Any thread attached or attachable
// to the VM; the adapter calls them on the GL thread.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wreturn-type-c-linkage"
#endif
extern "C" {
bool IsLoggedInJni();
bool IsCashedTokenLoadedJni();
bool OpenSessionWithAllowLoginUIJni(bool allowLoginUI);
void CloseSessionJni();
void SetPermissionsJni(platform::Array* permissions);
void PopulateUserDetailsJni();
std::string GetUserIDJni();
std::string GetUserNameJni();
std::string GetEmailJni();
std::string GetFirstNameJni();
std::string GetLastNameJni();
std::string GetGenderJni();
void PopulateFriendsDetailsJni();
void PopulatePlayingFriendsDetailsJni();
std::vector<std::string> GetFriendsDataJni();
int GetFriendsCountJni();
void PopulateNonPlayingFriendsDetailsJni();
std::string GetNonPlayingFriendsNameJni(int index);
std::string GetNonPlayingFriendsIDJni(int index);
int GetNonPlayingFriendsCountJni();
void PublishToFeedInBackgroundJni(platform::Dictionary* feed);
void PublishToFeedJni(platform::Dictionary* feed);
void SendRequestJni(const char* message);
void SendRequestToSelectedFriendsJni(const char* message, platform::Array* friendIds);
void SaveUserProfilePictureJni(const std::string& path);
void SaveFriendsProfilePictureJni();
void GetUserPageLikesJni();
bool GetUserPageLikeStatusJni(const std::string& pageId);
void RemoveImageJni(const std::string& path);
// Makes no Java call.
void SaveNonPlayingFriendsDataJni();
}
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
