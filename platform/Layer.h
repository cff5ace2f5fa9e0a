#pragma once

#include "platform/Node.h"

#include <vector>

namespace platform {

class Event;
class Set;

// Receives the engine's multi-touch events: each handler gets the touches
// (platform::Touch) that changed in one event, in the order the host reported them.
class TouchDelegate {
public:
    virtual ~TouchDelegate() = default;
    virtual void touchesBegan(Set* touches, Event* event);
    virtual void touchesMoved(Set* touches, Event* event);
    virtual void touchesEnded(Set* touches, Event* event);
    virtual void touchesCancelled(Set* touches, Event* event);
};

// A node that can receive touches: once touch is enabled it gets every
// touch event while it is part of the running scene.
class Layer : public Node, public TouchDelegate {
public:
    Layer() = default;
    ~Layer() override;

    static Layer* create();  // autoreleased

    void onEnter() override;
    void onExit() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }

private:
    void updateRegistration();
    bool touchEnabled_ = false;
    bool registered_ = false;
};

// Hands the host's touch events to every registered delegate, in the order
// they registered. GL thread only.
class TouchDispatcher {
public:
    void addDelegate(TouchDelegate* delegate);
    void removeDelegate(TouchDelegate* delegate);
    bool hasDelegate(const TouchDelegate* delegate) const;
    std::size_t delegateCount() const { return delegates_.size(); }

    void touchesBegan(Set* touches, Event* event);
    void touchesMoved(Set* touches, Event* event);
    void touchesEnded(Set* touches, Event* event);
    void touchesCancelled(Set* touches, Event* event);

private:
    template <typename Handler> void dispatch(Handler handler, Set* touches, Event* event);
    std::vector<TouchDelegate*> delegates_;
};

} // namespace platform
