/*
 * Turns the host's touch arrays into events for the director's touch dispatcher, and passes
 * keyboard requests on to the Java renderer. A begin creates a Touch and records it by id in
 * touches_; moves, ends and cancels find that same object again, so handlers see one Touch from
 * begin to lift. Ends and cancels also drop the record, which frees the id for a later begin.
 */
#include "platform/GLView.h"

#include "platform/Director.h"
#include "platform/IMEDispatcher.h"
#include "platform/Jni.h"
#include "platform/Layer.h"
#include "platform/Log.h"
#include "platform/Set.h"
#include "platform/Touch.h"

namespace platform {

GLView& GLView::shared() {
    static GLView* view = new GLView();  // lives for the process
    return *view;
}

void GLView::setFrameSize(float width, float height) { frame_ = Size(width, height); }

// Java is told on each call, but the IME delegate hears only of changes: opening twice gives one
// keyboardDidShow. The flag is stored first, so isKeyboardShown() is already right inside that
// callback.
void GLView::setIMEKeyboardState(bool open) {
    const bool changed = open != keyboardShown_;
    keyboardShown_ = open;
    JniMethodInfo m;
    if (Jni::getStaticMethodInfo(m, "com/velqora/engine/EngineRenderer", "setKeyboardState", "(Z)V")) {
        m.env->CallStaticVoidMethod(m.classID, m.methodID, jboolean(open ? JNI_TRUE : JNI_FALSE));
        Jni::clearException(m.env);
    }
    if (!changed) return;
    if (open) IMEDispatcher::shared().dispatchKeyboardDidShow();
    else IMEDispatcher::shared().dispatchKeyboardDidHide();
}

namespace {

// Hands one touch event to the director's dispatcher; the set goes with it.
void dispatch(void (TouchDispatcher::*handler)(Set*, Event*), Set* touches) {
    Event* event = new Event();
    (Director::shared().getTouchDispatcher().*handler)(touches, event);
    event->release();
    touches->release();
}

} // namespace

void GLView::handleTouchesBegin(int count, const int ids[], const float xs[], const float ys[]) {
    Set* set = new Set();
    for (int i = 0; i < count; ++i) {
        if (touches_.count(ids[i])) {
            logTag("GLView", "touch %d began twice; ignored", ids[i]);
            continue;
        }
        // The reference from new belongs to touches_ until downTouches lifts the touch.
        auto* t = new Touch();
        t->setTouchInfo(ids[i], xs[i], ys[i]);
        touches_[ids[i]] = t;
        set->addObject(t);
    }
    dispatch(&TouchDispatcher::touchesBegan, set);
}

void GLView::handleTouchesMove(int count, const int ids[], const float xs[], const float ys[]) {
    dispatch(&TouchDispatcher::touchesMoved, downTouches(false, count, ids, xs, ys));
}

void GLView::handleTouchesEnd(int count, const int ids[], const float xs[], const float ys[]) {
    dispatch(&TouchDispatcher::touchesEnded, downTouches(true, count, ids, xs, ys));
}

void GLView::handleTouchesCancel(int count, const int ids[], const float xs[], const float ys[]) {
    dispatch(&TouchDispatcher::touchesCancelled, downTouches(true, count, ids, xs, ys));
}

Set* GLView::downTouches(bool lift, int count, const int ids[], const float xs[], const float ys[]) {
    Set* set = new Set();
    for (int i = 0; i < count; ++i) {
        auto it = touches_.find(ids[i]);
        // Skipped ids shrink the set: with only touch 3 down, an end for 3 and 7 dispatches one
        // touch.
        if (it == touches_.end()) continue;
        it->second->setTouchInfo(ids[i], xs[i], ys[i]);
        // Added before the release below, which could otherwise destroy the touch before its
        // handlers run.
        set->addObject(it->second);
        if (lift) {
            it->second->release();  // the set holds it for the event
            touches_.erase(it);
        }
    }
    return set;
}

} // namespace platform
