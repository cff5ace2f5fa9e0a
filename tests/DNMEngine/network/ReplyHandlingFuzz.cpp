// Feeds arbitrary reply texts to a waiting holder: it must call exactly one
// selector (none for "DC_SKIP"), whatever the text, and the result tree it
// hands over must be sound to walk.
#include "DNMEngine/network/DataConnectionHolder.h"
#include "DNMEngine/network/DataConnectionOutcome.h"
#include "DNMEngine/network/JSONRPCClient.h"
#include "platform/Array.h"
#include "platform/Dictionary.h"
#include "platform/String.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

struct Counter : platform::Object {
    int calls = 0;
    std::size_t seen = 0;

    void walk(platform::Object* o) {
        if (auto* d = dynamic_cast<platform::Dictionary*>(o)) {
            for (const auto& entry : *d) {
                seen += entry.first.size();
                walk(entry.second);
            }
        } else if (auto* a = dynamic_cast<platform::Array*>(o)) {
            for (platform::Object* v : *a) walk(v);
        } else if (auto* s = dynamic_cast<platform::String*>(o)) {
            seen += s->length();
        }
    }
    void onSuccess(platform::Object* result) {
        ++calls;
        walk(result);
    }
    void onFailure(platform::Object* data) {
        ++calls;
        if (!dynamic_cast<platform::String*>(data)) __builtin_trap();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Counter* counter = new Counter();
    platform::ScopedAutoreleasePool pool;
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto* holder = new dunmere::DataConnectionHolder(counter, VQ_SEL_OBJECT(Counter::onSuccess), counter,
                                                     VQ_SEL_OBJECT(Counter::onFailure), "Fuzz.reply");
    holder->setTicket(7);
    auto* outcome = new dunmere::DataConnectionOutcome(text, 7);
    int before = counter->calls;
    holder->Response(outcome);
    // Another request's outcome never counts.
    auto* other = new dunmere::DataConnectionOutcome(text, 8);
    holder->Response(other);
    other->release();
    outcome->release();
    bool skip = text == dunmere::kDCSkip;
    if (counter->calls != before + (skip ? 0 : 1)) __builtin_trap();
    if (skip) {
        holder->release();
    } else {
        // The parked holder goes with its list.
        auto* fresh = new platform::Array();
        dunmere::JSONRPCClient::getInstance()->setCanRemoveHolders(fresh);
        fresh->release();
    }
    return 0;
}
