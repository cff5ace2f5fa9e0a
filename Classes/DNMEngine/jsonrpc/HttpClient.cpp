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

// The request headers every transport sends; made once, kept for the process.
curl_slist* requestHeaders() {
    static curl_slist* headers = [] {
        curl_slist* list = curl_slist_append(nullptr, "Content-Type: application/json-rpc");
        return curl_slist_append(list, "Accept: application/json-rpc");
    }();
    return headers;
}

// Easy handles of finished transports, kept with their open connections so
// that the next request to the same server reuses one instead of connecting
// again. A handle is used by one transport at a time. The options all
// transports share are set once, when the handle is made; a transport sets
// each of the others before every exchange, so none is left over from the
// handle's last user.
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
        CURL* handle = curl_easy_init();
        if (handle && !prepare(handle)) {
            curl_easy_cleanup(handle);
            return nullptr;
        }
        return handle;
    }
    void giveBack(CURL* handle) {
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
    static bool prepare(CURL* handle) {
        networking::limitProtocols(handle);
        CURLcode rc = curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
        if (rc == CURLE_OK) rc = curl_easy_setopt(handle, CURLOPT_HTTPHEADER, requestHeaders());
        if (rc == CURLE_OK) rc = curl_easy_setopt(handle, CURLOPT_POST, 1L);
        if (rc != CURLE_OK) report(rc);
        return rc == CURLE_OK;
    }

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
}

void HttpClient::ChangeAddress(const std::string& address) {
    SetAddress(address);
}

void HttpClient::ChangePort(std::uint16_t port) {
    SetPort(port);
}

int HttpClient::Send(const std::string& data) {
    if (address_.empty()) return -1;
    if (!curl_) {
        report(CURLE_FAILED_INIT);
        return CURLE_FAILED_INIT;
    }
    const std::string encoded = format_ == NETSTRING ? netstring::encode(data) : std::string();
    const std::string& body = format_ == NETSTRING ? encoded : data;
    received_ = 0;
    replyTooLong_ = false;
    CURLcode rc = curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, &HttpClient::StaticRecv);
    if (rc == CURLE_OK) rc = curl_easy_setopt(curl_, CURLOPT_WRITEDATA, this);
    if (rc == CURLE_OK) rc = curl_easy_setopt(curl_, CURLOPT_URL, address_.c_str());
    if (rc == CURLE_OK) rc = curl_easy_setopt(curl_, CURLOPT_PORT, static_cast<long>(port_));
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
