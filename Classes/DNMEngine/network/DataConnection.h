#pragma once

#include "DNMEngine/jsonrpc/HttpClient.h"
#include "DNMEngine/jsonrpc/Mutex.h"
#include "DNMEngine/jsonrpc/Thread.h"
#include "DNMEngine/network/DataConnectionContainer.h"
#include "DNMEngine/network/DataConnectionOutcome.h"
#include "platform/Object.h"

#include <atomic>
#include <string>

namespace dunmere {

// Carries one JSON-RPC request text to the game server on a detached worker
// thread of its own and announces its outcome as a notification named after
// the method, whose data is a DataConnectionOutcome: the whole reply body
// (any HTTP status) or one of the result codes:
//   "DC_SKIP"             the same request is already in flight or waiting: this
//                         call shares its outcome (posted at once, on the caller's thread)
//   "DC_SEND_ERROR"       the exchange failed (address, connection, transfer)
//   "DC_RESPONSE_ERROR"   the exchange completed with an empty body, or the body
//                         passed the reply limit ("maxReplyBytes", 16 MiB by default)
//   "DC_RESPONSE_TIMEOUT" no complete reply within the time-out ("requestTimeout"
//                         seconds in the settings, 90 by default)
//   "DC_NO_NETWORK"       libcurl could not be initialised
// A method has one request in flight at a time: a call with another text waits
// and is sent when the one before it ends (DataConnectionContainer).
//
// Request and reply bodies go to the log only with the "logBodies" setting on:
// they carry player data.
class DataConnection : public platform::Object {
public:
    DataConnection();
    explicit DataConnection(const std::string& address);
    ~DataConnection() override;

    virtual bool getGotData();
    virtual void setGotData(bool gotData);
    virtual int getTimeOut() const { return timeOut_; }
    virtual void setTimeOut(int seconds) { timeOut_ = seconds; }

    // The entry of every call: sends the text, or lets it share or wait for
    // the method's request in flight. Returns the ticket that the outcome
    // answering this call carries. Call from one thread per method at a time
    // or from many: the table is locked.
    static unsigned long SendDataToServer(const std::string& address, const std::string& text, const char* name);

    // Makes the transport and starts the worker for an admitted request.
    void SendData(const std::string& text, const char* name, unsigned long ticket);
    // The worker: sends, collects the reply, ends the request.
    void* MethodForThread(void* text);

    // Posts the text under the name, marked with this connection's ticket.
    void postNotification(const char* name, const std::string& text);

    void setNotificationToBeFired(const char* name) { notificationToBeFired_ = name ? name : ""; }
    const char* getNotificationToBeFired() const { return notificationToBeFired_.c_str(); }
    std::string getServerURL() const { return serverURL_; }

    // Connections that exist now (for tests and checks).
    static int liveCount();
    // Tests only: runs on the worker, with the method's name, between the two
    // halves of a request's end (the line moved on, the outcome posted), so
    // that a test can hold the worker there. Null for none.
    using EndingHook = void (*)(const std::string& method);
    static void setEndingHook(EndingHook hook);

private:
    // The worker's last step: moves the method's line on, posts the outcome,
    // starts the next waiting request of the method, releases the connection.
    // Only the worker may end its connection.
    void DistroyDataConnection(const std::string& outcome);
    // The time-out's end, on the worker: the request fails with "DC_RESPONSE_TIMEOUT".
    void setTimeOutRequest();

    static void post(const std::string& name, const std::string& text, unsigned long ticket);
    static void Launch(const DataConnectionContainer::Request& request, const std::string& name);

    bool gotData_ = false;
    int timeOut_;
    std::string serverURL_;
    void* threadResult_ = nullptr;
    std::string notificationToBeFired_;
    Json::Rpc::HttpClient* client_ = nullptr;
    System::ThreadArgImpl<DataConnection>* binding_ = nullptr;
    System::Thread* thread_ = nullptr;
    System::Mutex mutex_;
    unsigned long ticket_ = 0;
    bool logBodies_;
};

} // namespace dunmere
