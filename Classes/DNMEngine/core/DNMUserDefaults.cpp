#include "DNMEngine/core/DNMUserDefaults.h"

#include "DNMEngine/core/DNMJSONParser.h"
#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/core/DNMString.h"
#include "DNMEngine/network/DNMFileSaverAdapter.h"

#include "platform/Jni.h"
#include "platform/Log.h"

#include <rapidjson/reader.h>
#include <rapidjson/stream.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <sys/stat.h>
#include <vector>

namespace dunmere {

namespace {

constexpr const char* kWrittenNotification = "DNMUserDefaultsWritten";

DNMNotificationCenter* center() { return DNMNotificationCenter::sharedNotificationCenter(); }

// Follows the text's structure without building anything: the root must be
// an object, and nothing may nest past what the loader reads.
struct StoreShape : rapidjson::BaseReaderHandler<rapidjson::UTF8<>, StoreShape> {
    static constexpr int kMaxDepth = 900;  // JsonCpp's reader stops at 1000
    int depth = 0;
    bool seen = false;
    bool objectRoot = false;
    bool Default() {
        seen = true;
        return depth > 0;
    }
    bool StartObject() {
        if (!seen) objectRoot = true;
        seen = true;
        return ++depth <= kMaxDepth;
    }
    bool EndObject(rapidjson::SizeType) { return --depth >= 0; }
    bool StartArray() {
        seen = true;
        return depth > 0 && ++depth <= kMaxDepth;
    }
    bool EndArray(rapidjson::SizeType) { return --depth >= 0; }
};

// Whether the text loads again as a store: one pass, nothing built. Numbers
// are only checked for their form, as the loader keeps any it can read. The
// pass runs in place on a copy, so that no string or number is copied aside
// on the way, as a pass over the text itself would.
bool readsBackAsStore(const std::string& text) {
    StoreShape shape;
    rapidjson::Reader reader;
    std::vector<char> copy(text.c_str(), text.c_str() + text.size() + 1);
    rapidjson::InsituStringStream in(copy.data());  // the loader stops at a zero byte too
    constexpr unsigned kFlags = rapidjson::kParseInsituFlag | rapidjson::kParseNumbersAsStringsFlag;
    const bool parsed = !reader.Parse<kFlags>(in, shape).IsError();
    return parsed && shape.objectRoot && shape.depth == 0;
}

// False when the path resolves (through links to files or folders) to a
// place outside the folder it is named in. What does not resolve, a dangling
// link, is left to the read, which fails.
bool staysInItsFolder(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return true;
    char* folder = ::realpath(slash == 0 ? "/" : path.substr(0, slash).c_str(), nullptr);
    char* target = ::realpath(path.c_str(), nullptr);
    bool inside = true;
    if (folder && target) {
        const std::string root = folder, real = target;
        inside = root == "/" || (real.size() > root.size() && real.compare(0, root.size(), root) == 0 &&
                                 real[root.size()] == '/');
    }
    std::free(folder);
    std::free(target);
    return inside;
}

} // namespace

namespace {
std::atomic<DNMUserDefaults*> made{nullptr};  // the singleton, once made
}

DNMUserDefaults* DNMUserDefaults::standardUserDefaults() {
    static DNMUserDefaults* instance = [] {
        auto* d = new DNMUserDefaults();  // lives for the process
        made = d;
        return d;
    }();
    return instance;
}

bool DNMUserDefaults::flushStandardUserDefaults() {
    DNMUserDefaults* d = made;
    return !d || d->flush();
}

void DNMUserDefaults::resetStandardUserDefaults() {
    standardUserDefaults()->resetDefaults();
}

DNMUserDefaults::DNMUserDefaults() {
    load();
    center()->addObserver(this, VQ_SEL_OBJECT(DNMUserDefaults::runWritten), kWrittenNotification, nullptr);
}

DNMUserDefaults::DNMUserDefaults(const std::string& folder) : folder_(folder) {
    load();
    center()->addObserver(this, VQ_SEL_OBJECT(DNMUserDefaults::runWritten), kWrittenNotification, nullptr);
}

std::string DNMUserDefaults::pathOf(const std::string& fileName) const {
    return folder_.empty() ? DNMFileSaverAdapter::GetFilePathInDocuments(fileName) : folder_ + "/" + fileName;
}

std::string DNMUserDefaults::saveName(const std::string& fileName) const {
    return folder_.empty() ? fileName : folder_ + "/" + fileName;
}

DNMUserDefaults::~DNMUserDefaults() {
    {
        std::lock_guard<std::mutex> queue(writerMutex_);
        stopping_ = true;  // what is handed over is still written
        writerWake_.notify_one();
    }
    if (writer_.joinable()) writer_.join();
    center()->removeObserver(this);
    if (store_) store_->release();
}

// Reads one of the two files; null when it is missing, unreadable or not an
// object (exists tells whether anything is there, a dangling link included).
platform::Dictionary* DNMUserDefaults::readStore(const std::string& fileName, bool* exists) {
    std::string path = pathOf(fileName);
    struct stat st;
    *exists = !path.empty() && ::lstat(path.c_str(), &st) == 0;
    if (!*exists) return nullptr;
    // A link that leads out would make another file the store, and later be written over.
    if (!staysInItsFolder(path)) {
        platform::log("[DNMUserDefaults] %s is a link that leads out of its folder; not read", fileName.c_str());
        return nullptr;
    }
    return dynamic_cast<platform::Dictionary*>(DNMJSONParser::ParseData(DNMFileSaverAdapter::GetFileFileContent(path)));
}

// Renames a file that did not load to a dated name beside it, so that no
// later write replaces what it holds.
void DNMUserDefaults::moveAside(const std::string& fileName) {
    std::string path = pathOf(fileName);
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    std::string base = path + ".unreadable-" + stamp;
    std::string target = base;
    struct stat st;
    for (int n = 2; ::lstat(target.c_str(), &st) == 0; ++n) target = base + "-" + std::to_string(n);
    if (::rename(path.c_str(), target.c_str()) == 0) {
        platform::log("[DNMUserDefaults] %s cannot be read; moved aside to %s", fileName.c_str(), target.c_str());
    } else {
        platform::log("[DNMUserDefaults] %s cannot be read and cannot be moved aside: %s", fileName.c_str(),
                      std::strerror(errno));
    }
}

void DNMUserDefaults::load() {
    // Another instance reads what the process's own store handed over so far.
    flushStandardUserDefaults();
    platform::ScopedAutoreleasePool pool;
    bool exists = false;
    platform::Dictionary* loaded = readStore(kFileName, &exists);
    if (!loaded) {
        bool lastGoodExists = false;
        loaded = readStore(kLastGoodFileName, &lastGoodExists);
        if (exists || lastGoodExists) {
            platform::log("[DNMUserDefaults] %s %s; %s", kFileName, exists ? "cannot be read" : "is missing",
                          loaded ? "loaded the last good copy" : "no good copy either, starting empty");
        }
        if (exists) moveAside(kFileName);
        if (lastGoodExists && !loaded) moveAside(kLastGoodFileName);
    }
    store_ = loaded ? loaded : new platform::Dictionary();
    if (loaded) store_->retain();
    countdown_ = kChangesPerWrite;
}

void DNMUserDefaults::store(platform::Object* value, const std::string& key) {
    System::ScopedLock lock(mutex_);
    store_->setObject(value, key);
    changed();
    checkAndSynchronize();
}

void DNMUserDefaults::checkAndSynchronize() {
    if (--countdown_ > 0) return;
    countdown_ = kChangesPerWrite;
    synchronizeLocked();
}

void DNMUserDefaults::setBool(bool value, const std::string& key) {
    store(DNMString::createWithBool(value), key);
}

void DNMUserDefaults::setInt(int value, const std::string& key) {
    store(DNMString::createWithInt(value), key);
}

void DNMUserDefaults::setFloat(float value, const std::string& key) {
    store(DNMString::createWithFloat(value), key);
}

void DNMUserDefaults::setDouble(double value, const std::string& key) {
    store(DNMString::createWithDouble(value), key);
}

void DNMUserDefaults::setString(const std::string& value, const std::string& key) {
    store(DNMString::createWithString(value), key);
}

void DNMUserDefaults::setObject(platform::Object* object, const std::string& key) {
    System::ScopedLock lock(mutex_);
    // Refused here, it cannot stop every later write.
    if (!object || !DNMJSONParser::IsWritable(object)) {
        platform::log("error NotSuported types added.");
        platform::log("[DNMUserDefaults] refused the value for \"%s\"", key.c_str());
        return;
    }
    // Counted before it is stored: when this change triggers the write, the
    // object reaches the file at the next one.
    checkAndSynchronize();
    store_->setObject(object, key);
    changed();
    if (failing_) countdown_ = 1;
}

bool DNMUserDefaults::setObjectsAndSynchronize(platform::Dictionary* values) {
    System::ScopedLock lock(mutex_);
    if (!values) return false;
    for (const auto& entry : *values) {
        if (!entry.second || !DNMJSONParser::IsWritable(entry.second)) {
            platform::log("[DNMUserDefaults] refused the value for \"%s\"; nothing of the batch stored",
                          entry.first.c_str());
            return false;
        }
    }
    for (const auto& entry : *values) store_->setObject(entry.second, entry.first);
    changed();
    countdown_ = kChangesPerWrite;
    return synchronizeLocked();
}

platform::String* DNMUserDefaults::textFor(const std::string& key) {
    return dynamic_cast<platform::String*>(store_->objectForKey(key));
}

bool DNMUserDefaults::getBool(const std::string& key) {
    System::ScopedLock lock(mutex_);
    platform::String* s = textFor(key);
    return s && s->boolValue();
}

int DNMUserDefaults::getInt(const std::string& key) {
    System::ScopedLock lock(mutex_);
    platform::String* s = textFor(key);
    return s ? s->intValue() : 0;
}

float DNMUserDefaults::getFloat(const std::string& key) {
    System::ScopedLock lock(mutex_);
    platform::String* s = textFor(key);
    return s ? s->floatValue() : 0.0f;
}

double DNMUserDefaults::getDouble(const std::string& key) {
    System::ScopedLock lock(mutex_);
    platform::String* s = textFor(key);
    return s ? s->doubleValue() : 0.0;
}

std::string DNMUserDefaults::getString(const std::string& key) {
    System::ScopedLock lock(mutex_);
    platform::String* s = textFor(key);
    return s ? s->getString() : std::string();
}

platform::Object* DNMUserDefaults::getObject(const std::string& key) {
    platform::Object* object;
    {
        System::ScopedLock lock(mutex_);
        object = store_->objectForKey(key);
        platform::safeRetain(object);
    }
    // Autoreleased: a set of the key on another thread cannot free it under the caller.
    return object ? object->autorelease() : nullptr;
}

bool DNMUserDefaults::has(const std::string& key) {
    System::ScopedLock lock(mutex_);
    return store_->objectForKey(key) != nullptr;
}

bool DNMUserDefaults::haveInt(const std::string& key) {
    return has(key);
}

bool DNMUserDefaults::haveFloat(const std::string& key) {
    return has(key);
}

bool DNMUserDefaults::haveDouble(const std::string& key) {
    return has(key);
}

bool DNMUserDefaults::haveString(const std::string& key) {
    return has(key);
}

bool DNMUserDefaults::synchronize() {
    System::ScopedLock lock(mutex_);
    return synchronizeLocked();
}

// Makes the whole store's text and hands it to the writer; the disk is never
// waited on here.
bool DNMUserDefaults::synchronizeLocked() {
    std::string text;
    {
        std::lock_guard<std::mutex> queue(writerMutex_);
        text.swap(spare_);  // the room of a written text: no large allocation per save
    }
    const std::size_t room = textBytes_ + textBytes_ / 8;              // made in one piece, not grown by copies
    if (text.capacity() > 2 * room + 64 * 1024) text = std::string();  // room the store no longer needs
    text.clear();
    text.reserve(room);
    text = DNMJSONParser::CheckAndCreateJsonText(store_, std::move(text));
    textBytes_ = text.size();
    if (text.empty()) {
        platform::log("error NotSuported types added.");
        return false;
    }
    handed_ = changes_;
    std::lock_guard<std::mutex> queue(writerMutex_);
    // Only the newest text waits: it holds every change of the one it replaces.
    next_ = std::move(text);
    nextHeld_ = changes_;
    hasNext_ = true;
    if (!writer_.joinable()) writer_ = std::thread([this] { writeLoop(); });
    writerWake_.notify_one();
    return true;
}

void DNMUserDefaults::writeLoop() {
    std::unique_lock<std::mutex> queue(writerMutex_);
    for (;;) {
        writerWake_.wait(queue, [this] { return hasNext_ || stopping_; });
        if (!hasNext_) break;
        std::string text = std::move(next_);
        const std::uint64_t held = nextHeld_;
        hasNext_ = false;
        writing_ = true;
        queue.unlock();
        const bool saved = writeText(text);
        {
            System::ScopedLock lock(mutex_);
            wrote(saved, held);
        }
        queue.lock();
        spare_ = std::move(text);
        writing_ = false;
        lastSaved_ = saved;
        writerIdle_.notify_all();
    }
    platform::Jni::detachCurrentThread();
}

// On the writer: the durable replace of the file, then of the last good copy.
bool DNMUserDefaults::writeText(const std::string& text) {
    // A text that would not load again must replace neither file.
    if (!readsBackAsStore(text)) {
        platform::log("[DNMUserDefaults] the store's text does not read back; %s and %s kept as they were", kFileName,
                      kLastGoodFileName);
        return false;
    }
    // The file first: the last good copy is only refreshed from a saved write.
    if (!DNMFileSaverAdapter::SaveFileContentToDocuments(saveName(kFileName), text)) {
        platform::log("[DNMUserDefaults] %s was not saved", kFileName);
        return false;
    }
    if (!DNMFileSaverAdapter::SaveFileContentToDocuments(saveName(kLastGoodFileName), text))
        platform::log("[DNMUserDefaults] %s was not saved", kLastGoodFileName);
    return true;
}

bool DNMUserDefaults::flush() {
    std::unique_lock<std::mutex> queue(writerMutex_);
    writerIdle_.wait(queue, [this] { return !hasNext_ && !writing_; });
    return lastSaved_;
}

// Under the lock, after a write that held the first `held` changes.
void DNMUserDefaults::wrote(bool saved, std::uint64_t held) {
    if (!saved) {
        countdown_ = 1;  // the next change writes again
        if (!failing_) center()->postNotification(kWriteFailedNotification);
        failing_ = true;
        return;
    }
    failing_ = false;
    if (held > written_) written_ = held;
    for (const Errand& e : errands_) {
        if (e.ticket <= written_) {
            center()->postNotification(kWrittenNotification);
            break;
        }
    }
}

void DNMUserDefaults::whenWritten(std::function<void()> done, const std::string& key) {
    if (!done) return;
    {
        System::ScopedLock lock(mutex_);
        if (written_ < changes_) {
            if (handed_ < changes_ || failing_) synchronizeLocked();  // no write holds them yet, or it failed
            for (Errand& e : errands_) {
                if (!key.empty() && e.key == key) {
                    e.ticket = changes_;
                    e.done = std::move(done);
                    return;
                }
            }
            errands_.push_back({changes_, key, std::move(done)});
            return;
        }
    }
    done();
}

bool DNMUserDefaults::isWritten() {
    System::ScopedLock lock(mutex_);
    return written_ >= changes_;
}

// On the GL thread: the errands whose changes are on disk, in the order they came.
void DNMUserDefaults::runWritten(platform::Object*) {
    std::vector<Errand> due;
    {
        System::ScopedLock lock(mutex_);
        std::vector<Errand> waiting;
        for (Errand& e : errands_) (e.ticket <= written_ ? due : waiting).push_back(std::move(e));
        errands_.swap(waiting);
    }
    for (Errand& e : due) e.done();
}

void DNMUserDefaults::resetDefaults() {
    System::ScopedLock lock(mutex_);
    store_->removeAllObjects();
    changed();
    synchronizeLocked();
}

} // namespace dunmere

// The host runner calls this before its process ends, so that what was
// handed to the writer reaches the disk.
extern "C" void vq_flush_user_defaults() {
    dunmere::DNMUserDefaults::flushStandardUserDefaults();
}
