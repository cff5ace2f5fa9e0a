/*
 * Answers 2D geometry questions and picks asset names and paths. The functions keep no state of
 * their own; random numbers advance the process-wide lrand48 sequence, and the display and file
 * lookups go to EngineUtils and DNMFileSaverAdapter.
 */
#include "DNMEngine/Utils/DNMUtils.h"

#include "DNMEngine/display/EngineUtils.h"
#include "DNMEngine/network/DNMFileSaverAdapter.h"

#include <cmath>
#include <cstdlib>

namespace dunmere {

float DNMUtils::DistanceBetween(float x1, float y1, float x2, float y2) {
    float dx = x2 - x1;
    float dy = y2 - y1;
    return std::sqrt(dx * dx + dy * dy);
}

bool DNMUtils::IsPointInsideRectangle(float px, float py, float rx, float ry, float width, float height) {
    return px >= rx && px <= rx + width && py >= ry && py <= ry + height;
}

bool DNMUtils::IsPointInEllipse(float px, float py, float cx, float cy, float rx, float ry) {
    float dx = px - cx;
    float dy = py - cy;
    return dx * dx / (rx * rx) + dy * dy / (ry * ry) <= 1;
}

bool DNMUtils::IsPoint(float px, float py, float x1, float y1, float x2, float y2) {
    return px > x1 && px < x2 && py > y1 && py < y2;
}

float DNMUtils::AngleBetween(float x1, float y1, float x2, float y2) {
    // The result lies between -pi and pi; two equal points give 0 and no error.
    return std::atan2(y2 - y1, x2 - x1);
}

float DNMUtils::FollowValue(float current, float target, float divisor) {
    return EngineUtils::FollowValue(current, target, divisor);
}

float DNMUtils::RandomFloatBetween(float low, float high) {
    // A float holds 24 significant bits, so draws close to 2^31 round up to 2147483648 and high
    // itself can be returned.
    float r = static_cast<float>(lrand48());
    return low + (high - low) * r / 2147483648.0f;
}

platform::Point DNMUtils::RotatePoint(platform::Point point, platform::Point centre, float angle) {
    float c = std::cos(angle);
    float s = std::sin(angle);
    float dx = point.x - centre.x;
    float dy = point.y - centre.y;
    // The offset is cut before the centre is added, then the sum is cut again: centre 10.5 with a
    // turned offset of 2.7 gives 12.5, then 12, where one cut of 13.2 would give 13.
    return platform::Point(std::trunc(centre.x + std::trunc(dx * c - dy * s)),
                           std::trunc(centre.y + std::trunc(dx * s + dy * c)));
}

std::string DNMUtils::AppendSuffix(const std::string& name, const std::string& extension) {
    return name + (EngineUtils::GetInstance()->getIsHDDisplay() ? "-hd" : "") + extension;
}

std::string DNMUtils::PathPreferringDocuments(const std::string& fileName) {
    const std::string documents = DNMFileSaverAdapter::GetFilePathInDocuments(fileName);
    return !documents.empty() && DNMFileSaverAdapter::FileExistAtPath(documents) ? documents : fileName;
}

} // namespace dunmere
