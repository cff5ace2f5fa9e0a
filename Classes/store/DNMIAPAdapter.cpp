#include "store/DNMIAPAdapter.h"

#include "store/IAPDefaultValidationResponse.h"

#include "DNMEngine/core/DNMNotificationCenter.h"
#include "services/MiscAdapter.h"

#include "platform/Log.h"

namespace dunmere {

namespace {
const char* const kProductsReceived = "DNMIAPAdapter::ProductsReceived";
}

DNMIAPAdapter* DNMIAPAdapter::getInstance() {
    static DNMIAPAdapter* instance = [] {
        auto* adapter = new DNMIAPAdapter();  // lives for the process
        DNMNotificationCenter::sharedNotificationCenter()->addObserver(
            adapter, VQ_SEL_OBJECT(DNMIAPAdapter::productsReceived), kProductsReceived, nullptr);
        return adapter;
    }();
    return instance;
}

bool DNMIAPAdapter::HaveNetwork() { return MiscAdapter::IsConnectedToNetwork(); }

void DNMIAPAdapter::requestProducts() {
    if (!HaveNetwork()) {
        platform::log("[IAP] requestProducts: offline");
        if (defaultListener_) defaultListener_->ProductRequestFaild();
        return;
    }
    if (defaultListener_) defaultListener_->ProductRequestPosted();
    DNMNotificationCenter::sharedNotificationCenter()->postNotification(kProductsReceived);
}

void DNMIAPAdapter::productsReceived(platform::Object*) {
    if (defaultListener_) defaultListener_->ProductRequestCompleted();
}

} // namespace dunmere
