// Property lists of any content: the reader returns a tree or null, and the
// tree owns everything it holds.
#include "platform/Dictionary.h"
#include "platform/PropertyList.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::Dictionary* d =
        platform::PropertyList::dictionaryWithContentsOfData(reinterpret_cast<const char*>(data), size);
    if (d) {
        for (const auto& entry : *d) (void)entry.first.size();
        d->release();
    }
    return 0;
}
