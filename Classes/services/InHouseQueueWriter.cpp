#include "services/InHouseQueueWriter.h"

#include "platform/Log.h"

#include <json/writer.h>

namespace dunmere {

InHouseQueueWriter::InHouseQueueWriter(Save save) : save_(std::move(save)) {}

InHouseQueueWriter::~InHouseQueueWriter() {
    {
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
        if (text.size() > 1) text += ',';
        text += Json::valueToQuotedString(item.c_str());
    }
    return text + "]";
}

void InHouseQueueWriter::write(std::vector<std::string> items) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        pending_ = std::make_unique<std::vector<std::string>>(std::move(items));
        ++handedOver_;
        if (!worker_.joinable()) worker_ = std::thread(&InHouseQueueWriter::run, this);
    }
    changed_.notify_all();
}

bool InHouseQueueWriter::flush() {
    std::unique_lock<std::mutex> lock(mutex_);
    const unsigned long target = handedOver_;
    changed_.wait(lock, [&] { return written_ >= target; });
    return lastSaved_;
}

void InHouseQueueWriter::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return pending_ || stopping_; });
        if (!pending_) return;
        std::unique_ptr<std::vector<std::string>> items = std::move(pending_);
        const unsigned long covers = handedOver_;  // a replaced snapshot is settled by this one
        lock.unlock();
        bool saved = save_(fileText(*items));
        if (!saved) platform::log("DNMInHouseAnalytics: the queue file was not saved; the next save writes it whole");
        lock.lock();
        written_ = covers;
        lastSaved_ = saved;
        changed_.notify_all();
    }
}

} // namespace dunmere
