/*
 * Defines the texts that report a request's end without a reply, and tells them from replies.
 */
#include "DNMEngine/network/DataConnectionOutcome.h"

namespace dunmere {

const char* const kDCSkip = "DC_SKIP";
const char* const kDCNoNetwork = "DC_NO_NETWORK";
const char* const kDCSendError = "DC_SEND_ERROR";
const char* const kDCResponseError = "DC_RESPONSE_ERROR";
const char* const kDCResponseTimeOut = "DC_RESPONSE_TIMEOUT";

// Compares whole texts by their characters, so a reply merely containing a code is no match.
bool DataConnectionOutcome::isResultCode(const std::string& text) {
    return text == kDCNoNetwork || text == kDCSendError || text == kDCResponseError || text == kDCResponseTimeOut;
}

} // namespace dunmere
