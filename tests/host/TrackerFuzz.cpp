// The tracker's reading of a POST body: form decoding, then the records.
#include "TrackerEndpoint.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string body(reinterpret_cast<const char*>(data), size);
    auto field = vqhost::TrackerEndpoint::formField(body, vqhost::TrackerEndpoint::kField);
    if (!field) return 0;
    auto records = vqhost::TrackerEndpoint::parseRecords(*field);
    if (records)
        for (const auto& record : *records)
            if (record.size() != 12) std::abort();
    return 0;
}
