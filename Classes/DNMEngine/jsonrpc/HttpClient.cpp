#include "DNMEngine/jsonrpc/HttpClient.h"

#include "DNMEngine/jsonrpc/Netstring.h"

#include <curl/curl.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>
#include <vector>

namespace Json {
namespace Rpc {

namespace {

void report(CURLcode code) {
    std::fprintf(stderr, "%s\n", curl_easy_strerror(code));
}

// Easy handles of finished transports, kept with their open connections so
// that the next request to the same server reuses one instead of connecting
// again. A handle is used by one transport at a time.
class HandlePool {
public:
    CURL* take() {
        {
            System::ScopedLock lock(mutex_);
            if (!idle_.empty()) {
                CURL* handle = idle_.back();
                idle_.pop_back();
                return handle;
            }
        }
        return curl_easy_init();
    }
    void giveBack(CURL* handle) {
        curl_easy_reset(handle);  // forgets the options, keeps the connections
        {
            System::ScopedLock lock(mutex_);
            if (idle_.size() < kKept) {
                idle_.push_back(handle);
                return;
            }
        }
        curl_easy_cleanup(handle);
    }

private:
    static constexpr std::size_t kKept = 8;
    System::Mutex mutex_;
    std::vector<CURL*> idle_;
};

HandlePool& handles() {
    static HandlePool* pool = new HandlePool();  // lives for the process
    return *pool;
}

} // namespace

HttpClient::HttpClient() {
    Initialize();
}

HttpClient::HttpClient(const std::string& address) {
    Initialize();
    ChangeAddress(address);
}

HttpClient::HttpClient(const std::string& address, std::uint16_t port) {
    Initialize();
    ChangeAddress(address);
    ChangePort(port);
}

HttpClient::~HttpClient() {
    if (curl_) handles().giveBack(curl_);
    if (headers_) curl_slist_free_all(headers_);
    networking::cleanup();
}

void HttpClient::Initialize() {
    recvListSize_ = -1;
    address_.clear();
    port_ = 0;
    format_ = RAW;
    replyLimit_ = networking::replyLimit();
    if (!networking::init()) return;
    curl_ = handles().take();
    if (!curl_) return;
    curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, &HttpClient::StaticRecv);
    curl_easy_setopt(curl_, CURLOPT_WRITEDATA, this);
    headers_ = curl_slist_append(headers_, "Content-Type: application/json-rpc");
    headers_ = curl_slist_append(headers_, "Accept: application/json-rpc");
    CURLcode rc = curl_easy_setopt(curl_, CURLOPT_HTTPHEADER, headers_);
    if (rc != CURLE_OK) {
        report(rc);
        return;
    }
    rc = curl_easy_setopt(curl_, CURLOPT_POST, 1L);
    if (rc != CURLE_OK) report(rc);
}

void HttpClient::ChangeAddress(const std::string& address) {
    SetAddress(address);
}

void HttpClient::ChangePort(std::uint16_t port) {
    SetPort(port);
    if (curl_) curl_easy_setopt(curl_, CURLOPT_PORT, static_cast<long>(port));
}

int HttpClient::Send(const std::string& data) {
    if (address_.empty()) return -1;
    if (!curl_) {
        report(CURLE_FAILED_INIT);
        return CURLE_FAILED_INIT;
    }
    const std::string body = format_ == NETSTRING ? netstring::encode(data) : data;
    received_ = 0;
    replyTooLong_ = false;
    networking::limitProtocols(curl_);
    CURLcode rc = curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
    if (rc == CURLE_OK) rc = curl_easy_setopt(curl_, CURLOPT_URL, address_.c_str());
    if (rc == CURLE_OK) rc = curl_easy_setopt(curl_, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(replyLimit_));
    if (rc == CURLE_OK) rc = curl_easy_setopt(curl_, CURLOPT_POSTFIELDS, body.data());
    if (rc == CURLE_OK) rc = curl_easy_setopt(curl_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    if (rc == CURLE_OK) rc = curl_easy_setopt(curl_, CURLOPT_TIMEOUT_MS, timeoutMs_);
    if (rc == CURLE_OK) rc = curl_easy_perform(curl_);
    if (rc == CURLE_FILESIZE_EXCEEDED) replyTooLong_ = true;  // announced longer than the limit
    if (rc != CURLE_OK && replyTooLong_) {
        std::fprintf(stderr, "reply longer than %lld bytes\n", replyLimit_);
        return rc;
    }
    if (rc != CURLE_OK) {
        report(rc);
        return rc;
    }
    return 0;
}

std::size_t HttpClient::StaticRecv(char* data, std::size_t size, std::size_t count, void* client) {
    auto* self = static_cast<HttpClient*>(client);
    std::size_t bytes = size * count;
    if (static_cast<long long>(bytes) > self->replyLimit_ - self->received_) {
        self->replyTooLong_ = true;
        return 0;  // ends the transfer
    }
    self->received_ += static_cast<long long>(bytes);
    if (bytes > 0) self->StoreRecv(std::string(data, bytes));
    return bytes;
}

void HttpClient::StoreRecv(std::string chunk) {
    System::ScopedLock lock(mutex_);
    recvList_.push_back(std::move(chunk));
    if (recvListSize_ != -1 && recvList_.size() > static_cast<std::size_t>(recvListSize_)) recvList_.pop_front();
}

int HttpClient::Recv(std::string& data) {
    System::ScopedLock lock(mutex_);
    if (recvList_.empty()) return 0;
    data = std::move(recvList_.front());
    recvList_.pop_front();
    return static_cast<int>(data.size());
}

int HttpClient::WaitRecv(std::string& data) {
    data.clear();
    while (data.empty()) {
        if (Recv(data) == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return static_cast<int>(data.size());
}

int HttpClient::WaitRecv(std::string& data, unsigned int seconds) {
    data.clear();
    std::time_t start = std::time(nullptr);
    while (data.empty()) {
        if (Recv(data) > 0) break;
        if (std::time(nullptr) - start >= static_cast<std::time_t>(seconds)) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return static_cast<int>(data.size());
}

void HttpClient::SetRecvListSize(int size) {
    System::ScopedLock lock(mutex_);
    recvListSize_ = size < -1 ? -1 : size;
}

bool HttpClient::Connect() {
    return false;
}

void HttpClient::Close() {}

} // namespace Rpc
} // namespace Json
