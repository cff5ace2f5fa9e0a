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
    static_cast<std::string*>(reply)->append(data, size * count);
    return size * count;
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
    std::string reply;
    long timeout = platform::Settings::getInt("requestTimeout", 90);
    curl_easy_setopt(curl, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &DNMHTTPClient::writefunc);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, userAgent_.c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, timeout > 0 ? timeout : 90L);
    CURLcode rc = curl_easy_perform(curl);
    if (rc != CURLE_OK) std::fprintf(stderr, "curl_easy_perform() failed: %s\n", curl_easy_strerror(rc));
    postOutcome(rc == CURLE_OK ? &reply : nullptr);
    curl_easy_cleanup(curl);
    networking::cleanup();
    release();  // may destroy this client, its thread object and the binding: nothing follows
    return nullptr;
}

} // namespace dunmere
