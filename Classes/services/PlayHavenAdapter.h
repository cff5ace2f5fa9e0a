#pragma once

#include "platform/Object.h"

#include <string>

namespace quorrel {

// The ad-placement bridge over the Java class PlayhavenManager: shows the
// content of a named placement. One instance for the process; GL thread.
class PlayHavenAdapter : public platform::Object {
public:
    static PlayHavenAdapter* GetInstance();
    // Asks Java to show the placement; nothing when the method is missing.
    void CallPlacements(const std::string& name);

private:
    PlayHavenAdapter() = default;
};

// The Java wrapper: false (nothing called) when the method is missing.
bool CallPlacementsJni(const std::string& name);

} // namespace quorrel
