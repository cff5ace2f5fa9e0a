#pragma once

#include "DNMEngine/jsonrpc/Mutex.h"
#include "DNMEngine/jsonrpc/Thread.h"
#include "DNMEngine/network/RemoteDownloaderResponse.h"
#include "platform/Object.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <string>

typedef void CURL;

namespace ostrelune {

// Fetches one URL into one local file with an HTTP GET on a detached worker
// thread of its own, resuming from what the file already holds, and then
// tells its listener, on that thread, "success" or "fail".
//
// Success means the file is complete: the server sent the whole file (200,
// which restarts a file that was being resumed) or exactly the rest of it
// (206 from the file's size), and the transfer ended cleanly. Anything else
// (an error status, whose body is not written; a transfer cut short; a
// transfer that stalls below 1000 bytes/s for the "downloadStallTimeout"
// setting's seconds, 30 by default; a file that cannot be written to its
// end) is "fail", and whatever the file held before stays, ready for the
// next attempt; a 416 answer deletes the file so that the next attempt
// starts from zero. Every start ends in exactly one
// listener call, early failures (the file cannot be opened, no libcurl
// handle, no thread) included.
//
// The worker holds a reference on the downloader while it runs, so the
// caller may release its own at any time.
class RemoteDownloader : public platform::Object {
public:
    explicit RemoteDownloader(RemoteDownloaderResponse* listener);
    ~RemoteDownloader() override;

    void StartDownload(const char* url, const char* path);
    // Pause or let go on the running transfer (both directions); nothing
    // when none runs. Safe from any thread.
    void PauseDownload();
    void ResumeDownload();
    // Closes the output file if it is open; a transfer still running then fails.
    void Flush();

    void* DownloadAssetFromURL(void* unused);

    virtual std::int32_t getFileSize() const { return fileSize_.load(); }
    virtual void setFileSize(std::int32_t size) { fileSize_.store(size); }
    virtual float getProgress() const { return progress_.load(); }
    virtual void setProgress(float progress) { progress_.store(progress); }
    virtual std::string getFilePath() const { return filePath_; }
    virtual void setFilePath(const std::string& path) { filePath_ = path; }
    virtual std::string getFileURL() const { return fileURL_; }
    virtual void setFileURL(const std::string& url) { fileURL_ = url; }
    virtual RemoteDownloaderResponse* getResponseDelegate() const { return listener_; }
    virtual void setResponseDelegate(RemoteDownloaderResponse* listener) { listener_ = listener; }

private:
    enum Outcome { kFailed = 0, kIncomplete = 1, kComplete = 2 };

    static std::size_t writeChunk(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t headerLine(char* data, std::size_t size, std::size_t count, void* self);
    static int progressStep(void* self, std::int64_t expected, std::int64_t received, std::int64_t, std::int64_t);
    // Decides, once the status is known, whether the body goes to the file.
    bool acceptBody();
    Outcome transfer();
    // Closes the output file if open; false when what was buffered could not be written.
    bool closeOutput();
    void tell(bool success);
    // Marks the transfer running or done; a pause asked for before it ran is forgotten.
    void setRunning(bool running);

    CURL* transfer_ = nullptr;
    std::FILE* outputFile_ = nullptr;
    void* threadResult_ = nullptr;
    System::ThreadArgImpl<RemoteDownloader>* binding_ = nullptr;
    System::Thread* thread_ = nullptr;
    std::atomic<std::int32_t> fileSize_{0};
    std::atomic<float> progress_{0.0f};
    std::string filePath_;
    std::string fileURL_;
    RemoteDownloaderResponse* listener_;

    // The worker's transfer state.
    System::Mutex fileLock_;  // the output file, which Flush may close
    long long resumeFrom_ = 0;
    std::string contentRange_;
    enum class Body { Undecided, Write, Discard } body_ = Body::Undecided;
    System::Mutex pauseLock_;  // running_ against PauseDownload
    bool running_ = false;
    std::atomic<bool> pauseWanted_{false};
    bool paused_ = false;
};

} // namespace ostrelune
