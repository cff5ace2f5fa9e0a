#pragma once

#include "data/VO.h"

namespace ostrelune {

// One custom analytics event: a row of the packaged event table.
class EventVo : public VO {};

} // namespace ostrelune
