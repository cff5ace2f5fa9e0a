/*
 * Turns a packaged JSON file into the one shared speech table, replacing the old table only once
 * parsing has given an object. The constructor's empty dictionary means GetSpeechData has
 * something to return before the first load.
 */
#include "DNMEngine/display/DNMSpeechManager.h"

#include "DNMEngine/core/DNMJSONParser.h"
#include "DNMEngine/network/DNMFileSaverAdapter.h"
#include "platform/Dictionary.h"
#include "platform/Log.h"
#include "platform/String.h"

#include <cstdio>

namespace dunmere {

DNMSpeechManager* DNMSpeechManager::GetInstance() {
    static DNMSpeechManager* instance = new DNMSpeechManager;
    return instance;
}

DNMSpeechManager::DNMSpeechManager() : speechData_(new platform::Dictionary) {}

bool DNMSpeechManager::LoadSpeechDataFromJSON(platform::String* name) {
    const char* base = name ? name->getCString() : "";
    platform::log("[DNM]Load speech data, filename = %s", base);
    const std::string text =
        DNMFileSaverAdapter::GetFileFileContent(DNMFileSaverAdapter::GetFilePathInBundle(base, "json"));
    // Text that is not JSON would leave no table at all for a later lookup.
    platform::Object* table = text.empty() ? nullptr : DNMJSONParser::ParseData(text);
    // Missing text and failed parsing both end here, before speechData_ is touched, so the former
    // table stays in use.
    if (!table) {
        platform::log("Speech data JSON : %s Not loaded.....", base);
        return false;
    }
    platform::assignRetained(speechData_, table);
    std::printf("%p", static_cast<void*>(speechData_));
    return true;
}

} // namespace dunmere
