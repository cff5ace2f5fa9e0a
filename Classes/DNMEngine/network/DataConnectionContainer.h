#pragma once

#include "DNMEngine/jsonrpc/Mutex.h"

#include <deque>
#include <map>
#include <string>

namespace dunmere {

// The table of methods whose requests are in flight. A method has at most
// one request in flight; a call of it with another request text (or address)
// waits in the method's line and is sent when the one before it ends, while a
// call with the same text as one already in flight or waiting shares that
// request. Each request has a ticket that marks its outcome. Every operation
// holds the table's lock.
class DataConnectionContainer {
public:
    static DataConnectionContainer* sharedDataConnections();

    struct Request {
        unsigned long ticket = 0;
        std::string address;
        std::string text;
    };
    enum class Admission {
        Send,  // nothing of the method was in flight: send it now (it is in flight from here)
        Join,  // the same request is in flight or waiting: share its outcome
        Wait,  // another request is in flight: this one is sent after it
    };

    // Admits a call of the method and gives the ticket whose outcome answers it.
    Admission SetCurrentDataConnections(const std::string& name, const std::string& address, const std::string& text,
                                        unsigned long& ticket);
    // Whether the method has a request in flight.
    bool CheckCurrentDataConnections(const std::string& name);
    // Ends the method's request in flight. When another waits, it is in
    // flight from now, is given in `next` and the result is true; otherwise
    // the method leaves the table. An absent method changes nothing.
    bool RemoveCurrentDataConnections(const std::string& name, Request& next);

private:
    DataConnectionContainer() = default;

    struct Line {
        Request inFlight;
        std::deque<Request> waiting;
    };

    System::Mutex lock_;
    std::map<std::string, Line> table_;
    unsigned long lastTicket_ = 0;
};

} // namespace dunmere
