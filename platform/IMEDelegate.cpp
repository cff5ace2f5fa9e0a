/*
 * Ties a delegate's registration with the shared dispatcher to its own lifetime, and forwards its
 * attach and detach requests there.
 */
#include "platform/IMEDelegate.h"

#include "platform/IMEDispatcher.h"

namespace platform {

IMEDelegate::IMEDelegate() { IMEDispatcher::shared().addDelegate(this); }

IMEDelegate::~IMEDelegate() { IMEDispatcher::shared().removeDelegate(this); }

bool IMEDelegate::attachWithIME() { return IMEDispatcher::shared().attachDelegateWithIME(this); }

bool IMEDelegate::detachWithIME() { return IMEDispatcher::shared().detachDelegateWithIME(this); }

} // namespace platform
