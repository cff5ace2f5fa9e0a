#include "DNMEngine/network/DNMHTTPClient.h"

#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/jsonrpc/Networking.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/String.h"

#include <curl/curl.h>

#include <cstdio>
#include <cstring>

namespace dunmere {

DNMHTTPClient* DNMHTTPClient::SendDataToServer(const std::string& url, const std::string& userAgent,
                                               const std::string& body, const char* name) {
    return new DNMHTTPClient(url, userAgent, body, name);
}

DNMHTTPClient::DNMHTTPClient(const std::string& url, const std::string& userAgent, const std::string& body,
                             const char* name)
    : body_(new std::string(body)), url_(url), userAgent_(userAgent), name_(name ? name : "") {
    binding_ = new System::ThreadArgImpl<DNMHTTPClient>(this, &DNMHTTPClient::MethodForThread, body_);
    thread_ = new System::Thread(binding_);
    retain();  // the worker's, given back when it is done
    if (!thread_->Start(true)) {
        platform::log("DNMHTTPClient: no thread for %s", name_.c_str());
        postOutcome(nullptr);
        release();
        return;
    }
    thread_->Join(&threadResult_);  // returns at once: the thread is detached
}

DNMHTTPClient::~DNMHTTPClient() {
    delete thread_;  // and with it the binding
    delete body_;
}

std::size_t DNMHTTPClient::writefunc(char* data, std::size_t size, std::size_t count, void* reply) {
    auto* r = static_cast<Reply*>(reply);
    const std::size_t bytes = size * count;
    if (static_cast<long long>(r->text.size() + bytes) > r->limit) {
        r->tooLong = true;
        return 0;  // ends the transfer
    }
    r->text.append(data, bytes);
    return bytes;
}

void DNMHTTPClient::postOutcome(const std::string* reply) {
    auto* center = DNMNotificationCenter::sharedNotificationCenter();
    if (!reply) {
        center->postNotification(name_);
        return;
    }
    // A plain object, not autoreleased: the notification holds the only reference.
    auto* data = new platform::String(std::string(reply->c_str()));
    center->postNotification(name_, data);
    data->release();
}

void* DNMHTTPClient::MethodForThread(void* arg) {
    platform::log("Thread started");
    const std::string body = *static_cast<std::string*>(arg);
    CURL* curl = networking::init() ? curl_easy_init() : nullptr;
    if (!curl) {
        std::fprintf(stderr, "curl_easy_perform() failed: %s\n", curl_easy_strerror(CURLE_FAILED_INIT));
        postOutcome(nullptr);
        release();
        return nullptr;
    }
    Reply reply;
    reply.limit = networking::replyLimit();
    const long timeout = platform::Settings::getSeconds("requestTimeout", 90);
    networking::limitProtocols(curl);
    curl_easy_setopt(curl, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(reply.limit));
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &DNMHTTPClient::writefunc);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, userAgent_.c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, timeout);
    CURLcode rc = curl_easy_perform(curl);
    if (rc == CURLE_FILESIZE_EXCEEDED) reply.tooLong = true;
    if (rc != CURLE_OK && reply.tooLong) std::fprintf(stderr, "curl_easy_perform() failed: reply longer than %lld bytes\n", reply.limit);
    else if (rc != CURLE_OK) std::fprintf(stderr, "curl_easy_perform() failed: %s\n", curl_easy_strerror(rc));
    postOutcome(rc == CURLE_OK ? &reply.text : nullptr);
    curl_easy_cleanup(curl);
    networking::cleanup();
    release();  // may destroy this client, its thread object and the binding: nothing follows
    return nullptr;
}

} // namespace dunmere
