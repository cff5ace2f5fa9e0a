#pragma once

#include "DNMEngine/network/DataConnectionOutcome.h"
#include "platform/Array.h"
#include "platform/Object.h"
#include "platform/Selector.h"

#include <string>
#include <vector>

namespace dunmere {

class DataConnectionHolder;

// The single entry of the game's JSON-RPC calls to its server. A call names
// the method, gives string parameters (ended by "__null__" or by the end of
// the argument list) and two callbacks; it returns at once, and at a later
// frame, on the GL thread, exactly one of the two is called:
// - success, with the reply's "result" as engine objects (dictionary, array
//   or typed string; null when the reply has none);
// - failure, with the engine string of a result code ("DC_SEND_ERROR", ...)
//   or of the whole reply when it is not a JSON object or its "error" holds
//   something.
// The targets are not retained: they must live until then. Calls of a method
// whose request is in flight share it when they send the same text, and wait
// for it otherwise (DataConnection). Used on the GL thread only.
class JSONRPCClient {
public:
    static constexpr const char* kEndOfParams = "__null__";

    // The one client, made on first use with an empty address.
    static JSONRPCClient* getInstance();
    static void SetURL(const std::string& url);

    template <class... Params>
    static void CallServerMethodWithParams(platform::Object* successTarget, platform::SelectorObject success,
                                           platform::Object* failureTarget, platform::SelectorObject failure,
                                           const std::string& method, const Params&... params) {
        Call(getInstance()->getServerURL(), successTarget, success, failureTarget, failure, method,
             ParamList(params...));
    }
    // The same, posted to another address.
    template <class... Params>
    static void CallServerURLWithParams(const std::string& url, platform::Object* successTarget,
                                        platform::SelectorObject success, platform::Object* failureTarget,
                                        platform::SelectorObject failure, const std::string& method,
                                        const Params&... params) {
        Call(url, successTarget, success, failureTarget, failure, method, ParamList(params...));
    }

    // Releases the finished holders, registers this one, sends the text.
    static void SendData(const std::string& url, DataConnectionHolder* holder, const std::string& text,
                         const char* method);
    // The JSON-RPC envelope: {"id":1,"jsonrpc":"2.0","method":M,"params":[p1,...,pn,0]} and a newline.
    static std::string BuildRequest(const std::string& method, const std::vector<std::string>& params);
    // The game server's web root ("serverRootUrl" setting; else the address without its "rpc/").
    static std::string GetPromoURL();

    virtual platform::Array* getCanRemoveHolders() { return canRemoveHolders_; }
    virtual void setCanRemoveHolders(platform::Array* holders);
    virtual std::string getServerURL() { return serverURL_; }
    virtual void setServerURL(const std::string& url) { serverURL_ = url; }

private:
    JSONRPCClient();
    virtual ~JSONRPCClient() = default;

    static void Call(const std::string& url, platform::Object* successTarget, platform::SelectorObject success,
                     platform::Object* failureTarget, platform::SelectorObject failure, const std::string& method,
                     const std::vector<std::string>& params);

    // The parameters up to the end marker (a null pointer ends them too).
    template <class... Params>
    static std::vector<std::string> ParamList(const Params&... params) {
        std::vector<std::string> list;
        bool ended = false;
        (Collect(list, ended, params), ...);
        (void)ended;  // unused without parameters
        return list;
    }
    static void Collect(std::vector<std::string>& list, bool& ended, const char* param);
    static void Collect(std::vector<std::string>& list, bool& ended, const std::string& param);

    platform::Array* canRemoveHolders_;
    std::string serverURL_;
};

} // namespace dunmere
