/*
 * Callers leave changes in replacement_ and appended_ under the mutex; the worker takes them,
 * brings its own queue_ up to date and saves it with the lock released. Two counters, handedOver_
 * and written_, tell flush when its changes are settled.
 */
#include "services/InHouseQueueWriter.h"

#include "platform/Log.h"

#include <json/writer.h>

#include <iterator>

namespace dunmere {

InHouseQueueWriter::InHouseQueueWriter(Save save) : save_(std::move(save)) {}

InHouseQueueWriter::~InHouseQueueWriter() {
    {
        // Set under the lock, so the worker cannot miss it between testing its condition and
        // falling asleep.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (worker_.joinable()) worker_.join();
}

std::string InHouseQueueWriter::fileText(const std::vector<std::string>& items) {
    // Each element is quoted by JsonCpp once: the engine's writer would escape it again.
    std::string text = "[";
    for (const std::string& item : items) {
        // Only the first item finds the bare "[", so a and b give ["a","b"].
        if (text.size() > 1) text += ',';
        text += Json::valueToQuotedString(item.c_str());
    }
    return text + "]";
}

void InHouseQueueWriter::write(std::vector<std::string> items) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        replacement_ = std::make_unique<std::vector<std::string>>(std::move(items));
        // Items still waiting are dropped, so the new list must already contain them.
        appended_.clear();
        handedOver();
    }
    changed_.notify_all();
}

void InHouseQueueWriter::append(std::string item) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        appended_.push_back(std::move(item));
        handedOver();
    }
    changed_.notify_all();
}

void InHouseQueueWriter::handedOver() {
    ++handedOver_;
    // Runs with mutex_ held; the new thread waits in run until the caller releases it.
    if (!worker_.joinable()) worker_ = std::thread(&InHouseQueueWriter::run, this);
}

bool InHouseQueueWriter::flush() {
    std::unique_lock<std::mutex> lock(mutex_);
    const unsigned long target = handedOver_;
    // With five changes handed over it waits for written_ to reach 5; with none it returns true at
    // once.
    changed_.wait(lock, [&] { return written_ >= target; });
    return lastSaved_;
}

void InHouseQueueWriter::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return replacement_ || !appended_.empty() || stopping_; });
        // Stopping ends the loop only when nothing waits, so the last changes are still saved.
        if (!replacement_ && appended_.empty()) return;
        std::unique_ptr<std::vector<std::string>> replacement = std::move(replacement_);
        std::vector<std::string> appended;
        appended.swap(appended_);
        const unsigned long covers = handedOver_;  // every change so far is settled by this save
        lock.unlock();
        // Replacement first, then the additions: the order they were handed over.
        if (replacement) queue_ = std::move(*replacement);
        std::move(appended.begin(), appended.end(), std::back_inserter(queue_));
        bool saved = save_(fileText(queue_));
        if (!saved) platform::log("DNMInHouseAnalytics: the queue file was not saved; the next save writes it whole");
        lock.lock();
        // Counted even after a failed save; otherwise flush would wait forever.
        written_ = covers;
        lastSaved_ = saved;
        changed_.notify_all();
    }
}

} // namespace dunmere
