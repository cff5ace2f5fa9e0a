#pragma once

#include "DNMEngine/core/DNMNotificationCenter.h"

#include <chrono>
#include <thread>

namespace vqtest {

// The test thread plays the GL thread: one frame's delivery of the queued
// notifications.
inline void pumpOnce() {
    dunmere::DNMNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
}

// Delivers frame after frame until `done()` holds; false when the deadline
// passes first. The deadline is generous: it only bounds a broken run.
template <class Done>
bool pumpUntil(Done done, std::chrono::milliseconds deadline = std::chrono::seconds(30)) {
    auto until = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        pumpOnce();
        if (done()) return true;
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

// Waits until `done()` holds without delivering anything (the GL thread is
// busy elsewhere); false when the deadline passes first.
template <class Done>
bool waitWithoutDelivery(Done done, std::chrono::milliseconds deadline = std::chrono::seconds(30)) {
    auto until = std::chrono::steady_clock::now() + deadline;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

} // namespace vqtest
