#pragma once

// The calls into the main Java activity, com/dunmeregames/velqora/Velqora.
// Each does nothing (or answers false) when its method cannot be found.

// Asks the activity to finish the application ("QuitGame", "()V").
void QuitGameJni();
// Whether the application was launched from a local notification ("getIsLaunchFromNotification", "()Z").
bool getIsLaunchFromNotificationJni();
// Sets that flag on the activity ("setIsLaunchFromNotification", "(Z)V").
void setIsLaunchFromNotificationJni(bool launched);
