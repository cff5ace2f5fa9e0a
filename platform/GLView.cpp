#include "platform/GLView.h"

#include "platform/Director.h"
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

void GLView::handleTouchesBegin(int count, const int ids[], const float xs[], const float ys[]) {
    Set* set = new Set();
    for (int i = 0; i < count; ++i) {
        if (touches_.count(ids[i])) {
            logTag("GLView", "touch %d began twice; ignored", ids[i]);
            continue;
        }
        auto* t = new Touch();
        t->setTouchInfo(ids[i], xs[i], ys[i]);
        touches_[ids[i]] = t;
        set->addObject(t);
    }
    Event* event = new Event();
    Director::shared().getTouchDispatcher().touchesBegan(set, event);
    event->release();
    set->release();
}

void GLView::handleTouchesMove(int count, const int ids[], const float xs[], const float ys[]) {
    Set* set = new Set();
    for (int i = 0; i < count; ++i) {
        auto it = touches_.find(ids[i]);
        if (it == touches_.end()) continue;
        it->second->setTouchInfo(ids[i], xs[i], ys[i]);
        set->addObject(it->second);
    }
    Event* event = new Event();
    Director::shared().getTouchDispatcher().touchesMoved(set, event);
    event->release();
    set->release();
}

void GLView::handleTouchesEnd(int count, const int ids[], const float xs[], const float ys[]) {
    finish(false, count, ids, xs, ys);
}

void GLView::handleTouchesCancel(int count, const int ids[], const float xs[], const float ys[]) {
    finish(true, count, ids, xs, ys);
}

void GLView::finish(bool cancelled, int count, const int ids[], const float xs[], const float ys[]) {
    Set* set = new Set();
    for (int i = 0; i < count; ++i) {
        auto it = touches_.find(ids[i]);
        if (it == touches_.end()) continue;
        it->second->setTouchInfo(ids[i], xs[i], ys[i]);
        set->addObject(it->second);
        it->second->release();  // the set holds it for the event
        touches_.erase(it);
    }
    Event* event = new Event();
    TouchDispatcher& d = Director::shared().getTouchDispatcher();
    if (cancelled) d.touchesCancelled(set, event);
    else d.touchesEnded(set, event);
    event->release();
    set->release();
}

} // namespace platform
