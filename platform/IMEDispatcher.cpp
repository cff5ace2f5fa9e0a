/*
 * Keeps the list of living delegates and the one attached, and routes keyboard input to that one.
 * Delegates add and remove themselves in their constructor and destructor, and a pointer has to be
 * in the list before it can be attached. The dispatch calls do nothing while none is attached.
 */
#include "platform/IMEDispatcher.h"

#include "platform/IMEDelegate.h"

#include <algorithm>

namespace platform {

IMEDispatcher& IMEDispatcher::shared() {
    static IMEDispatcher* dispatcher = new IMEDispatcher();  // lives for the process: fields may outlive statics
    return *dispatcher;
}

bool IMEDispatcher::known(IMEDelegate* delegate) const {
    return std::find(delegates_.begin(), delegates_.end(), delegate) != delegates_.end();
}

void IMEDispatcher::addDelegate(IMEDelegate* delegate) {
    if (delegate && !known(delegate)) delegates_.push_back(delegate);
}

void IMEDispatcher::removeDelegate(IMEDelegate* delegate) {
    // Called from the delegate's destructor: its own operations are gone.
    if (attached_ == delegate) attached_ = nullptr;
    delegates_.erase(std::remove(delegates_.begin(), delegates_.end(), delegate), delegates_.end());
}

bool IMEDispatcher::attachDelegateWithIME(IMEDelegate* delegate) {
    if (!delegate || !known(delegate)) return false;
    // Already attached counts as success, with no one asked or told again.
    if (attached_ == delegate) return true;
    // Both sides are asked before anything changes, so a refusal from either leaves the former
    // delegate attached.
    if (attached_ && !attached_->canDetachWithIME()) return false;
    if (!delegate->canAttachWithIME()) return false;
    IMEDelegate* former = attached_;
    // Switched before the callbacks, so didDetachWithIME already finds the new receiver in
    // attached().
    attached_ = delegate;
    if (former) former->didDetachWithIME();
    delegate->didAttachWithIME();
    return true;
}

bool IMEDispatcher::detachDelegateWithIME(IMEDelegate* delegate) {
    if (!delegate || attached_ != delegate) return false;
    if (!delegate->canDetachWithIME()) return false;
    attached_ = nullptr;
    delegate->didDetachWithIME();
    return true;
}

void IMEDispatcher::dispatchInsertText(const char* text, int length) {
    if (attached_ && text && length > 0) attached_->insertText(text, length);
}

void IMEDispatcher::dispatchDeleteBackward() {
    if (attached_) attached_->deleteBackward();
}

std::string IMEDispatcher::getContentText() const {
    const char* text = attached_ ? attached_->getContentText() : nullptr;
    // A delegate may return null too; std::string must not be built from it.
    return text ? text : "";
}

void IMEDispatcher::dispatchKeyboardDidShow() {
    if (attached_) attached_->keyboardDidShow();
}

void IMEDispatcher::dispatchKeyboardDidHide() {
    if (attached_) attached_->keyboardDidHide();
}

} // namespace platform
