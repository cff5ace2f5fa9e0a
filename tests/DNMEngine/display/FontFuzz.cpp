// The SAX layer with the bitmap-font delegate on arbitrary bytes: the
// description is read as a font file, then measured and laid out.
#include "DNMEngine/display/DNMFontLetter.h"
#include "DNMEngine/display/DNMFontManager.h"
#include "DNMEngine/display/EngineUtils.h"

#include "platform/FileUtils.h"
#include "platform/Object.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

std::string fontBase;  // "<temporary folder>/fuzz": the input is written as its "-hd.fnt"

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    dunmere::EngineUtils::GetInstance()->setIsHDDisplay(true);
    char folder[] = "/tmp/vq-font-fuzz-XXXXXX";
    if (!mkdtemp(folder)) std::abort();
    fontBase = std::string(folder) + "/fuzz";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::ScopedAutoreleasePool pool;
    if (!platform::FileUtils::writeDiskFile(fontBase + "-hd.fnt",
                                            std::string(reinterpret_cast<const char*>(data), size)))
        std::abort();
    auto* font = new dunmere::DNMFontManager;
    font->InitializeWithFontTexture(nullptr, 1, 2, fontBase, 1, size % 2 ? 252 : 251);
    const std::string text = "0123,456.78$ \xC3\xA9";
    font->getWidthOfString(text);
    font->getHeightOfString();
    for (std::int32_t alignment : {-1, 0, 1}) font->DrawString(10.5f, 20.5f, text, alignment);
    font->DrawMultipleLineString(3, 0, 300, text, 0);
    if (dunmere::DNMFontLetter* last = font->GetLetterForIndex(-1)) (void)last->xadvance;
    font->release();
    return 0;
}
