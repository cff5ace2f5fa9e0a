#pragma once

#include "platform/Object.h"

namespace platform {
class String;
}

namespace dunmere {

// The speech table: one tree read from a packaged JSON file (what the JSON
// converter makes of it, a dictionary for an object), empty until a load
// succeeds. A process-wide singleton. GL thread only.
class DNMSpeechManager : public platform::Object {
public:
    static DNMSpeechManager* GetInstance();

    // Reads the package file name + ".json" as the new table; true when it
    // held JSON. An empty, missing or unparsable file keeps the table as it
    // was and gives false.
    bool LoadSpeechDataFromJSON(platform::String* name);

    // The table (not retained for the caller).
    platform::Object* GetSpeechData() const { return speechData_; }

private:
    DNMSpeechManager();
    ~DNMSpeechManager() override = default;  // the singleton lives for the process

    platform::Object* speechData_;
};

} // namespace dunmere
