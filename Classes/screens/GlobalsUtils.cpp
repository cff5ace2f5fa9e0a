#include "screens/GlobalsUtils.h"

#include "DNMEngine/network/JSONRPCClient.h"
#include "platform/Settings.h"

namespace vqr {

GlobalsUtils* GlobalsUtils::getInstance() {
    static GlobalsUtils* instance = nullptr;
    if (!instance) {
        dunmere::JSONRPCClient::SetURL(platform::Settings::getUrl("serverUrl"));
        instance = new GlobalsUtils();
    }
    return instance;
}

} // namespace vqr
