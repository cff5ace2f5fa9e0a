#pragma once

#include "data/VO.h"

namespace ostrelune {

// The segmentation weights of one user action.
class UserSegmentationVO : public VO {
public:
    ~UserSegmentationVO() override;

    float getActivity_factor() const { return floatForKey("activity_factor"); }
    float getMonetization_factor() const { return floatForKey("monetization_factor"); }
    float getVirality_factor() const { return floatForKey("virality_factor"); }
};

} // namespace ostrelune
