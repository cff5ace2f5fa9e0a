#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace dunmere {

// Writes the in-house analytics queue file off the GL thread. The GL thread
// hands over the whole queue's item texts, or one item added at its end; one
// worker keeps the queue as handed over, quotes it into the file's text (a
// JSON array of strings, each quoted by JsonCpp) and saves it. Changes that
// arrive while a save runs are saved together by the next one: the file only
// ever needs the latest queue, and what is written is always a whole queue,
// newer than the last. An added item costs the GL thread that item alone,
// however long the queue. Thread-safe. The worker starts with the first
// change; the destructor writes what waits, then stops it.
class InHouseQueueWriter {
public:
    // Saves the whole text; false when it was not saved.
    using Save = std::function<bool(const std::string& text)>;

    explicit InHouseQueueWriter(Save save);
    ~InHouseQueueWriter();
    InHouseQueueWriter(const InHouseQueueWriter&) = delete;
    InHouseQueueWriter& operator=(const InHouseQueueWriter&) = delete;

    // Queues a write of these items as the whole queue, replacing changes that
    // have not started.
    void write(std::vector<std::string> items);
    // Queues a write of the queue last handed over with this item at its end.
    void append(std::string item);
    // Returns once everything handed over so far is written; false when the last write failed.
    bool flush();

    // The file's text for these items: "[]" for none.
    static std::string fileText(const std::vector<std::string>& items);

private:
    void run();
    void handedOver();

    Save save_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::unique_ptr<std::vector<std::string>> replacement_;  // a whole queue, under mutex_
    std::vector<std::string> appended_;                      // items after it, under mutex_
    std::vector<std::string> queue_;                         // the worker's own
    unsigned long handedOver_ = 0;                       // snapshots given, under mutex_
    unsigned long written_ = 0;                          // of those, settled, under mutex_
    bool lastSaved_ = true;                              // under mutex_
    bool stopping_ = false;                              // under mutex_
    std::thread worker_;
};

} // namespace dunmere
