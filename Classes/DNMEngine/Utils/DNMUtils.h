#pragma once

#include "platform/Geometry.h"

#include <string>

namespace dunmere {

// Static geometry helpers and the asset-name suffix; all arithmetic in
// single precision.
class DNMUtils {
public:
    static float DistanceBetween(float x1, float y1, float x2, float y2);
    // All four edges count as inside.
    static bool IsPointInsideRectangle(float px, float py, float rx, float ry, float width, float height);
    static bool IsPointInEllipse(float px, float py, float cx, float cy, float rx, float ry);
    // Strictly between (x1, y1) and (x2, y2): the edges count as outside.
    static bool IsPoint(float px, float py, float x1, float y1, float x2, float y2);
    // In radians.
    static float AngleBetween(float x1, float y1, float x2, float y2);
    // target when it is closer than 2 to current, else a divisor-th of the way there.
    static float FollowValue(float current, float target, float divisor);
    // low + (high - low) * r / 2^31 for the next r of lrand48.
    static float RandomFloatBetween(float low, float high);
    // Rotates point about centre by angle (radians, counter-clockwise); the
    // result is cut to whole numbers.
    static platform::Point RotatePoint(platform::Point point, platform::Point centre, float angle);
    // The file of an asset's base name: the name, "-hd" on a high-definition
    // display, and the extension (textures: "-hd.png" or ".png").
    static std::string AppendSuffix(const std::string& name, const std::string& extension = ".png");
    // Where to read an asset file from: a downloaded copy in the documents
    // folder wins over the one the package holds under the file name.
    static std::string PathPreferringDocuments(const std::string& fileName);
};

} // namespace dunmere
