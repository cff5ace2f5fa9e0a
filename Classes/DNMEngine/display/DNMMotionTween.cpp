#include "DNMEngine/display/DNMMotionTween.h"

#include "DNMEngine/display/EngineUtils.h"
#include "platform/FileUtils.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace dunmere {

namespace {

// The first value of the attribute, or null when it is absent or empty.
const char* attribute(const char** atts, const char* name) {
    for (int i = 0; atts && atts[i]; i += 2) {
        if (std::strcmp(atts[i], name) == 0) return atts[i + 1] && *atts[i + 1] ? atts[i + 1] : nullptr;
    }
    return nullptr;
}

// C atoi rules (leading number, else 0), kept inside the int range.
std::int32_t integer(const char* text) {
    if (!text) return 0;
    const long v = std::strtol(text, nullptr, 10);
    return static_cast<std::int32_t>(std::clamp<long>(v, INT32_MIN, INT32_MAX));
}

// C strtod rules: a text that is not a number reads as 0.
double decimal(const char* text) { return text ? std::strtod(text, nullptr) : 0.0; }

// Positions in a motion file are halved on a tablet.
double positionDivisor() { return EngineUtils::GetInstance()->getIsIPad() ? 2.0 : 1.0; }

} // namespace

int DNMMotionTween::getFrameCount() const { return std::clamp<int>(duration, 0, kMaxFrames); }

DNMMotionTween* DNMMotionTween::LoadMotionFromFile(const std::string& path) {
    std::string lower = path;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower.find(".xml") == std::string::npos) return nullptr;

    std::string text;
    if (!platform::FileUtils::getFileData(platform::FileUtils::fullPathForFilename(path), text)) {
        std::fprintf(stderr, "DNMMotionTween: cannot read %s\n", path.c_str());
        return nullptr;
    }
    platform::SAXParser parser;
    if (!parser.init("UTF-8")) return nullptr;
    parser.setDelegator(this);
    if (!parser.parse(text.data(), text.size())) std::fprintf(stderr, "Parsing failed in DNMMotionTween\n");
    return this;
}

void DNMMotionTween::startElement(void*, const char* name, const char** atts) {
    if (std::strcmp(name, "Motion") == 0) {
        duration = integer(attribute(atts, "duration"));
    } else if (std::strcmp(name, "Source") == 0) {
        readSource(atts);
    } else if (std::strcmp(name, "Keyframe") == 0) {
        readKeyframe(atts);
    } else if (std::strcmp(name, "Color") == 0) {
        readColor(atts);
    }
}

void DNMMotionTween::endElement(void*, const char*) {}

void DNMMotionTween::textHandler(void*, const char*, int) {}

// Absolute values: the file's top-left origin becomes the screen's bottom
// left, and its rotation turns the other way.
void DNMMotionTween::readSource(const char** atts) {
    const double divisor = positionDivisor();
    const double height = EngineUtils::GetInstance()->getLogicalHeight();
    x[0] = static_cast<float>(decimal(attribute(atts, "x")) / divisor);
    y[0] = static_cast<float>(height - decimal(attribute(atts, "y")) / divisor);
    rotation[0] = static_cast<float>(-decimal(attribute(atts, "rotation")));
    scaleX[0] = static_cast<float>(decimal(attribute(atts, "scaleX")));
    scaleY[0] = static_cast<float>(decimal(attribute(atts, "scaleY")));
    alpha[0] = 1.0f;
    baseIndex = 0;
    const char* symbol = attribute(atts, "symbolName");
    symbolName = symbol ? symbol : "";
    const double rate = decimal(attribute(atts, "frameRate"));
    frameTime = rate == 0 ? std::numeric_limits<float>::infinity() : static_cast<float>(1.0 / rate);
}

// Positions and rotation are offsets from the source; scales are absolute;
// what is not given repeats the index before.
void DNMMotionTween::readKeyframe(const char** atts) {
    const std::int32_t i = integer(attribute(atts, "index"));
    if (i < 0 || i >= kMaxFrames) {
        std::fprintf(stderr, "DNMMotionTween: keyframe index %d outside 0 to %d refused\n", i, kMaxFrames - 1);
        currentKeyframe = kNoKeyframe;
        return;
    }
    currentKeyframe = i;
    if (i == 0) return;
    const double divisor = positionDivisor();
    auto offset = [&](const char* name, const float* channel, double divide) {
        const char* v = attribute(atts, name);
        return v ? static_cast<float>(channel[baseIndex] - decimal(v) / divide) : channel[i - 1];
    };
    auto absolute = [&](const char* name, const float* channel) {
        const char* v = attribute(atts, name);
        return v ? static_cast<float>(decimal(v)) : channel[i - 1];
    };
    x[i] = offset("x", x, divisor);
    y[i] = offset("y", y, divisor);
    rotation[i] = offset("rotation", rotation, 1.0);
    scaleX[i] = absolute("scaleX", scaleX);
    scaleY[i] = absolute("scaleY", scaleY);
    alpha[i] = alpha[i - 1];
}

// The opacity of the current keyframe.
void DNMMotionTween::readColor(const char** atts) {
    const char* v = attribute(atts, "alphaMultiplier");
    if (currentKeyframe == kNoKeyframe || (!v && currentKeyframe == 0)) {
        std::fprintf(stderr, "DNMMotionTween: Color without a keyframe to apply to refused\n");
        return;
    }
    alpha[currentKeyframe] = v ? static_cast<float>(decimal(v)) : alpha[currentKeyframe - 1];
}

} // namespace dunmere
