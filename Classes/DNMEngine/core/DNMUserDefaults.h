#pragma once

#include "DNMEngine/jsonrpc/Mutex.h"

#include "platform/Dictionary.h"
#include "platform/String.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace dunmere {

// The persisted key-value store: one dictionary of typed values, loaded once
// from "standardUserDefaults.json" in the documents folder and written back
// whole on every 20th counted change and on each synchronize. A write
// replaces the file atomically and then refreshes the last good copy
// ("standardUserDefaults.json.bak"), which is loaded (and the event logged)
// when the file itself cannot be read; a file that cannot be read is first
// moved aside under a dated name (".unreadable-YYYYMMDD-HHMMSS"), and a text
// that would not read back replaces neither file. Every operation takes the
// store's lock.
//
// The files are replaced on a writer thread of the store's own, so that no
// caller waits on the disk: a write only makes the text and hands it over.
// Writes reach the disk in the order they were asked for; a text still
// waiting is replaced by a newer one, which holds all its changes, so no
// later write is overtaken by an earlier one. A kill at any moment leaves
// the last completed write whole.
//
// A change is done only once a write holding it has completed: whatever
// reports it outside waits through whenWritten(). A write that fails leaves
// every change in memory, written again at the next change or write, and
// posts kWriteFailedNotification once until a write succeeds again.
class DNMUserDefaults : public platform::Object {
public:
    // Posted (from the writing thread, delivered on the GL thread) at the first
    // failed write after a saved one.
    static constexpr const char* kWriteFailedNotification = "DNMUserDefaultsWriteFailed";
    static constexpr const char* kFileName = "standardUserDefaults.json";
    static constexpr const char* kLastGoodFileName = "standardUserDefaults.json.bak";
    static constexpr int kChangesPerWrite = 20;

    static DNMUserDefaults* standardUserDefaults();
    static void resetStandardUserDefaults();
    // flush() on the singleton when it has been made; true when there is none.
    static bool flushStandardUserDefaults();

    // Loads the file now. The process uses standardUserDefaults(); a fresh
    // instance reads the files again, once the writes the process's store
    // handed over so far have ended.
    DNMUserDefaults();
    // A store whose two files lie in the given folder instead (tests and tools).
    explicit DNMUserDefaults(const std::string& folder);
    ~DNMUserDefaults() override;

    void setBool(bool value, const std::string& key);
    void setInt(int value, const std::string& key);
    void setFloat(float value, const std::string& key);
    void setDouble(double value, const std::string& key);
    void setString(const std::string& value, const std::string& key);
    // Stores the object itself, retained: a dictionary, an array or a typed
    // string, holding only those. Anything else is refused (logged).
    void setObject(platform::Object* object, const std::string& key);

    bool getBool(const std::string& key);
    int getInt(const std::string& key);
    float getFloat(const std::string& key);
    double getDouble(const std::string& key);
    std::string getString(const std::string& key);
    // The stored object, not retained for the caller but autoreleased, so it
    // stays valid until the caller's autorelease pool drains even when
    // another thread replaces it meanwhile; null when absent.
    platform::Object* getObject(const std::string& key);

    // Whether anything is stored under the key, whatever its type.
    bool haveInt(const std::string& key);
    bool haveFloat(const std::string& key);
    bool haveDouble(const std::string& key);
    bool haveString(const std::string& key);

    // Stores every entry (each as setObject would) and hands a write of the
    // whole store to the writer, all under one lock: the file gains all of
    // them or none. False (nothing stored) when an entry cannot be written.
    bool setObjectsAndSynchronize(platform::Dictionary* values);
    // Hands a write of the whole store to the writer now; true when the text
    // was handed over.
    bool synchronize();
    void resetDefaults();
    // Waits until every write handed over so far has ended; true when the
    // last of them saved the file. For the process's end and for tests.
    bool flush();

    // Runs done once a write holding every change stored before this call has
    // completed: at once (on this thread) when nothing is unwritten, else on
    // the GL thread after that write (handed over now when none holds the
    // changes yet). A failed write keeps it waiting for the next one that
    // succeeds; it never runs for a change that is not on disk.
    // A non-empty key names the errand: a second one with the same key while
    // the first waits replaces it (one sync, one consume per order).
    void whenWritten(std::function<void()> done, const std::string& key = std::string());
    // Whether every change stored so far is on disk.
    bool isWritten();

private:
    void load();
    platform::Dictionary* readStore(const std::string& fileName, bool* exists);
    void moveAside(const std::string& fileName);
    std::string pathOf(const std::string& fileName) const;
    std::string saveName(const std::string& fileName) const;
    void store(platform::Object* value, const std::string& key);
    void checkAndSynchronize();
    bool synchronizeLocked();
    void writeLoop();
    bool writeText(const std::string& text);
    platform::String* textFor(const std::string& key);
    bool has(const std::string& key);
    void changed() { ++changes_; }
    void wrote(bool saved, std::uint64_t held);
    void runWritten(platform::Object* = nullptr);

    struct Errand {
        std::uint64_t ticket;
        std::string key;
        std::function<void()> done;
    };

    const std::string folder_;  // empty: the documents folder
    System::Mutex mutex_;
    int countdown_ = kChangesPerWrite;
    platform::Dictionary* store_ = nullptr;
    std::uint64_t changes_ = 0;  // changes stored since the load
    std::uint64_t written_ = 0;  // changes held by the last completed write
    bool failing_ = false;       // the last write failed
    std::uint64_t handed_ = 0;   // changes held by the last text handed to the writer
    std::size_t textBytes_ = 0;  // the length of the last text made, room for the next
    std::vector<Errand> errands_;

    // The writer; its lock is taken after the store's, never before it.
    std::mutex writerMutex_;
    std::condition_variable writerWake_;
    std::condition_variable writerIdle_;
    std::string next_;            // the text waiting for the writer
    std::string spare_;           // the last text written, its room kept for the next
    std::uint64_t nextHeld_ = 0;  // the changes it holds
    bool hasNext_ = false;
    bool writing_ = false;
    bool lastSaved_ = true;
    bool stopping_ = false;
    std::thread writer_;
};

} // namespace dunmere
