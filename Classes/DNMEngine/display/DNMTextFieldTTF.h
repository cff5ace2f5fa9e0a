#pragma once

#include "DNMEngine/display/DNMTTFLabel.h"
#include "platform/IMEDelegate.h"

#include <cstdint>
#include <string>

namespace dunmere {

class DNMTextFieldDelegate;

// An editable one-line text box: a TrueType label that takes typed UTF-8
// text from the keyboard through the engine's text-input dispatcher. It
// counts characters, not bytes, deletes one whole character at a time,
// shows its placeholder while empty, and ends the entry (closes the
// keyboard) at a line feed, whose text is dropped. A delegate may veto each
// step. What is typed is never written to a log: it may be an e-mail
// address. The delegate is not owned. GL thread only.
class DNMTextFieldTTF : public DNMTTFLabel, public platform::IMEDelegate {
public:
    DNMTextFieldTTF(const std::string& fontName, float size, platform::TextAlignment alignment);
    ~DNMTextFieldTTF() override;

    virtual DNMTextFieldDelegate* getDelegate() { return delegate_; }
    virtual void setDelegate(DNMTextFieldDelegate* delegate) { delegate_ = delegate; }
    virtual std::int32_t getCharCount() { return charCount_; }
    // Becomes the keyboard's receiver and opens the keyboard; whether it did.
    bool attachWithIME() override;
    // Stops receiving and closes the keyboard; whether it did.
    bool detachWithIME() override;
    bool canAttachWithIME() override;
    bool canDetachWithIME() override;
    // Appends typed text up to its first line feed; a line feed then ends the entry.
    void insertText(const char* text, int length) override;
    // Removes the last character.
    void deleteBackward() override;
    const char* getContentText() override { return input_.c_str(); }
    // Replaces the text (null empties it).
    virtual void setString(const char* text);
    virtual const char* getString() { return input_.c_str(); }
    // Replaces the placeholder (null empties it); shown at once while the text is empty.
    virtual void setPlaceHolder(const char* text);
    virtual const char* getPlaceHolder() { return placeholder_.c_str(); }

    // A touch released at (x, y): inside the field attaches, outside detaches.
    void HandleTouchEnd(int x, int y);

    // The characters of UTF-8 text: every byte before the first zero that is
    // not a continuation byte.
    static std::int32_t CountCharacters(const char* text);

private:
    void show();

    std::string input_;
    std::string placeholder_;
    DNMTextFieldDelegate* delegate_ = nullptr;
    std::int32_t charCount_ = 0;
};

} // namespace dunmere
