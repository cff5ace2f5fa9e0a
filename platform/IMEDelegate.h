#pragma once

namespace platform {

// A receiver of keyboard text (the soft keyboard's, or the host's). Each
// delegate is known to the IME dispatcher for its whole life; at most one is
// attached at a time and receives the typed text. The defaults refuse
// attaching and ignore text. GL thread only.
class IMEDelegate {
public:
    virtual ~IMEDelegate();

    // Asks the dispatcher to make this the receiver; whether it now is.
    virtual bool attachWithIME();
    // Asks the dispatcher to stop sending text here; whether it stopped.
    virtual bool detachWithIME();

    // Whether this delegate agrees to be attached, or detached.
    virtual bool canAttachWithIME() { return false; }
    virtual bool canDetachWithIME() { return false; }
    // Told after the dispatcher attached or detached this delegate.
    virtual void didAttachWithIME() {}
    virtual void didDetachWithIME() {}
    // Typed text: `length` bytes of UTF-8 (not NUL-terminated).
    virtual void insertText(const char* /*text*/, int /*length*/) {}
    // The delete key.
    virtual void deleteBackward() {}
    // The text held so far, NUL-terminated.
    virtual const char* getContentText() { return ""; }
    // The keyboard was shown or hidden.
    virtual void keyboardDidShow() {}
    virtual void keyboardDidHide() {}

protected:
    // Registers with the dispatcher.
    IMEDelegate();
    IMEDelegate(const IMEDelegate&) = delete;
    IMEDelegate& operator=(const IMEDelegate&) = delete;
};

} // namespace platform
