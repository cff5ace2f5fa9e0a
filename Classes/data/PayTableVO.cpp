/*
 * Gives pay-table rows their one out-of-line destructor, otherwise defaulted.
 */
#include "data/PayTableVO.h"

namespace ostrelune {

PayTableVO::~PayTableVO() = default;

} // namespace ostrelune
