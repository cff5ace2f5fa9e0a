#pragma once

#include "data/VO.h"

namespace ostrelune {

// A coin package of the store.
class CoinPackageVO : public VO {
public:
    ~CoinPackageVO() override;

    std::string getId() const { return textForKey("id"); }  // the store's short product id
    int getValue() const { return intForKey("value"); }     // coins given
    void setValue(int coins);
    float getDollarValue() const { return floatForKey("dollarValue"); }
    std::string getTitle() const { return textForKey("title"); }
    int getBonusValue() const { return intForKey("bonus"); }  // bonus percentage
};

} // namespace ostrelune
