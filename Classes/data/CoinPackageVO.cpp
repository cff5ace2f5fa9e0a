/*
 * Writes the package's coin count into its parameters under "value", the key getValue reads.
 */
#include "data/CoinPackageVO.h"

#include "DNMEngine/core/DNMString.h"

namespace ostrelune {

CoinPackageVO::~CoinPackageVO() = default;

void CoinPackageVO::setValue(int coins) {
    getParams()->setObject(dunmere::DNMString::createWithInt(coins), "value");
}

} // namespace ostrelune
