/*
 * Edits a UTF-8 string and shows it, or the placeholder, on the inherited engine label. Typed text
 * goes from insertText past the delegate to setString, which replaces the string, shows it and
 * recounts its characters; a line feed leads on to detachWithIME. The label is written directly,
 * not through the base's setText, so getString and not getText returns what was typed.
 */
#include "DNMEngine/display/DNMTextFieldTTF.h"

#include "DNMEngine/display/DNMEngineLabel.h"
#include "DNMEngine/display/DNMTextFieldDelegate.h"
#include "platform/GLView.h"
#include "platform/IMEDispatcher.h"

#include <cstring>

namespace dunmere {

namespace {

// True for bytes 0x80 to 0xBF, which never start a UTF-8 character. In "é" (C3 A9) only C3 counts
// as a start, so it is one character.
bool continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

} // namespace

std::int32_t DNMTextFieldTTF::CountCharacters(const char* text) {
    std::int32_t n = 0;
    for (const char* p = text; p && *p; ++p)
        if (!continuation(static_cast<unsigned char>(*p))) ++n;
    return n;
}

DNMTextFieldTTF::DNMTextFieldTTF(const std::string& fontName, float size, platform::TextAlignment alignment)
    : DNMTTFLabel(fontName, size, alignment) {}

DNMTextFieldTTF::~DNMTextFieldTTF() {
    // A field that goes while typing into it takes the keyboard with it.
    if (platform::IMEDispatcher::shared().attached() == this) platform::GLView::shared().setIMEKeyboardState(false);
}

bool DNMTextFieldTTF::attachWithIME() {
    // The keyboard follows the base's answer, so a refused attach does not open it.
    const bool attached = platform::IMEDelegate::attachWithIME();
    if (attached) platform::GLView::shared().setIMEKeyboardState(true);
    return attached;
}

bool DNMTextFieldTTF::detachWithIME() {
    const bool detached = platform::IMEDelegate::detachWithIME();
    if (detached) platform::GLView::shared().setIMEKeyboardState(false);
    return detached;
}

// The delegate's true means refuse while this result means allow, hence the negation; without a
// delegate attaching is allowed.
bool DNMTextFieldTTF::canAttachWithIME() { return !(delegate_ && delegate_->onTextFieldAttachWithIME(this)); }

bool DNMTextFieldTTF::canDetachWithIME() { return !(delegate_ && delegate_->onTextFieldDetachWithIME(this)); }

void DNMTextFieldTTF::show() { getDNMEngineLabel()->setString(input_.empty() ? placeholder_ : input_); }

void DNMTextFieldTTF::setString(const char* text) {
    input_ = text ? text : "";
    show();
    charCount_ = CountCharacters(input_.c_str());
}

void DNMTextFieldTTF::setPlaceHolder(const char* text) {
    placeholder_ = text ? text : "";
    if (input_.empty()) show();
}

void DNMTextFieldTTF::insertText(const char* text, int length) {
    if (!text || length <= 0) return;
    std::string typed(text, std::size_t(length));
    // The field holds C text: a zero byte ends what was typed.
    typed.resize(std::strlen(typed.c_str()));
    const std::size_t feed = typed.find('\n');
    // For "ab\ncd" the field takes "ab", drops "cd" and then ends the entry.
    const bool endsEntry = feed != std::string::npos;
    if (endsEntry) typed.resize(feed);
    if (!typed.empty()) {
        // A refusal here also skips the line feed, so the keyboard stays open.
        if (delegate_ && delegate_->onTextFieldInsertText(this, typed.c_str(), int(typed.size()))) return;
        charCount_ += CountCharacters(typed.c_str());
        setString((input_ + typed).c_str());
    }
    if (!endsEntry) return;
    if (delegate_ && delegate_->onTextFieldInsertText(this, "\n", 1)) return;
    detachWithIME();
}

void DNMTextFieldTTF::deleteBackward() {
    if (input_.empty()) return;
    // k becomes the byte length of the last character: for "aé" (61 C3 A9) it steps over A9, stops
    // at C3 and is 2, leaving one byte.
    std::size_t k = 1;
    while (k < input_.size() && continuation(static_cast<unsigned char>(input_[input_.size() - k]))) ++k;
    const std::size_t start = input_.size() - k;
    // Asked before anything changes, so the delegate still finds the character in the field.
    if (delegate_ && delegate_->onTextFieldDeleteBackward(this, input_.c_str() + start, int(k))) return;
    if (input_.size() > k) {
        setString(input_.substr(0, start).c_str());
        return;
    }
    // The text was a single character; emptying it brings the placeholder back.
    input_.clear();
    charCount_ = 0;
    show();
}

void DNMTextFieldTTF::HandleTouchEnd(int x, int y) {
    if (ContainsPoint(x, y)) attachWithIME();
    else detachWithIME();
}

} // namespace dunmere
