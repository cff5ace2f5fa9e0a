#pragma once

#include "platform/String.h"

#include <string>

namespace dunmere {

// The result codes a request can end in, instead of a reply text.
extern const char* const kDCSkip;
extern const char* const kDCNoNetwork;
extern const char* const kDCSendError;
extern const char* const kDCResponseError;
extern const char* const kDCResponseTimeOut;

// The data of a data connection's notification: an engine string holding the
// reply text or a result code, marked with the ticket of the request it
// answers, so that it reaches only the callers of that request.
class DataConnectionOutcome : public platform::String {
public:
    DataConnectionOutcome(std::string text, unsigned long ticket) : platform::String(std::move(text)), ticket_(ticket) {}

    unsigned long getTicket() const { return ticket_; }
    // Whether the text is one of the result codes other than "DC_SKIP".
    static bool isResultCode(const std::string& text);

private:
    unsigned long ticket_;
};

} // namespace dunmere
