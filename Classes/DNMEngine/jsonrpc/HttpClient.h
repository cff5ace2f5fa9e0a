#pragma once

#include "DNMEngine/jsonrpc/Client.h"
#include "DNMEngine/jsonrpc/Mutex.h"

#include <cstdint>
#include <deque>
#include <string>

typedef void CURL;
typedef void CURLM;
struct curl_slist;

namespace Json {
namespace Rpc {

// Posts JSON-RPC request texts over HTTP with libcurl and keeps the reply's
// body chunks, in arrival order, for its owner to collect with Recv.
//
// The address is the whole URL: its scheme and port decide where the request
// goes (https verifies the server's certificate, libcurl's default), unless
// ChangePort names a port; only http and https are spoken. The HTTP status is
// not looked at: whatever body the server sends is kept, up to the reply limit
// (networking::replyLimit() unless set): a longer body ends the exchange.
//
// Made on one thread and used on another, one thread at a time; only the
// receive list is shared (StoreRecv during Send, Recv from anywhere). The
// libcurl handles come from a process-wide pool of idle handles and go back
// to it at destruction, so a later transport to the same server reuses the
// kept-alive connection; the options of each exchange are set at its Send.
// Send watches for the reply without sleeping for its first 200 µs (yielding
// the processor), then waits in poll.
class HttpClient : public Client {
public:
    HttpClient();
    explicit HttpClient(const std::string& address);
    HttpClient(const std::string& address, std::uint16_t port);
    ~HttpClient() override;

    void ChangeAddress(const std::string& address);
    // A port other than 0 overrides the address's own port.
    void ChangePort(std::uint16_t port);
    // A limit for one whole exchange, in milliseconds; 0 (the default) sets none.
    void SetTimeout(long milliseconds) { timeoutMs_ = milliseconds; }
    // The most body bytes one exchange takes; at least 1.
    void SetReplyLimit(long long bytes) { replyLimit_ = bytes > 0 ? bytes : 1; }
    long long GetReplyLimit() const { return replyLimit_; }

    // One HTTP POST of the data: 0 when the exchange completed (any HTTP
    // status), -1 when the address is empty, else libcurl's error code
    // (CURLE_OPERATION_TIMEDOUT when the time-out ran out; when the reply
    // passed the limit, ReplyTooLong() tells so).
    int Send(const std::string& data);
    // Whether the last Send ended because the reply passed the limit.
    bool ReplyTooLong() const { return replyTooLong_; }

    // Moves the oldest stored chunk into `data`; its size, 0 when none is left.
    int Recv(std::string& data) override;
    // Recv until something arrives; the second form gives up after `seconds`
    // of wall-clock time. Both return the size received.
    int WaitRecv(std::string& data);
    int WaitRecv(std::string& data, unsigned int seconds);

    // At most this many chunks are kept (the oldest go first); -1, the
    // default, keeps them all. Values below -1 count as -1.
    void SetRecvListSize(int size);
    int GetRecvListSize() const { return recvListSize_; }

    // HTTP keeps no socket: these do nothing.
    bool Connect() override;
    void Close() override;
    int GetSocket() const { return -1; }

private:
    void Initialize();
    static std::size_t StaticRecv(char* data, std::size_t size, std::size_t count, void* client);
    void StoreRecv(std::string chunk);

    CURL* curl_ = nullptr;
    CURLM* multi_ = nullptr;
    std::deque<std::string> recvList_;
    int recvListSize_ = -1;
    System::Mutex mutex_;
    long timeoutMs_ = 0;
    long long replyLimit_ = 0;
    long long received_ = 0;  // body bytes of the running exchange
    bool replyTooLong_ = false;
};

} // namespace Rpc
} // namespace Json
