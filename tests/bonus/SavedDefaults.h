#pragma once

// The user defaults as the test's documents folder holds them on disk once
// the writes asked for have ended, read anew at each call.

#include "TestJvm.h"

#include "DNMEngine/core/DNMUserDefaults.h"

#include <json/json.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace vqtest {

inline Json::Value savedDefaults() {
    dunmere::DNMUserDefaults::standardUserDefaults()->flush();  // the writes asked for so far have ended
    std::ifstream in(documentsDir() + "/standardUserDefaults.json");
    std::stringstream text;
    text << in.rdbuf();
    Json::Value doc;
    Json::Reader().parse(text.str(), doc);
    return doc;
}

// A number of that file, stored as text or as a number.
inline double savedNumber(const Json::Value& v) { return v.isString() ? std::atof(v.asCString()) : v.asDouble(); }

inline double savedNumber(const Json::Value& doc, const char* key) { return savedNumber(doc[key]); }

} // namespace vqtest
