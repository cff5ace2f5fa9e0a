#pragma once

#include "platform/Object.h"

namespace vqr {

// The install-tracking bridge. Only the install report is here so far.
class HasoffersAdapter : public platform::Object {
public:
    static HasoffersAdapter* GetInstance();
    static void TrackInstalls();

private:
    HasoffersAdapter() = default;
};

} // namespace vqr
