#pragma once

#include "platform/Geometry.h"

#include <map>

namespace platform {

class Set;
class Touch;

// The engine's view of the GL surface the host made: its frame size in
// pixels, and the entry for the host's touch events. GL thread only.
class GLView {
public:
    // The one view, made on first use.
    static GLView& shared();

    void setFrameSize(float width, float height);
    Size getFrameSize() const { return frame_; }

    // Touch events from the host: `count` touches, each an id and a location
    // in surface pixels with the origin at the top left. Each becomes one
    // event for the director's touch dispatcher. A begin for an id already
    // down, or a move or end for an id that is not down, is ignored.
    void handleTouchesBegin(int count, const int ids[], const float xs[], const float ys[]);
    void handleTouchesMove(int count, const int ids[], const float xs[], const float ys[]);
    void handleTouchesEnd(int count, const int ids[], const float xs[], const float ys[]);
    void handleTouchesCancel(int count, const int ids[], const float xs[], const float ys[]);

    std::size_t touchesDown() const { return touches_.size(); }

    // Opens or closes the soft keyboard: the Java side's renderer is told
    // ("setKeyboardState"); nothing more without a Java VM.
    void setIMEKeyboardState(bool open);
    bool isKeyboardShown() const { return keyboardShown_; }

private:
    GLView() = default;
    // The event's touches that are down, moved to their new locations (a new
    // set, for dispatch); `lift` takes them off the record of those down.
    Set* downTouches(bool lift, int count, const int ids[], const float xs[], const float ys[]);

    Size frame_;
    std::map<int, Touch*> touches_;  // retained while down
    bool keyboardShown_ = false;
};

} // namespace platform
