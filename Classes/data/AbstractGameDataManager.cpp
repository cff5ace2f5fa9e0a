/*
 * Holds the game and promotion documents and looks up their sheets by name. The constructor parses
 * the packaged file into the first game document, and the read-complete handlers later swap in
 * whatever they are given. Every swap goes through one retain-and-release helper, and both sheet
 * getters share one lookup.
 */
#include "data/AbstractGameDataManager.h"

#include "DNMEngine/core/DNMJSONParser.h"
#include "DNMEngine/network/DNMFileSaverAdapter.h"
#include "platform/Array.h"
#include "platform/Log.h"

namespace ostrelune {

namespace {

// A null value clears the field. The new object is retained before the old one is released, in
// case the old one holds the last reference to it.
template <class T>
void keep(T*& field, T* value) {
    if (value == field) return;
    if (value) value->retain();
    if (field) field->release();
    field = value;
}

// The array returned is still owned by the document, so a caller that needs it beyond the next
// swap must retain it. An absent document or sheet gives null silently; a wrong shape is logged
// first.
platform::Array* sheetOf(platform::Dictionary* document, const std::string& name) {
    if (!document) return nullptr;
    auto* content = dynamic_cast<platform::Dictionary*>(document->objectForKey("content"));
    if (!content) {
        platform::logTag("GameData", "the document has no \"content\" object; no sheet \"%s\"", name.c_str());
        return nullptr;
    }
    platform::Object* sheet = content->objectForKey(name);
    if (!sheet) return nullptr;
    auto* rows = dynamic_cast<platform::Array*>(sheet);
    if (!rows) platform::logTag("GameData", "sheet \"%s\" is not an array; read as empty", name.c_str());
    return rows;
}

} // namespace

AbstractGameDataManager::AbstractGameDataManager() : versions(new platform::Dictionary()) {
    std::string file = dunmere::DNMFileSaverAdapter::GetFilePathInBundle("GameData", "json");
    platform::Object* parsed = dunmere::DNMJSONParser::ParseData(dunmere::DNMFileSaverAdapter::GetFileFileContent(file));
    // The cast turns both a null parse and a non-object into null, so the field then stays null
    // and sheet lookups return null.
    auto* document = dynamic_cast<platform::Dictionary*>(parsed);
    if (!document) platform::logTag("GameData", "the packaged %s is missing or not a JSON object", file.c_str());
    setGameData(document);
}

AbstractGameDataManager::~AbstractGameDataManager() {
    platform::safeRelease(versions);
    platform::safeRelease(gameData);
    platform::safeRelease(promoData);
    platform::safeRelease(path);
}

void AbstractGameDataManager::setGameData(platform::Dictionary* data) { keep(gameData, data); }

void AbstractGameDataManager::setPromoData(platform::Dictionary* data) { keep(promoData, data); }

void AbstractGameDataManager::setPath(platform::String* value) { keep(path, value); }

void AbstractGameDataManager::gameDataReadComplete(platform::Object* object) {
    auto* document = dynamic_cast<platform::Dictionary*>(object);
    if (object && !document) platform::logTag("GameData", "game data that is not an object; cleared");
    // Held across the swap: the new document may be the one being released.
    if (document) document->retain();
    // If the held document comes in with a count of 1, the counts run 2 after the retain, 1 after
    // this clear, 2 after the set and 1 after the final release.
    setGameData(nullptr);
    setGameData(document);
    if (document) document->release();
}

// Anything but a dictionary clears the promotion data, without a log line.
void AbstractGameDataManager::PromoDataReadComplete(platform::Object* object) {
    setPromoData(dynamic_cast<platform::Dictionary*>(object));
}

platform::Array* AbstractGameDataManager::getSheetData(const std::string& name) { return sheetOf(gameData, name); }

platform::Array* AbstractGameDataManager::getPromoSheetData(const std::string& name) { return sheetOf(promoData, name); }

platform::Object* AbstractGameDataManager::GetGameVersion() { return versions->objectForKey("version"); }

void AbstractGameDataManager::gameVersionReadComplete(platform::Object*) {}

} // namespace ostrelune
