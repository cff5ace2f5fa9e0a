/*
 * Downloads a URL into a file on a detached worker, continuing after the bytes the file already
 * has. StartDownload stores path and URL and starts DownloadAssetFromURL, which opens the file,
 * runs transfer and tells the listener the result. During the transfer libcurl calls headerLine,
 * writeChunk and progressStep on that same worker; they share body_, which says whether the
 * current response may go to the file. Pausing from another thread only sets a flag, which
 * progressStep applies.
 */
#include "DNMEngine/network/RemoteDownloader.h"

#include "DNMEngine/jsonrpc/Networking.h"
#include "platform/Log.h"
#include "platform/Settings.h"

#include <curl/curl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace ostrelune {

namespace {

// The first byte of a "Content-Range: bytes a-b/n" value; -1 when it has none.
long long rangeStart(const std::string& value) {
    std::size_t at = value.find("bytes ");
    if (at == std::string::npos) return -1;
    const char* digits = value.c_str() + at + 6;
    if (!std::isdigit(static_cast<unsigned char>(*digits))) return -1;
    return std::strtoll(digits, nullptr, 10);
}

// The prefix must be given in lower case, as only the text is lowered.
bool startsWithNoCase(const std::string& text, const char* prefix) {
    for (std::size_t i = 0; prefix[i]; ++i) {
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

} // namespace

RemoteDownloader::RemoteDownloader(RemoteDownloaderResponse* listener) : listener_(listener) {}

RemoteDownloader::~RemoteDownloader() {
    delete thread_;  // and with it the binding
}

void RemoteDownloader::StartDownload(const char* url, const char* path) {
    // The thread object is kept until destruction, so a second start is refused even after the
    // first transfer has ended.
    if (thread_) {  // a downloader runs one transfer
        platform::log("RemoteDownloader: already started");
        tell(false);
        return;
    }
    setFilePath(path ? path : "");
    setFileURL(url ? url : "");
    binding_ = new System::ThreadArgImpl<RemoteDownloader>(this, &RemoteDownloader::DownloadAssetFromURL, nullptr);
    thread_ = new System::Thread(binding_);
    retain();  // the worker's, given back when it is done
    if (!thread_->Start(true)) {
        release();
        tell(false);
        return;
    }
    thread_->Join(&threadResult_);  // returns at once: the thread is detached
}

void RemoteDownloader::PauseDownload() {
    System::ScopedLock lock(pauseLock_);
    // A pause asked for outside a transfer is dropped.
    if (running_) pauseWanted_.store(true);
}

void RemoteDownloader::ResumeDownload() {
    System::ScopedLock lock(pauseLock_);
    pauseWanted_.store(false);
}

// Called right before and after the transfer. Clearing the flag under the same lock as
// PauseDownload means no old request to pause outlives a transfer.
void RemoteDownloader::setRunning(bool running) {
    System::ScopedLock lock(pauseLock_);
    running_ = running;
    pauseWanted_.store(false);
}

void RemoteDownloader::Flush() {
    closeOutput();
}

bool RemoteDownloader::closeOutput() {
    System::ScopedLock lock(fileLock_);
    // With no open file there is nothing to fail, so closing again after Flush is harmless.
    if (!outputFile_) return true;
    // The last buffered bytes reach the file only here.
    bool closed = std::fclose(outputFile_) == 0;
    outputFile_ = nullptr;
    return closed;
}

void RemoteDownloader::tell(bool success) {
    if (!listener_) return;
    if (success) {
        listener_->DownloadCompleted("success");
    } else {
        listener_->DownloadFailed("fail");
    }
}

void* RemoteDownloader::DownloadAssetFromURL(void*) {
    struct stat st;
    // A missing file counts as 0 bytes, which makes the transfer a full download.
    long long size = ::stat(filePath_.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : 0;
    std::printf("st.st_size:[%lld]\n", size);
    setFileSize(static_cast<std::int32_t>(size));
    resumeFrom_ = size;

    // Append mode creates a missing file and keeps the bytes of an earlier attempt.
    std::FILE* file = std::fopen(filePath_.c_str(), "ab");
    if (!file) {
        std::printf("cannot open %s\n", filePath_.c_str());
        tell(false);
        release();
        return nullptr;
    }
    {
        System::ScopedLock lock(fileLock_);
        outputFile_ = file;
    }
    Outcome outcome = transfer();
    // Closed before the listener is told, so on success it finds the complete file. A failed close
    // turns a complete transfer into an incomplete one.
    if (!closeOutput() && outcome == kComplete) {
        std::printf("cannot finish writing %s\n", filePath_.c_str());
        outcome = kIncomplete;
    }
    tell(outcome == kComplete);
    std::printf("retval [%d]\n", outcome);
    std::fflush(stdout);
    release();  // may destroy this downloader, its thread object and the binding: nothing follows
    return nullptr;
}

RemoteDownloader::Outcome RemoteDownloader::transfer() {
    CURL* curl = networking::init() ? curl_easy_init() : nullptr;
    if (!curl) {
        std::printf("no libcurl handle\n");
        return kFailed;
    }
    // Set before the transfer runs, because acceptBody and progressStep reach the handle through
    // this field.
    transfer_ = curl;
    setRunning(true);
    const long stall = platform::Settings::getSeconds("downloadStallTimeout", 30);
    networking::limitProtocols(curl);
    // With 500 bytes on disk this is "500-": everything from offset 500 on.
    const std::string range = std::to_string(resumeFrom_) + "-";
    curl_easy_setopt(curl, CURLOPT_URL, fileURL_.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &RemoteDownloader::writeChunk);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &RemoteDownloader::headerLine);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &RemoteDownloader::progressStep);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
    // Without this libcurl does not call progressStep, and neither progress nor pausing would
    // work.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    // The transfer is given up when it stays below 1000 bytes a second for the stall time, 30
    // seconds by default, and in any case after 600 seconds.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1000L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, stall);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 600L);
    // Keeps libcurl from using signals for time-outs, which is unsuitable in a threaded program.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // A plain Range request rather than libcurl's resume, which refuses a 200
    // answer: that answer restarts the file here instead.
    if (resumeFrom_ > 0) curl_easy_setopt(curl, CURLOPT_RANGE, range.c_str());

    CURLcode rc = curl_easy_perform(curl);
    setRunning(false);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    Outcome outcome;
    if (rc == CURLE_OK) {
        std::printf("our work here is done ;)\n");
        // writeChunk never ran for such a reply, so the decision is made here; an empty 200 reply
        // still counts as complete.
        if (body_ == Body::Undecided) acceptBody();  // a reply without a body
        outcome = body_ == Body::Write ? kComplete : status == 404 || status == 416 ? kIncomplete : kFailed;
    } else {
        std::printf("curl_retval:[%d]\n", rc);
        curl_off_t length = -1;
        curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        std::printf("CURLINFO_CONTENT_LENGTH_DOWNLOAD:%f\n", static_cast<double>(length));
        std::printf("CURLINFO_RESPONSE_CODE:%ld\n", status);
        // A refused body also arrives here, since writeChunk returning 0 makes libcurl report a
        // write error. A 404 page thus ends as incomplete and a 500 page as failed; a 206 cut off
        // midway is incomplete and its bytes stay in the file.
        bool partial = status == 200 || status == 206 || status == 404 || status == 416 ||
                       (status == 0 && rc == CURLE_WRITE_ERROR);
        outcome = partial ? kIncomplete : kFailed;
    }
    if (status == 416) {
        std::printf("ouch! you might want to handle this & others\n");
        // The file is closed before it is removed, and with it gone the next download starts from
        // byte 0.
        Flush();
        std::remove(filePath_.c_str());
    }
    curl_easy_cleanup(curl);
    transfer_ = nullptr;
    return outcome;
}

// Decides once per response whether its body belongs in the file. With 500 bytes on disk, a 206
// starting at 500 is appended, a 206 starting elsewhere is discarded, and a 200 empties the file
// and is written from the start.
bool RemoteDownloader::acceptBody() {
    long status = 0;
    curl_easy_getinfo(transfer_, CURLINFO_RESPONSE_CODE, &status);
    if (status == 200) {
        body_ = Body::Write;
        if (resumeFrom_ > 0) {  // the server sends the whole file: start it again
            System::ScopedLock lock(fileLock_);
            if (outputFile_) {
                // Flushed first, so that no buffered bytes land in the file after the cut. Append
                // mode then writes at the new end, offset 0. If the cut fails the body is
                // discarded, as it would otherwise follow the old bytes.
                std::fflush(outputFile_);
                if (::ftruncate(::fileno(outputFile_), 0) != 0) body_ = Body::Discard;
            }
            resumeFrom_ = 0;
            // progressStep adds this size to what was received, and the old bytes no longer count.
            setFileSize(0);
        }
    } else if (status == 206 && rangeStart(contentRange_) == resumeFrom_) {
        body_ = Body::Write;
    } else {
        body_ = Body::Discard;  // an error page, or not the part asked for
    }
    return body_ == Body::Write;
}

std::size_t RemoteDownloader::writeChunk(char* data, std::size_t size, std::size_t count, void* self) {
    auto* d = static_cast<RemoteDownloader*>(self);
    if (d->body_ == Body::Undecided) d->acceptBody();
    if (d->body_ != Body::Write) return 0;  // ends the transfer: nothing of it goes to the file
    System::ScopedLock lock(d->fileLock_);
    if (!d->outputFile_) return 0;
    // A short write returns less than libcurl handed over, which ends the transfer too.
    return std::fwrite(data, 1, size * count, d->outputFile_);
}

std::size_t RemoteDownloader::headerLine(char* data, std::size_t size, std::size_t count, void* self) {
    auto* d = static_cast<RemoteDownloader*>(self);
    std::string line(data, size * count);
    // One transfer can bring several responses, such as an interim one before the final; each
    // needs its own decision.
    if (line.rfind("HTTP/", 0) == 0) {  // a new response begins
        d->contentRange_.clear();
        d->body_ = Body::Undecided;
    } else if (startsWithNoCase(line, "content-range:")) {
        // 14 is the length of "content-range:".
        d->contentRange_ = line.substr(14);
    }
    return size * count;
}

int RemoteDownloader::progressStep(void* self, std::int64_t expected, std::int64_t received, std::int64_t,
                                   std::int64_t) {
    auto* d = static_cast<RemoteDownloader*>(self);
    bool pause = d->pauseWanted_.load();
    // libcurl is called only when the wanted state differs from the current one. paused_ changes
    // only on success, so a refused call is tried again at the next step.
    if (pause != d->paused_ && curl_easy_pause(d->transfer_, pause ? CURLPAUSE_ALL : CURLPAUSE_CONT) == CURLE_OK) {
        d->paused_ = pause;
    }
    if (expected != 0 && received != 0) {
        long long have = d->getFileSize();
        // libcurl counts only this transfer, so the earlier bytes are added to both sides: 500 on
        // disk, 250 received of 1500 expected gives 750 / 2000, or 37.5.
        double progress = static_cast<double>(have + received) / static_cast<double>(have + expected) * 100.0;
        d->setProgress(static_cast<float>(progress));
        std::printf("%f\n", static_cast<double>(d->getProgress()));
    }
    std::fflush(stdout);
    // Any other value here, apart from libcurl's own continue code, would abort the transfer.
    return 0;
}

} // namespace ostrelune
