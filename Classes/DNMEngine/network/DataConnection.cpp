/*
 * Runs each admitted request on a heap-made connection that ends its own life. SendDataToServer
 * asks the shared container what to do with a call; Launch makes a connection, and SendData fills
 * its fields and starts the detached worker. MethodForThread does the exchange, and each of its
 * exits goes through DistroyDataConnection, as does a failed thread start. That step launches the
 * method's next waiting request, so a queue drains from one ending to the next. The container's
 * table is shared by all connections, while client, ticket and name belong to one.
 */
#include "DNMEngine/network/DataConnection.h"

#include "DNMEngine/core/DNMNotificationCenter.h"
#include "platform/Log.h"
#include "platform/Settings.h"

#include <curl/curl.h>

namespace dunmere {

namespace {

const char* const kTag = "DataConnection";
// Atomic, as connections are made on the calling thread or a worker and usually destroyed on a
// worker.
std::atomic<int> live{0};
std::atomic<DataConnection::EndingHook> endingHook{nullptr};

int configuredTimeOut() {
    return static_cast<int>(platform::Settings::getSeconds("requestTimeout", 90));
}

// A body for the log: itself only when bodies may be logged.
std::string shown(const std::string& body, bool logBodies) {
    if (logBodies) return body;
    // A body of 2048 characters is logged as "(2048 bytes)".
    return "(" + std::to_string(body.size()) + " bytes)";
}

} // namespace

DataConnection::DataConnection() : DataConnection(std::string()) {}

// The settings are read at each construction, so a changed time-out or log setting holds for
// connections made later, not for one under way.
DataConnection::DataConnection(const std::string& address)
    : timeOut_(configuredTimeOut()), serverURL_(address), logBodies_(platform::Settings::getBool("logBodies")) {
    live.fetch_add(1);
}

DataConnection::~DataConnection() {
    delete thread_;  // and with it the binding
    delete client_;
    live.fetch_sub(1);
}

int DataConnection::liveCount() {
    return live.load();
}

void DataConnection::setEndingHook(EndingHook hook) {
    endingHook.store(hook);
}

bool DataConnection::getGotData() {
    System::ScopedLock lock(mutex_);
    return gotData_;
}

void DataConnection::setGotData(bool gotData) {
    System::ScopedLock lock(mutex_);
    gotData_ = gotData;
}

unsigned long DataConnection::SendDataToServer(const std::string& address, const std::string& text, const char* name) {
    // A null name becomes the empty method, which has a line in the table like any other name.
    const std::string method = name ? name : "";
    DataConnectionContainer::Request request;
    request.address = address;
    request.text = text;
    switch (DataConnectionContainer::sharedDataConnections()->SetCurrentDataConnections(method, address, text,
                                                                                      request.ticket)) {
        case DataConnectionContainer::Admission::Send:
            Launch(request, method);
            break;
        case DataConnectionContainer::Admission::Join:
            // No connection is made here. The holder ignores this code and goes on waiting for the
            // outcome with the same ticket.
            post(method, kDCSkip, request.ticket);
            break;
        case DataConnectionContainer::Admission::Wait:
            break;  // the request before it starts it when it ends
    }
    return request.ticket;
}

void DataConnection::Launch(const DataConnectionContainer::Request& request, const std::string& name) {
    // Nobody keeps this pointer: the reference made here is the one that DistroyDataConnection
    // releases.
    auto* connection = new DataConnection(request.address);
    connection->SendData(request.text, name.c_str(), request.ticket);
}

void DataConnection::SendData(const std::string& text, const char* name, unsigned long ticket) {
    client_ = new Json::Rpc::HttpClient(serverURL_);
    platform::logTag(kTag, "Notification Received : ");
    platform::logTag(kTag, "STARTING THREAD FROM GAME");
    setNotificationToBeFired(name);
    ticket_ = ticket;
    threadResult_ = nullptr;
    // The worker may run after the caller's text is gone, so it gets a copy of its own, which it
    // deletes.
    auto* copy = new std::string(text);
    binding_ = new System::ThreadArgImpl<DataConnection>(this, &DataConnection::MethodForThread, copy);
    thread_ = new System::Thread(binding_);
    // Every field the worker reads is set before this line. If the start fails there is no worker
    // to clean up, so this thread frees the copy and ends the request itself; otherwise the
    // method's line would stay blocked.
    if (!thread_->Start(true)) {
        platform::logTag(kTag, "Error: no thread for %s", getNotificationToBeFired());
        delete copy;
        DistroyDataConnection(kDCSendError);
        return;
    }
    // The worker owns the connection from here and may already have destroyed
    // it: nothing of it is touched any more (not even the detached thread's
    // Join, which would return at once anyway).
}

void* DataConnection::MethodForThread(void* arg) {
    std::string text = std::move(*static_cast<std::string*>(arg));
    delete static_cast<std::string*>(arg);
    const std::string name = notificationToBeFired_;
    platform::logTag(kTag, "Thread started");

    if (!networking::init()) {
        platform::logTag(kTag, "Networking initialization: ");
        DistroyDataConnection(kDCNoNetwork);
        return nullptr;
    }

    platform::logTag(kTag, "Sent: %s", shown(text, logBodies_).c_str());
    // Seconds become milliseconds: 90 gives 90000.
    client_->SetTimeout(static_cast<long>(timeOut_) * 1000);
    // The order of the checks below matters: time-out, over-long reply and empty address (-1) are
    // all non-zero results, so the general failure test must come last or it would hide them.
    int rc = client_->Send(text);
    if (rc == CURLE_OPERATION_TIMEDOUT) {
        setTimeOutRequest();
        return nullptr;
    }
    if (rc != 0 && client_->ReplyTooLong()) {
        platform::logTag(kTag, "Error: %s: the reply is longer than %lld bytes (setting \"maxReplyBytes\")", name.c_str(),
                         client_->GetReplyLimit());
        DistroyDataConnection(kDCResponseError);
        return nullptr;
    }
    if (rc == -1) {
        platform::logTag(kTag, "Error: %s: the server address is empty (setting \"serverUrl\")", name.c_str());
        DistroyDataConnection(kDCSendError);
        return nullptr;
    }
    if (rc != 0) {
        platform::logTag(kTag, "Error: %s", name.c_str());
        DistroyDataConnection(kDCSendError);
        return nullptr;
    }

    std::string reply;
    std::string chunk;
    while (client_->Recv(chunk) > 0) {
        setGotData(true);
        reply += chunk;
    }
    if (reply.empty()) {
        platform::logTag(kTag, "Error: while receiving data! %s", name.c_str());
        DistroyDataConnection(kDCResponseError);
        return nullptr;
    }

    platform::logTag(kTag, "Received: %s", shown(reply, logBodies_).c_str());
    platform::logTag(kTag, "Firing from DataConnection : %s,response %s", name.c_str(), shown(reply, logBodies_).c_str());
    networking::cleanup();
    platform::logTag(kTag, "Thread ended/n");
    // The reply is a local string, so it stays valid while the ending deletes the client and
    // perhaps this connection.
    DistroyDataConnection(reply);
    return nullptr;
}

void DataConnection::setTimeOutRequest() {
    platform::logTag(kTag, "Error: %s", getNotificationToBeFired());
    DistroyDataConnection(kDCResponseTimeOut);
}

// Static, since a joined call posts without having a connection; the ticket therefore comes as an
// argument.
void DataConnection::post(const std::string& name, const std::string& text, unsigned long ticket) {
    // A plain object, not autoreleased: the pool of this thread is not the GL thread's.
    auto* data = new DataConnectionOutcome(text, ticket);
    DNMNotificationCenter::sharedNotificationCenter()->postNotification(name, data);
    data->release();
}

void DataConnection::postNotification(const char* name, const std::string& text) {
    post(name ? name : "", text, ticket_);
}

// Ends the request in a fixed order. The connection may be gone on return, so callers must return
// without touching a member.
void DataConnection::DistroyDataConnection(const std::string& outcome) {
    const std::string name = notificationToBeFired_;
    // The transport first: its handle, and the connection it keeps, are free
    // for the next request before anyone hears of this one's end.
    delete client_;
    // Keeps the destructor from deleting the client a second time.
    client_ = nullptr;
    // The line moves on before the outcome is posted: a call that joins this
    // request therefore always finds it before its outcome exists.
    DataConnectionContainer::Request next;
    // When this gives true, the table already counts the next request as in flight, so calls
    // arriving before its launch join it or wait behind it.
    bool more = DataConnectionContainer::sharedDataConnections()->RemoveCurrentDataConnections(name, next);
    if (EndingHook hook = endingHook.load()) hook(name);
    postNotification(name.c_str(), outcome);
    // Launched after the post, so the outcomes of one method are posted in the order its requests
    // were sent.
    if (more) Launch(next, name);
    release();
}

} // namespace dunmere
