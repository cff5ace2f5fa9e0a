#pragma once

#include "data/VO.h"

#include <string>

namespace ostrelune {

// One custom analytics event: a row of the packaged event table, its six
// members read as text ("" when a member is absent). Autoreleased when made.
class EventVo : public VO {
public:
    std::string getEventName() const { return textForKey("eventName"); }
    std::string getSubEvent1() const { return textForKey("subEvent1"); }
    std::string getSubEvent2() const { return textForKey("subEvent2"); }
    std::string getSubEvent3() const { return textForKey("subEvent3"); }
    std::string getValue() const { return textForKey("value"); }
    std::string getLevel() const { return textForKey("level"); }
    // Stores the text as a string-typed value under "value".
    void setValue(const std::string& value);
};

} // namespace ostrelune
