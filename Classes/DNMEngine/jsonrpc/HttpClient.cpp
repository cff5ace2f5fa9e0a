#include "DNMEngine/jsonrpc/HttpClient.h"

#include "DNMEngine/jsonrpc/Netstring.h"

#include <curl/curl.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <sched.h>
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

// Handles of finished transports, kept with their open connections so that
// the next request to the same server reuses one instead of connecting
// again. Each easy handle runs its exchanges in a multi handle of its own,
// which holds its connections between them (as libcurl's own blocking
// perform does). A pair is used by one transport at a time. The options all
// transports share are set once, when the handle is made; a transport sets
// each of the others before every exchange, so none is left over from the
// handle's last user.
class HandlePool {
public:
    struct Handles {
        CURL* easy = nullptr;
        CURLM* multi = nullptr;
    };

    Handles take() {
        {
            System::ScopedLock lock(mutex_);
            if (!idle_.empty()) {
                Handles h = idle_.back();
                idle_.pop_back();
                return h;
            }
        }
        Handles h{curl_easy_init(), curl_multi_init()};
        if (!h.easy || !h.multi || !prepare(h.easy)) {
            close(h);
            return {};
        }
        return h;
    }
    void giveBack(Handles h) {
        {
            System::ScopedLock lock(mutex_);
            if (idle_.size() < kKept) {
                idle_.push_back(h);
                return;
            }
        }
        close(h);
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
    static void close(Handles h) {
        if (h.easy) curl_easy_cleanup(h.easy);
        if (h.multi) curl_multi_cleanup(h.multi);  // and the connections it kept
    }

    static constexpr std::size_t kKept = 8;
    System::Mutex mutex_;
    std::vector<Handles> idle_;
};

// How long an exchange watches its socket without sleeping before it waits
// in poll: a reply that comes within it (a server on this machine) is taken
// without the thread being put to sleep and woken again.
constexpr std::chrono::microseconds kWatch{200};

// One exchange of the easy handle in its multi handle; libcurl's result.
CURLcode perform(CURL* easy, CURLM* multi) {
    if (curl_multi_add_handle(multi, easy) != CURLM_OK) return CURLE_FAILED_INIT;
    const auto watchEnd = std::chrono::steady_clock::now() + kWatch;
    int running = 1;
    CURLMcode mc = CURLM_OK;
    for (;;) {
        mc = curl_multi_perform(multi, &running);
        if (mc != CURLM_OK || running == 0) break;
        // libcurl shortens the wait to its own next deadline (the time-out).
        const bool watching = std::chrono::steady_clock::now() < watchEnd;
        mc = curl_multi_poll(multi, nullptr, 0, watching ? 0 : 1000, nullptr);
        if (mc != CURLM_OK) break;
        if (watching) sched_yield();
    }
    CURLcode rc = CURLE_OK;
    if (mc != CURLM_OK) {
        rc = mc == CURLM_OUT_OF_MEMORY ? CURLE_OUT_OF_MEMORY : CURLE_FAILED_INIT;
    } else {
        int left = 0;
        while (CURLMsg* m = curl_multi_info_read(multi, &left))
            if (m->msg == CURLMSG_DONE && m->easy_handle == easy) rc = m->data.result;
    }
    curl_multi_remove_handle(multi, easy);
    return rc;
}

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
    if (curl_) handles().giveBack({curl_, multi_});
    networking::cleanup();
}

void HttpClient::Initialize() {
    recvListSize_ = -1;
    address_.clear();
    port_ = 0;
    format_ = RAW;
    replyLimit_ = networking::replyLimit();
    if (!networking::init()) return;
    const HandlePool::Handles h = handles().take();
    curl_ = h.easy;
    multi_ = h.multi;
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
    if (rc == CURLE_OK) rc = perform(curl_, multi_);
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
