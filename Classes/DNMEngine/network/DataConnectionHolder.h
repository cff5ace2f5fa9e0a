#pragma once

#include "platform/Object.h"
#include "platform/Selector.h"

#include <string>

namespace dunmere {

// One JSON-RPC call's wait for its outcome. Registered with the notification
// centre under the method's name, it takes the outcome of its own request (by
// ticket), calls exactly one of the caller's selectors, unregisters and is
// parked in the client's list, to be released by the next call.
class DataConnectionHolder : public platform::Object {
public:
    DataConnectionHolder(platform::Object* successTarget, platform::SelectorObject success,
                         platform::Object* failureTarget, platform::SelectorObject failure, const std::string& method);

    // The notification's data: the outcome of a request of the method. Called
    // by the notification centre on the GL thread.
    void Response(platform::Object* data);
    // Unregisters and hands the holder's reference to the client's list.
    void addToRemoveArray();

    // The request whose outcome this holder waits for (0: takes any outcome).
    void setTicket(unsigned long ticket) { ticket_ = ticket; }
    unsigned long getTicket() const { return ticket_; }
    bool isHandled() const { return handled_; }
    const std::string& getMethod() const { return method_; }

private:
    bool handled_ = false;
    platform::Object* successTarget_;
    platform::Object* failureTarget_;
    platform::SelectorObject success_;
    platform::SelectorObject failure_;
    std::string method_;
    unsigned long ticket_ = 0;
};

} // namespace dunmere
