#pragma once

#include "DNMEngine/jsonrpc/Thread.h"

namespace platform {
class Array;
}

namespace dunmere {

// One fetch run of downloadable assets on a detached worker: each asset's
// sprite sheet and texture are saved in the documents folder through the Java
// side, and the versions of the assets whose two files both arrived are
// recorded in the version list; an asset that failed keeps its old versions
// and is fetched again at the next check. Posts "kAssetDownloadCompleted"
// with each fetched texture name, then with "kAllAssetDownloaded" at the
// run's end. Made with new; deletes itself when the run is over.
class AssetLoader {
public:
    // Takes a reference on the list of AssetWrapper and starts the worker.
    explicit AssetLoader(platform::Array* assets);

    // The worker.
    void* AssetLoadingThread(void* arg);
    // Releases the list and the thread, and deletes this loader.
    void DistroyAssetLoader();

private:
    ~AssetLoader() = default;

    void* result_ = nullptr;
    platform::Array* assets_;
    System::ThreadArgImpl<AssetLoader>* binding_;  // owned by thread_
    System::Thread* thread_;
};

} // namespace dunmere
