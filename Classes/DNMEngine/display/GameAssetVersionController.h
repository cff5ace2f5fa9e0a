#pragma once

#include "platform/Object.h"

#include <json/json.h>

#include <functional>
#include <string>

namespace platform {
class String;
}

namespace dunmere {

// Keeps the version list of downloadable assets ("ResourceVersionList.json"
// in the documents folder, first copied from the package) and, given the
// server's list of newest versions, fetches the listed assets whose texture
// version grew, on a worker (AssetLoader). Names the server gives must be
// plain file names: one that could reach outside the documents folder is
// refused. The singleton lives for the process; GL thread.
class GameAssetVersionController : public platform::Object {
public:
    static GameAssetVersionController* sharedGameAssetVersionController();

    // Puts the packaged list, or the empty list {"Version":0.0}, in the documents folder.
    void LoadAssetVersionListFromBundle();
    // Brings the documents list up to the packaged one: a packaged list of a
    // higher "Version" replaces it and the downloaded "Assets"; no documents
    // list gets the packaged one. Run by the constructor.
    void PrepareAssetVersionList();
    // Starts a loader for the listed assets whose texture version in the
    // reply (an object whose "result" is an array of asset records) is higher.
    void CheckVersion(platform::String* reply);
    // Observes "kAssetDownloadCompleted"; nothing follows from it.
    void DownloadCompletedResponse(platform::Object* data);
    void CheckAndSetNewAssetAvailable(platform::String* name);
    // Moves a downloaded texture, then its sprite sheet (the name with ".json"),
    // into the documents folder, and has the sprite cache read it anew.
    void LoadAssetFromDownloadToAssets(platform::String* name);

    // The version list's file name in the documents folder and the package.
    static const char* const kListFile;
    // The documents list, parsed; false when it cannot be read as a JSON object.
    static bool ReadDocumentsList(Json::Value& list);
    // Reads the documents list, applies the change and writes it, all under
    // one lock, so that loaders running at once each add to what the other
    // wrote. False, and nothing written, when the list cannot be read.
    static bool UpdateDocumentsList(const std::function<void(Json::Value&)>& change);
    // The list's key of an asset: its texture file name without the extension.
    static std::string AssetKey(const std::string& textureName);

private:
    GameAssetVersionController();
    ~GameAssetVersionController() override;
};

} // namespace dunmere
