#pragma once

#include "DNMEngine/jsonrpc/Thread.h"
#include "platform/Object.h"

#include <cstddef>
#include <string>

namespace dunmere {

// Sends one HTTP POST (a form body, libcurl's default encoding) with libcurl
// on a detached worker thread of its own and announces the outcome as a
// notification under the name the caller chose, delivered on the GL thread:
//
// - the exchange completed, whatever the HTTP status: the data is an engine
//   string (platform::String) holding the reply body up to its first NUL
//   byte; it may be empty;
// - it failed (no connection, transfer error, no reply within the
//   "requestTimeout" setting's seconds, a reply longer than
//   networking::replyLimit(), no libcurl handle): the notification
//   carries no data, and an observer registered without an object receives
//   null. A null selector argument therefore always means failure, an empty
//   string an empty reply.
//
// Only http and https are spoken. The body is sent up to its first NUL byte. Making the client is sending;
// the worker keeps the client alive until it is done, so the caller may
// release its reference whenever it likes.
class DNMHTTPClient : public platform::Object {
public:
    // A new client with one reference, which the caller owns.
    static DNMHTTPClient* SendDataToServer(const std::string& url, const std::string& userAgent,
                                           const std::string& body, const char* name);

    DNMHTTPClient(const std::string& url, const std::string& userAgent, const std::string& body, const char* name);
    ~DNMHTTPClient() override;

    void* MethodForThread(void* body);
    // libcurl's write callback: appends the chunk to the reply (a Reply),
    // or ends the transfer when the reply would pass its limit.
    static std::size_t writefunc(char* data, std::size_t size, std::size_t count, void* reply);

private:
    struct Reply {
        std::string text;
        long long limit = 0;
        bool tooLong = false;
    };

    void postOutcome(const std::string* reply);

    std::string* body_;
    std::string url_;
    std::string userAgent_;
    void* threadResult_ = nullptr;
    std::string name_;
    System::ThreadArgImpl<DNMHTTPClient>* binding_ = nullptr;
    System::Thread* thread_ = nullptr;
};

} // namespace dunmere
