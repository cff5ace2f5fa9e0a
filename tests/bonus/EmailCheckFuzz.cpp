// Typed addresses in: the check never crashes, and what it passes keeps its
// rules (a leading letter, no control characters, at most 254 bytes, a last
// "@" before a last "." that ends nothing).
#include "bonus/CataboomEntryPopupScreen.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const char* c = text.c_str();  // up to the first NUL, as the field hands it over
    if (!vqr::CataboomEntryPopupScreen::ValidateEmailID(c)) return 0;
    const std::size_t n = std::strlen(c);
    const char* at = std::strrchr(c, '@');
    const char* dot = std::strrchr(c, '.');
    const bool keeps = n <= 254 && vqr::CataboomEntryPopupScreen::isCharacter(c[0]) && at && dot && at < dot && dot[1];
    if (!keeps) std::abort();
    for (std::size_t i = 0; i < n; ++i)
        if (static_cast<unsigned char>(c[i]) < 0x20 || c[i] == 0x7f) std::abort();
    return 0;
}
