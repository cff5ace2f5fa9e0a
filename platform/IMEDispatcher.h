#pragma once

#include <string>
#include <vector>

namespace platform {

class IMEDelegate;

// The engine's text-input dispatcher: knows every IME delegate, keeps the one
// attached (or none), and hands it what the keyboard types. Attaching asks
// the attached delegate to let go and the new one to agree; text typed with
// nothing attached is dropped. GL thread only.
class IMEDispatcher {
public:
    static IMEDispatcher& shared();

    void addDelegate(IMEDelegate* delegate);
    // Detaches it first when it is attached.
    void removeDelegate(IMEDelegate* delegate);

    // True when the delegate is now the attached one.
    bool attachDelegateWithIME(IMEDelegate* delegate);
    // True when the delegate was attached and agreed to let go.
    bool detachDelegateWithIME(IMEDelegate* delegate);
    IMEDelegate* attached() const { return attached_; }

    // To the attached delegate: typed UTF-8 text, and the delete key.
    void dispatchInsertText(const char* text, int length);
    void dispatchDeleteBackward();
    // The attached delegate's text; empty with none.
    std::string getContentText() const;
    void dispatchKeyboardDidShow();
    void dispatchKeyboardDidHide();

private:
    IMEDispatcher() = default;
    bool known(IMEDelegate* delegate) const;

    std::vector<IMEDelegate*> delegates_;
    IMEDelegate* attached_ = nullptr;
};

} // namespace platform
