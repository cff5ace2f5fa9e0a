#include "store/DNMIAPAdapter.h"

#include "services/MiscAdapter.h"

#include "platform/Log.h"

namespace dunmere {

DNMIAPAdapter* DNMIAPAdapter::getInstance() {
    static DNMIAPAdapter* instance = new DNMIAPAdapter();  // lives for the process
    return instance;
}

bool DNMIAPAdapter::HaveNetwork() { return MiscAdapter::IsConnectedToNetwork(); }

void DNMIAPAdapter::BuyProduct(const std::string& productId) { platform::log("BuyProduct %s", productId.c_str()); }

} // namespace dunmere
