#include "DNMEngine/display/AssetLoader.h"

#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/display/AssetWrapper.h"
#include "DNMEngine/display/GameAssetVersionController.h"
#include "DNMEngine/network/DNMFileSaverAdapter.h"
#include "platform/Array.h"
#include "platform/Log.h"
#include "platform/String.h"

#include <json/json.h>

#include <vector>

namespace dunmere {

namespace {

void postCompleted(const std::string& text) {
    // A plain object, not autoreleased: the notification holds the only reference.
    auto* data = new platform::String(text);
    DNMNotificationCenter::sharedNotificationCenter()->postNotification("kAssetDownloadCompleted", data);
    data->release();
}

} // namespace

AssetLoader::AssetLoader(platform::Array* assets) : assets_(assets) {
    assets_->retain();
    binding_ = new System::ThreadArgImpl<AssetLoader>(this, &AssetLoader::AssetLoadingThread, nullptr);
    thread_ = new System::Thread(binding_);
    // Nothing touches this loader after a successful start: the worker may already have deleted it.
    if (!thread_->Start(true)) platform::log("[Asset] the asset loader's thread could not start");
}

void* AssetLoader::AssetLoadingThread(void*) {
    std::vector<const AssetWrapper*> fetchedAssets;
    for (std::size_t i = 0; i < assets_->count(); ++i) {
        auto* asset = static_cast<AssetWrapper*>(assets_->objectAtIndex(i));
        const bool fetched =
            DNMFileSaverAdapter::SaveFileContentFromURL(asset->getJsonPath(), asset->getJsonName()) &&
            DNMFileSaverAdapter::SaveFileContentFromURL(asset->getTexturePath(), asset->getTextureName());
        if (!fetched) {
            // Its versions stay as they were, so the next check fetches it again.
            platform::log("[Asset] %s was not fetched", asset->getTextureName().c_str());
            continue;
        }
        fetchedAssets.push_back(asset);
        postCompleted(asset->getTextureName());
    }
    // Into the list as it is now: another loader may have written it meanwhile.
    const bool listed = GameAssetVersionController::UpdateDocumentsList([&](Json::Value& list) {
        for (const AssetWrapper* asset : fetchedAssets) {
            Json::Value& entry = list[GameAssetVersionController::AssetKey(asset->getTextureName())];
            if (!entry.isObject()) entry = Json::Value(Json::objectValue);
            entry["textureVersion"] = asset->getTextureVersion();
            entry["jsonVersion"] = asset->getJsonVersion();
        }
    });
    if (!listed) platform::log("ERROR IN JSON");
    postCompleted("kAllAssetDownloaded");
    DistroyAssetLoader();
    return nullptr;
}

void AssetLoader::DistroyAssetLoader() {
    assets_->release();
    delete thread_;  // and with it the binding, whose call returns right after this
    delete this;
}

} // namespace dunmere
