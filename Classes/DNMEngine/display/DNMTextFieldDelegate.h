#pragma once

namespace dunmere {

class DNMTextFieldTTF;

// What watches a text field and may veto its steps: each operation returns
// true to refuse. The defaults refuse nothing.
class DNMTextFieldDelegate {
public:
    virtual ~DNMTextFieldDelegate() = default;

    // True keeps the keyboard closed for the field.
    virtual bool onTextFieldAttachWithIME(DNMTextFieldTTF* sender);
    // True keeps it open.
    virtual bool onTextFieldDetachWithIME(DNMTextFieldTTF* sender);
    // True refuses the typed text (`length` bytes), or the line feed that ends the entry.
    virtual bool onTextFieldInsertText(DNMTextFieldTTF* sender, const char* text, int length);
    // True keeps the last character (`length` bytes at `text`).
    virtual bool onTextFieldDeleteBackward(DNMTextFieldTTF* sender, const char* text, int length);
    // Not called by the field.
    virtual bool onDraw(DNMTextFieldTTF* sender);
};

} // namespace dunmere
