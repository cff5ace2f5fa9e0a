/*
 * Connects layers to touch input. A layer is registered with the director's dispatcher while it is
 * both running and touch-enabled, and a change to either condition goes through
 * updateRegistration(). The dispatcher holds plain pointers and passes each non-empty set of
 * touches to its delegates through one shared template.
 */
#include "platform/Layer.h"

#include "platform/Director.h"
#include "platform/Set.h"
#include "platform/Touch.h"

#include <algorithm>

namespace platform {

// Empty defaults, so a delegate overrides just the phases it needs.
void TouchDelegate::touchesBegan(Set*, Event*) {}
void TouchDelegate::touchesMoved(Set*, Event*) {}
void TouchDelegate::touchesEnded(Set*, Event*) {}
void TouchDelegate::touchesCancelled(Set*, Event*) {}

Layer::~Layer() {
    // The dispatcher does not own its delegates; a layer destroyed while registered would leave it
    // a dangling pointer.
    if (registered_) Director::shared().getTouchDispatcher().removeDelegate(this);
}

Layer* Layer::create() {
    auto* l = new Layer();
    l->init();
    l->autorelease();
    return l;
}

void Layer::onEnter() {
    // Runs first because it sets the running state read below. It also enters the children, so
    // touch-enabled child layers register, and receive touches, before their parent.
    Node::onEnter();
    updateRegistration();
}

void Layer::onExit() {
    Node::onExit();
    updateRegistration();
}

void Layer::setTouchEnabled(bool enabled) {
    touchEnabled_ = enabled;
    updateRegistration();
}

void Layer::updateRegistration() {
    bool want = touchEnabled_ && isRunning();
    // registered_ mirrors the dispatcher's list, so repeated calls with the same outcome change
    // nothing.
    if (want == registered_) return;
    TouchDispatcher& d = Director::shared().getTouchDispatcher();
    if (want) d.addDelegate(this);
    else d.removeDelegate(this);
    registered_ = want;
}

void TouchDispatcher::addDelegate(TouchDelegate* delegate) {
    if (delegate && !hasDelegate(delegate)) delegates_.push_back(delegate);
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
    delegates_.erase(std::remove(delegates_.begin(), delegates_.end(), delegate), delegates_.end());
}

bool TouchDispatcher::hasDelegate(const TouchDelegate* delegate) const {
    return std::find(delegates_.begin(), delegates_.end(), delegate) != delegates_.end();
}

template <typename Handler>
void TouchDispatcher::dispatch(Handler handler, Set* touches, Event* event) {
    if (!touches || touches->empty()) return;
    // A handler may register or remove delegates: walk a snapshot, skipping
    // any removed meanwhile.
    std::vector<TouchDelegate*> snapshot = delegates_;
    // A delegate added by a handler waits for the next event. The membership test compares
    // pointers without dereferencing them, so a removed delegate may already be destroyed.
    for (TouchDelegate* d : snapshot)
        if (hasDelegate(d)) (d->*handler)(touches, event);
}

void TouchDispatcher::touchesBegan(Set* t, Event* e) { dispatch(&TouchDelegate::touchesBegan, t, e); }
void TouchDispatcher::touchesMoved(Set* t, Event* e) { dispatch(&TouchDelegate::touchesMoved, t, e); }
void TouchDispatcher::touchesEnded(Set* t, Event* e) { dispatch(&TouchDelegate::touchesEnded, t, e); }
void TouchDispatcher::touchesCancelled(Set* t, Event* e) { dispatch(&TouchDelegate::touchesCancelled, t, e); }

} // namespace platform
