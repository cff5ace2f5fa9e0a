// The sprite-atlas reader on arbitrary text.
#include "DNMEngine/display/DNMSpriteFrameCache.h"
#include "DNMEngine/display/EngineUtils.h"

#include "platform/Array.h"
#include "platform/Object.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Runs once before the first input, so each input is read under the same HD setting.
    dunmere::EngineUtils::GetInstance()->setIsHDDisplay(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::ScopedAutoreleasePool pool;
    // The fuzzer's bytes carry no terminating zero, so they are copied into a string first;
    // through c_str() the reader sees text only up to the first zero byte.
    const std::string text(reinterpret_cast<const char*>(data), size);
    dunmere::DNMSpriteFrameCache* cache = dunmere::DNMSpriteFrameCache::GetInstance();
    platform::safeRelease(cache->AddFramesFromDict(text.c_str()));
    cache->Dealloc();  // every input starts from an empty table
    return 0;
}
