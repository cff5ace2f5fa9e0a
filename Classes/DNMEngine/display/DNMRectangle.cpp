/*
 * Fills a rectangle's four public fields from plain values or from another rectangle; a null
 * source changes nothing.
 */
#include "DNMEngine/display/DNMRectangle.h"

namespace dunmere {

void DNMRectangle::CreateFrom(float x_, float y_, float width_, float height_) {
    x = x_;
    y = y_;
    width = width_;
    height = height_;
}

void DNMRectangle::CopyFromRectangle(const DNMRectangle* other) {
    if (!other) return;
    CreateFrom(other->x, other->y, other->width, other->height);
}

} // namespace dunmere
