/*
 * Gives the default answers for a text field's watcher: all are false, meaning no refusal, so a
 * subclass overrides only the steps it wants to veto.
 */
#include "DNMEngine/display/DNMTextFieldDelegate.h"

namespace dunmere {

bool DNMTextFieldDelegate::onTextFieldAttachWithIME(DNMTextFieldTTF*) { return false; }
bool DNMTextFieldDelegate::onTextFieldDetachWithIME(DNMTextFieldTTF*) { return false; }
bool DNMTextFieldDelegate::onTextFieldInsertText(DNMTextFieldTTF*, const char*, int) { return false; }
bool DNMTextFieldDelegate::onTextFieldDeleteBackward(DNMTextFieldTTF*, const char*, int) { return false; }
bool DNMTextFieldDelegate::onDraw(DNMTextFieldTTF*) { return false; }

} // namespace dunmere
