/*
 * Defines the destructor; the weights are read by inline getters.
 */
#include "data/UserSegmentationVO.h"

namespace ostrelune {

UserSegmentationVO::~UserSegmentationVO() = default;

} // namespace ostrelune
