#pragma once

#include "DNMEngine/jsonrpc/Mutex.h"

#include "platform/Dictionary.h"
#include "platform/String.h"

#include <cstdint>
#include <functional>
#include <string>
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

    // Loads the file now. The process uses standardUserDefaults(); a fresh
    // instance reads the files again.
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

    // Stores every entry (each as setObject would) and writes the file, all
    // under one lock: the file gains all of them or none. True when saved.
    bool setObjectsAndSynchronize(platform::Dictionary* values);
    // Writes the file now; true when it was saved.
    bool synchronize();
    void resetDefaults();

    // Runs done once a write holding every change stored before this call has
    // completed: at once (on this thread) when nothing is unwritten or the
    // write it makes of what is unwritten saves; after a failed write, on the
    // GL thread after the next write that succeeds. It never runs for a change
    // that is not on disk.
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
    std::vector<Errand> errands_;
};

} // namespace dunmere
