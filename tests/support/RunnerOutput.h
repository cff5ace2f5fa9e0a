#pragma once

#include "TempDir.h"
#include "platform/Image.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <sstream>
#include <string>

namespace vqtest {

// The folder a host runner test runs the game in, and what the run leaves
// there: the screenshots of frames ("shot<frame>.png") and the documents
// folder's user defaults ("docs/standardUserDefaults.json").
class RunnerOutput {
public:
    std::string shot(long frame) const { return dir.file("shot" + std::to_string(frame) + ".png"); }
    // The screenshot of the frame (a test failure when it cannot be read).
    platform::Image image(long frame) const {
        platform::Image i;
        EXPECT_TRUE(i.initWithPngFile(shot(frame))) << frame;
        return i;
    }
    // The user defaults as the run left them; null, with a test failure, when they do not parse.
    Json::Value defaults() const {
        Json::Value v;
        std::istringstream in(readFile(dir.file("docs/standardUserDefaults.json")));
        Json::CharReaderBuilder b;
        std::string errors;
        EXPECT_TRUE(Json::parseFromStream(b, in, &v, &errors)) << errors;
        return v;
    }

    TempDir dir;
};

} // namespace vqtest
