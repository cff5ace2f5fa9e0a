// The motion-file reader on arbitrary text, through the engine's SAX parser
// as a motion load reads a file.
#include "DNMEngine/display/DNMMotionTween.h"
#include "DNMEngine/display/EngineUtils.h"

#include "platform/SAXParser.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    dunmere::EngineUtils::GetInstance()->setLogicalSize(480, 320);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Half the inputs read as on a tablet, where positions are halved.
    dunmere::EngineUtils::GetInstance()->setIsIPad(size % 2 == 1);
    auto* motion = new dunmere::DNMMotionTween();
    platform::SAXParser parser;
    if (parser.init("UTF-8")) {
        parser.setDelegator(motion);
        parser.parse(reinterpret_cast<const char*>(data), size);
    }
    motion->release();
    return 0;
}
