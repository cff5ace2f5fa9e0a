#include "DNMEngine/core/DNMUserDefaults.h"

#include "DNMEngine/core/DNMJSONParser.h"
#include "DNMEngine/core/DNMString.h"
#include "DNMEngine/network/DNMFileSaverAdapter.h"

#include "platform/Log.h"

namespace dunmere {

DNMUserDefaults* DNMUserDefaults::standardUserDefaults() {
    static DNMUserDefaults* instance = new DNMUserDefaults();  // lives for the process
    return instance;
}

void DNMUserDefaults::resetStandardUserDefaults() {
    standardUserDefaults()->resetDefaults();
}

DNMUserDefaults::DNMUserDefaults() {
    load();
}

DNMUserDefaults::~DNMUserDefaults() {
    if (store_) store_->release();
}

// Reads one of the two files; null when it is missing, unreadable or not an
// object (exists tells which).
platform::Dictionary* DNMUserDefaults::readStore(const std::string& fileName, bool* exists) {
    std::string path = DNMFileSaverAdapter::GetFilePathInDocuments(fileName);
    *exists = !path.empty() && DNMFileSaverAdapter::FileExistAtPath(path);
    if (!*exists) return nullptr;
    return dynamic_cast<platform::Dictionary*>(DNMJSONParser::ParseData(DNMFileSaverAdapter::GetFileFileContent(path)));
}

void DNMUserDefaults::load() {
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
    }
    store_ = loaded ? loaded : new platform::Dictionary();
    if (loaded) store_->retain();
    countdown_ = kChangesPerWrite;
}

void DNMUserDefaults::store(platform::Object* value, const std::string& key) {
    System::ScopedLock lock(mutex_);
    store_->setObject(value, key);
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
    if (!object || DNMJSONParser::GetJsonString(object).empty()) {
        platform::log("error NotSuported types added.");
        platform::log("[DNMUserDefaults] refused the value for \"%s\"", key.c_str());
        return;
    }
    // Counted before it is stored: when this change triggers the write, the
    // object reaches the file at the next one.
    checkAndSynchronize();
    store_->setObject(object, key);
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

bool DNMUserDefaults::synchronizeLocked() {
    std::string text = DNMJSONParser::GetJsonString(store_);
    if (text.empty()) {
        platform::log("error NotSuported types added.");
        return false;
    }
    // The file first: the last good copy is only refreshed from a saved write.
    if (!DNMFileSaverAdapter::SaveFileContentToDocuments(kFileName, text)) {
        platform::log("[DNMUserDefaults] %s was not saved", kFileName);
        return false;
    }
    if (!DNMFileSaverAdapter::SaveFileContentToDocuments(kLastGoodFileName, text))
        platform::log("[DNMUserDefaults] %s was not saved", kLastGoodFileName);
    return true;
}

void DNMUserDefaults::resetDefaults() {
    System::ScopedLock lock(mutex_);
    store_->removeAllObjects();
    synchronizeLocked();
}

} // namespace dunmere
