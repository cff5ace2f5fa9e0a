/*
 * Keeps a JSON list of asset versions in the documents folder and uses it to decide which assets
 * to download. Construction first installs the packaged list, or replaces an older copy with it. A
 * server reply is then compared with the list entry by entry, and the newer assets go to a loader
 * in one batch. Once a file is downloaded, it is moved into place under its name and the cached
 * animation of that name is dropped.
 */
#include "DNMEngine/display/GameAssetVersionController.h"

#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/display/AssetLoader.h"
#include "DNMEngine/display/AssetWrapper.h"
#include "DNMEngine/display/DNMSpriteFrameCache.h"
#include "DNMEngine/network/DNMFileSaverAdapter.h"
#include "platform/Array.h"
#include "platform/Log.h"
#include "platform/String.h"

#include <cstdio>
#include <iostream>
#include <mutex>

namespace dunmere {

namespace {

const char* const kCompleted = "kAssetDownloadCompleted";
// Stands in when no list is packaged: it names no assets, so no reply leads to a download, and any
// packaged list with a version above 0 replaces it later.
const char* const kEmptyList = "{\"Version\":0.0}";

bool parseObject(const std::string& text, Json::Value& root) {
    Json::Reader reader;
    try {
        // Valid JSON that is not an object is refused too, because the callers look up members by
        // name.
        return reader.parse(text, root, false) && root.isObject();
    } catch (const std::exception&) {  // nesting past the reader's limit
        return false;
    }
}

std::string textOf(const Json::Value& value) {
    return value.isString() ? value.asString() : std::string();
}

// A missing or non-numeric version counts as 0, so a record without one is never newer than a
// listed version of 0 or more.
double versionOf(const Json::Value& value) {
    return value.isNumeric() ? value.asDouble() : 0.0;
}

// A file name the server may give: one name in the documents folder, nothing
// that could climb out of it or cut a path short.
bool isPlainBaseName(const Json::Value& name) {
    if (!name.isString()) return false;
    const std::string s = name.asString();
    // The explicit length 3 keeps the zero byte in the set; without it the string would end after
    // the backslash.
    return !s.empty() && s != "." && s != ".." && s.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

} // namespace

const char* const GameAssetVersionController::kListFile = "ResourceVersionList.json";

GameAssetVersionController* GameAssetVersionController::sharedGameAssetVersionController() {
    static GameAssetVersionController* controller = new GameAssetVersionController();  // lives for the process
    return controller;
}

GameAssetVersionController::GameAssetVersionController() {
    PrepareAssetVersionList();
    DNMNotificationCenter::sharedNotificationCenter()->addObserver(
        this, VQ_SEL_OBJECT(GameAssetVersionController::DownloadCompletedResponse), kCompleted, nullptr);
}

GameAssetVersionController::~GameAssetVersionController() {
    DNMNotificationCenter::sharedNotificationCenter()->removeObserver(this, kCompleted);
}

std::string GameAssetVersionController::AssetKey(const std::string& textureName) {
    // Cuts at the last dot only: "hero.png" gives "hero", "a.b.png" gives "a.b", and a name
    // without a dot stays whole.
    return textureName.substr(0, textureName.rfind('.'));
}

bool GameAssetVersionController::ReadDocumentsList(Json::Value& list) {
    const std::string path = DNMFileSaverAdapter::GetFilePathInDocuments(kListFile);
    return parseObject(DNMFileSaverAdapter::GetFileFileContent(path), list);
}

bool GameAssetVersionController::UpdateDocumentsList(const std::function<void(Json::Value&)>& change) {
    static std::mutex* updating = new std::mutex();  // lives for the process, as loaders may
    // Held over the read, the change and the write, so that two loaders finishing together cannot
    // overwrite each other's entry. The change must not call this method again: the mutex is not
    // recursive.
    std::lock_guard<std::mutex> lock(*updating);
    Json::Value list;
    // False means that the change was not run; true does not tell whether the save succeeded.
    if (!ReadDocumentsList(list)) return false;
    change(list);
    DNMFileSaverAdapter::SaveFileContentToDocuments(kListFile, Json::FastWriter().write(list));
    return true;
}

void GameAssetVersionController::PrepareAssetVersionList() {
    const std::string documents = DNMFileSaverAdapter::GetFilePathInDocuments(kListFile);
    if (!DNMFileSaverAdapter::FileExistAtPath(documents)) {
        LoadAssetVersionListFromBundle();
        return;
    }
    Json::Value packaged, current;
    // The bare name reads the packaged list, the full path the copy in documents. If either cannot
    // be parsed, the copy stays as it is.
    if (!parseObject(DNMFileSaverAdapter::GetFileFileContent(kListFile), packaged) ||
        !parseObject(DNMFileSaverAdapter::GetFileFileContent(documents), current)) {
        platform::log("[Json] Invalied In GameAssetVersionController");
        return;
    }
    // A copy at 1.0 gives way to a packaged 1.2; at equal versions the copy stays, with the
    // updates recorded in it.
    if (versionOf(current["Version"]) < versionOf(packaged["Version"])) {
        // The list goes together with the downloaded assets, so neither outlasts the other when
        // the packaged list takes over.
        DNMFileSaverAdapter::RemoveFileInDocuments(documents);
        DNMFileSaverAdapter::RemoveFileInDocuments("Assets");
        LoadAssetVersionListFromBundle();
    }
}

void GameAssetVersionController::LoadAssetVersionListFromBundle() {
    std::string text = kEmptyList;
    if (DNMFileSaverAdapter::FileExistAtPath(kListFile)) text = DNMFileSaverAdapter::GetFileFileContent(kListFile);
    DNMFileSaverAdapter::SaveFileContentToDocuments(kListFile, text);
}

void GameAssetVersionController::CheckVersion(platform::String* reply) {
    Json::Value list;
    if (!ReadDocumentsList(list)) {
        platform::log("ERROR IN JSON");
        std::cout << Json::FastWriter().write(list) << std::flush;
        return;
    }
    Json::Value root;
    if (!reply || !parseObject(reply->getCString(), root) || !root["result"].isArray()) return;
    auto* assets = platform::Array::create();
    for (const Json::Value& record : root["result"]) {
        if (!record.isObject()) continue;
        // On a constant value a missing member reads as null and is not added, so an absent name
        // is refused by the check below.
        const Json::Value& textureName = record["textureName"];
        const Json::Value& jsonName = record["jsonName"];
        if (!isPlainBaseName(textureName) || !isPlainBaseName(jsonName)) {
            platform::log("[Asset] refused: the names \"%s\" and \"%s\" are not plain file names",
                          textureName.isString() ? textureName.asCString() : "",
                          jsonName.isString() ? jsonName.asCString() : "");
            continue;
        }
        const std::string key = AssetKey(textureName.asString());
        // Membership is tested first because indexing this non-constant list would add the missing
        // key.
        if (!list.isMember(key) || !list[key].isObject()) continue;  // only listed assets are updated
        const double listed = versionOf(list[key]["textureVersion"]);
        const double newest = versionOf(record["textureVersion"]);
        std::cout << key << " " << listed << " " << newest << std::endl;
        // The texture version alone decides; the JSON version is passed on but not compared.
        // Listed 1.0 against 1.1 downloads both files, and equal versions download nothing.
        if (listed < newest) {
            platform::log("File Update");
            auto* asset = new AssetWrapper(textureName.asString(), textOf(record["texturePath"]), newest,
                                           jsonName.asString(), textOf(record["jsonPath"]),
                                           versionOf(record["jsonVersion"]));
            assets->addObject(asset);
            // The array holds its own reference, so the one from construction is given up.
            asset->release();
        } else {
            platform::log("File already Updated");
        }
    }
    // No loader is made for an empty batch.
    if (assets->count() > 0) new AssetLoader(assets);  // deletes itself when its run is over
}

void GameAssetVersionController::DownloadCompletedResponse(platform::Object* data) {
    auto* text = dynamic_cast<platform::String*>(data);
    if (text && text->getCString() == std::string("kAllAssetDownloaded")) {
        // Every asset of the run is in: nothing to do yet.
    }
}

void GameAssetVersionController::CheckAndSetNewAssetAvailable(platform::String* name) {
    LoadAssetFromDownloadToAssets(name);
}

void GameAssetVersionController::LoadAssetFromDownloadToAssets(platform::String* name) {
    if (!name) return;
    const std::string file = name->getCString();
    // If the texture cannot be moved, the cached animation and the JSON file are left alone.
    if (!DNMFileSaverAdapter::SaveFileToDocumentsFromDownloads(file)) return;
    const std::string key = AssetKey(file);
    // Dropped only once the new texture is in place, under the name without its extension.
    DNMSpriteFrameCache::GetInstance()->RemoveSpriteAnimationByName(platform::String::create(key));
    // The JSON file is found through the texture's name: "hero.png" brings "hero.json" with it.
    DNMFileSaverAdapter::SaveFileToDocumentsFromDownloads(key + ".json");
}

} // namespace dunmere
