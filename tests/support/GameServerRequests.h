#pragma once

#include <json/json.h>

#include <memory>
#include <string>
#include <vector>

namespace vqtest {

// A JSON-RPC call to the local game server as the game writes it: text
// parameters followed by an integer 0.
inline std::string gameServerCall(const std::string& method, const std::vector<std::string>& params, int id = 1) {
    Json::Value r;
    r["jsonrpc"] = "2.0";
    r["id"] = id;
    r["method"] = method;
    r["params"] = Json::Value(Json::arrayValue);
    for (const std::string& p : params) r["params"].append(p);
    r["params"].append(0);
    return Json::FastWriter().write(r);
}

// The text as JSON; null when it is none.
inline Json::Value parsedJson(const std::string& text) {
    Json::Value v;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    reader->parse(text.data(), text.data() + text.size(), &v, &errors);
    return v;
}

} // namespace vqtest
