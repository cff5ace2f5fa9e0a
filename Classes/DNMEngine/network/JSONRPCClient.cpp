/*
 * Turns a method name and string parameters into a JSON-RPC text and ties its outcome to the
 * caller's selectors. Call builds the text and a holder; SendData registers the holder with the
 * notification centre and passes the text to DataConnection, whose ticket the holder then keeps. A
 * finished holder parks itself in the client's list until the next SendData replaces that list.
 */
#include "DNMEngine/network/JSONRPCClient.h"

#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/core/DNMString.h"
#include "DNMEngine/network/DataConnection.h"
#include "DNMEngine/network/DataConnectionHolder.h"
#include "platform/Settings.h"

#include <json/json.h>

namespace dunmere {

JSONRPCClient::JSONRPCClient() : canRemoveHolders_(new platform::Array()) {}

JSONRPCClient* JSONRPCClient::getInstance() {
    static JSONRPCClient* client = new JSONRPCClient();  // lives for the process
    return client;
}

void JSONRPCClient::SetURL(const std::string& url) {
    getInstance()->setServerURL(url);
}

void JSONRPCClient::setCanRemoveHolders(platform::Array* holders) {
    if (holders == canRemoveHolders_) return;
    // Retained before the old array is released, so the new one is held throughout the exchange.
    if (holders) holders->retain();
    if (canRemoveHolders_) canRemoveHolders_->release();
    canRemoveHolders_ = holders;
}

// Once ended is set, later parameters are dropped: "a", "__null__", "b" gives only "a".
void JSONRPCClient::Collect(std::vector<std::string>& list, bool& ended, const char* param) {
    if (ended) return;
    if (!param || DNMString::isEqualToString(param, kEndOfParams)) {
        ended = true;
        return;
    }
    list.emplace_back(param);
}

void JSONRPCClient::Collect(std::vector<std::string>& list, bool& ended, const std::string& param) {
    Collect(list, ended, param.c_str());
}

std::string JSONRPCClient::BuildRequest(const std::string& method, const std::vector<std::string>& params) {
    // Compact, members in name order, newline-terminated; each text quoted by
    // JsonCpp, as its writer would.
    std::string text = "{\"id\":1,\"jsonrpc\":\"2.0\",\"method\":";
    text += Json::valueToQuotedString(method.c_str());
    text += ",\"params\":[";
    for (const auto& p : params) {
        text += Json::valueToQuotedString(p.c_str());
        text += ',';
    }
    // The closing 0 makes the comma after each parameter valid: "a" and "b" give ["a","b",0], and
    // no parameters give [0].
    text += "0]}\n";
    return text;
}

void JSONRPCClient::Call(const std::string& url, platform::Object* successTarget, platform::SelectorObject success,
                         platform::Object* failureTarget, platform::SelectorObject failure, const std::string& method,
                         const std::vector<std::string>& params) {
    std::string text = BuildRequest(method, params);
    auto* holder = new DataConnectionHolder(successTarget, success, failureTarget, failure, method);
    SendData(url, holder, text, method.c_str());
}

void JSONRPCClient::SendData(const std::string& url, DataConnectionHolder* holder, const std::string& text,
                             const char* method) {
    JSONRPCClient* client = getInstance();
    auto* fresh = new platform::Array();
    client->setCanRemoveHolders(fresh);  // frees the holders that finished since the last call
    // The client has its own reference by now; this gives back the one from new.
    fresh->release();
    // Registered before the send, because a joined call posts its notification inside
    // SendDataToServer.
    DNMNotificationCenter::sharedNotificationCenter()->addObserver(
        holder, VQ_SEL_OBJECT(DataConnectionHolder::Response), method, nullptr);
    // Outcomes are delivered on this (the GL) thread only, so the ticket is in
    // place before any can reach the holder.
    holder->setTicket(DataConnection::SendDataToServer(url, text, method));
}

std::string JSONRPCClient::GetPromoURL() {
    std::string root = platform::Settings::getUrl("serverRootUrl");
    if (!root.empty()) return root;
    std::string url = getInstance()->getServerURL();
    const std::string rpc = "rpc/";
    // The size test keeps the subtraction from wrapping on an address shorter than four
    // characters. One that ends in "/rpc/" keeps its last slash.
    if (url.size() >= rpc.size() && url.compare(url.size() - rpc.size(), rpc.size(), rpc) == 0)
        url.erase(url.size() - rpc.size());
    return url;
}

} // namespace dunmere
