#pragma once

#include <string>

namespace ostrelune {

// Told of a download's end, on the download thread: "success" or "fail".
class RemoteDownloaderResponse {
public:
    virtual ~RemoteDownloaderResponse() = default;
    virtual void DownloadCompleted(const std::string& result) = 0;
    virtual void DownloadFailed(const std::string& result) = 0;
};

} // namespace ostrelune
