#pragma once

#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/core/DNMUserDefaults.h"

#include <chrono>
#include <thread>

namespace vqtest {

// The test thread plays the GL thread: one frame's delivery of the queued
// notifications. The user defaults' writes asked for before it have
// completed by then (as they have a frame later on a device), so what waits
// for them is delivered in this frame.
inline void pumpOnce() {
    dunmere::DNMUserDefaults::standardUserDefaults()->flush();
    dunmere::DNMNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
}

// Delivers frame after frame, one every `frame`, until `done()` holds; false
// when the deadline passes first. The default deadline is generous: it only
// bounds a broken run.
template <class Done>
bool pumpUntil(Done done, std::chrono::steady_clock::duration deadline = std::chrono::seconds(30),
               std::chrono::steady_clock::duration frame = std::chrono::microseconds(200)) {
    auto until = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        pumpOnce();
        if (done()) return true;
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(frame);
    }
}

// Waits until `done()` holds without delivering anything (the GL thread is
// busy elsewhere), looking every `poll` (zero: as often as it can, to catch a
// worker in the act); false when the deadline passes first.
template <class Done>
bool waitWithoutDelivery(Done done, std::chrono::steady_clock::duration deadline = std::chrono::seconds(30),
                         std::chrono::steady_clock::duration poll = std::chrono::microseconds(200)) {
    auto until = std::chrono::steady_clock::now() + deadline;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        if (poll.count() > 0) std::this_thread::sleep_for(poll);
        else std::this_thread::yield();
    }
    return true;
}

} // namespace vqtest
