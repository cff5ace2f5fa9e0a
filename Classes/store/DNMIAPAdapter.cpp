#include "store/DNMIAPAdapter.h"

#include "services/MiscAdapter.h"

namespace dunmere {

bool DNMIAPAdapter::HaveNetwork() { return MiscAdapter::IsConnectedToNetwork(); }

} // namespace dunmere
