#pragma once

#include "data/VO.h"

namespace ostrelune {

// One pay-table row: a hand and its payout for bet columns 1 to 5.
class PayTableVO : public VO {
public:
    ~PayTableVO() override;

    std::string getName() const { return textForKey("name"); }
    int getOne() const { return intForKey("one"); }
    int getTwo() const { return intForKey("two"); }
    int getThree() const { return intForKey("three"); }
    int getFour() const { return intForKey("four"); }
    int getFive() const { return intForKey("five"); }
};

} // namespace ostrelune
