#include "DNMEngine/network/DataConnectionHolder.h"

#include "DNMEngine/core/DNMJSONParser.h"
#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/network/DataConnectionOutcome.h"
#include "DNMEngine/network/JSONRPCClient.h"
#include "platform/Array.h"
#include "platform/Dictionary.h"
#include "platform/Log.h"
#include "platform/String.h"

namespace dunmere {

namespace {

// An "error" entry counts when it holds something: a non-empty object or
// array, or a non-empty text (JSON null reads as the empty text).
bool holdsSomething(platform::Object* error) {
    if (!error) return false;
    if (auto* d = dynamic_cast<platform::Dictionary*>(error)) return d->count() > 0;
    if (auto* a = dynamic_cast<platform::Array*>(error)) return a->count() > 0;
    if (auto* s = dynamic_cast<platform::String*>(error)) return s->length() > 0;
    return true;
}

void call(platform::Object* target, platform::SelectorObject selector, platform::Object* argument) {
    if (target && selector) (target->*selector)(argument);
}

} // namespace

DataConnectionHolder::DataConnectionHolder(platform::Object* successTarget, platform::SelectorObject success,
                                           platform::Object* failureTarget, platform::SelectorObject failure,
                                           const std::string& method)
    : successTarget_(successTarget),
      failureTarget_(failureTarget),
      success_(success),
      failure_(failure),
      method_(method) {}

void DataConnectionHolder::Response(platform::Object* data) {
    auto* text = dynamic_cast<platform::String*>(data);
    if (handled_ || !text) return;
    // Another request of the same method: not this caller's outcome.
    auto* outcome = dynamic_cast<DataConnectionOutcome*>(data);
    if (outcome && ticket_ != 0 && outcome->getTicket() != ticket_) return;
    const std::string& reply = text->getString();
    if (reply == kDCSkip) return;  // shared with the request in flight: its outcome follows

    handled_ = true;
    // Keeps the holder alive to the end, whatever the selectors do.
    retain();
    if (DataConnectionOutcome::isResultCode(reply)) {
        call(failureTarget_, failure_, data);
    } else {
        auto* parsed = dynamic_cast<platform::Dictionary*>(DNMJSONParser::ParseData(reply));
        if (!parsed) {
            platform::log("DNMJSONParser no Data");
            call(failureTarget_, failure_, data);
        } else if (holdsSomething(parsed->objectForKey("error"))) {
            call(failureTarget_, failure_, data);
        } else {
            call(successTarget_, success_, parsed->objectForKey("result"));
        }
    }
    addToRemoveArray();
    release();
}

void DataConnectionHolder::addToRemoveArray() {
    DNMNotificationCenter::sharedNotificationCenter()->removeObserver(this, method_);
    JSONRPCClient::getInstance()->getCanRemoveHolders()->addObject(this);
    release();  // the list holds the only reference now
}

} // namespace dunmere
