/*
 * Sends request texts through a Handler and compares the serialized answers with literal JSON,
 * byte for byte. A small Service supplies the methods: the handler looks up the requested name,
 * calls the member function, and hands back the response it filled in. The fixture registers three
 * such methods for the protocol cases, while the describe tests build their own handlers to watch
 * the method list change. Cases in the main table share one handler and one notification counter,
 * so their total is checked after the loop.
 */
#include "DNMEngine/jsonrpc/Handler.h"
#include "DNMEngine/jsonrpc/RpcMethod.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Json::Rpc::Handler;
using Json::Rpc::RpcMethod;

namespace {

// Members stand in alphabetical order because JsonCpp writes object members sorted, whatever order
// they were set in. Changing the built-in description changes this text too.
const char* const kDescribeOnly =
    "{\"system.describe\":{\"description\":\"List the RPC methods available\",\"parameters\":null,"
    "\"returns\":\"Object that contains description of all methods registered\"}}";

// EXPECT is used because gtest's ASSERT macros need a function returning void; after bad input the
// test is marked failed but goes on with the value as the reader left it.
Json::Value parse(const std::string& text) {
    Json::Value v;
    Json::Reader reader;
    EXPECT_TRUE(reader.parse(text, v)) << text;
    return v;
}

// Methods a game server might serve: an echo of the parameters, a
// notification that answers nothing, and one that reports failure.
struct Service {
    // Copies the id with its JSON type, so a request with id "12" is answered with the string "12"
    // and not the number 12.
    bool Echo(const Json::Value& msg, Json::Value& response) {
        response["jsonrpc"] = "2.0";
        response["id"] = msg["id"];
        response["result"] = msg["params"];
        return true;
    }
    bool Notify(const Json::Value&, Json::Value&) {
        ++notified;
        return true;
    }
    // Its error is a plain string, not the code and message object of the handler's own errors.
    // The expected answer shows that the handler passes it on unchanged, along with the false
    // result.
    bool Refuse(const Json::Value& msg, Json::Value& response) {
        response["jsonrpc"] = "2.0";
        response["id"] = msg["id"];
        response["error"] = "refused";
        return false;
    }
    int notified = 0;
};

// The service is declared before the handler, so it is constructed first and destroyed last, and
// outlives the methods registered on it. Keep that order.
struct HandlerTest : ::testing::Test {
    HandlerTest() {
        handler.AddMethod(new RpcMethod<Service>(service, &Service::Echo, "echo", parse("{\"description\":\"echo\"}")));
        handler.AddMethod(new RpcMethod<Service>(service, &Service::Notify, "notify"));
        handler.AddMethod(new RpcMethod<Service>(service, &Service::Refuse, "refuse"));
    }
    Service service;
    Handler handler;
};

// One request with its exact outcome. A null request stands for the deeply nested text, which is
// built at run time; the expected response omits the newline that the serializer appends.
struct Case {
    const char* name;
    const char* request;
    bool result;
    const char* response;  // "" for no response
};

const char* const kParseError = "{\"error\":{\"code\":-32700,\"message\":\"Parse error.\"},\"id\":null,\"jsonrpc\":\"2.0\"}";
const char* const kInvalid =
    "{\"error\":{\"code\":-32600,\"message\":\"Invalid JSON-RPC request.\"},\"id\":null,\"jsonrpc\":\"2.0\"}";

// A batch yields true even when some of its elements fail, whereas a lone bad request yields
// false. Notifications leave no element behind: four entries, one of them a notification, give
// three answers. Adding a case that calls notify changes the total checked after the loop.
const Case kCases[] = {
    {"cut after the first member name", "{\"jsonrpc\"", false, kParseError},
    {"empty text", "", false, kParseError},
    {"not JSON", "hello", false, kParseError},
    {"nested past the reader's depth limit", nullptr, false, kParseError},
    {"a number", "7", false, kInvalid},
    {"jsonrpc 1.0", "{\"jsonrpc\":\"1.0\",\"method\":\"echo\",\"id\":1}", false, kInvalid},
    {"jsonrpc as a number", "{\"jsonrpc\":2.0,\"method\":\"echo\",\"id\":1}", false, kInvalid},
    {"no jsonrpc", "{\"method\":\"echo\",\"id\":1}", false, kInvalid},
    {"id an array", "{\"jsonrpc\":\"2.0\",\"method\":\"echo\",\"id\":[1]}", false, kInvalid},
    {"id an object", "{\"jsonrpc\":\"2.0\",\"method\":\"echo\",\"id\":{}}", false, kInvalid},
    {"no method", "{\"jsonrpc\":\"2.0\",\"id\":1}", false, kInvalid},
    {"method a number", "{\"jsonrpc\":\"2.0\",\"method\":5,\"id\":1}", false, kInvalid},
    {"unknown method keeps the id", "{\"jsonrpc\":\"2.0\",\"method\":\"nothing\",\"id\":7}", false,
     "{\"error\":{\"code\":-32601,\"message\":\"Method not found.\"},\"id\":7,\"jsonrpc\":\"2.0\"}"},
    {"a name sharing a prefix is not found", "{\"jsonrpc\":\"2.0\",\"method\":\"ech\",\"id\":\"7\"}", false,
     "{\"error\":{\"code\":-32601,\"message\":\"Method not found.\"},\"id\":\"7\",\"jsonrpc\":\"2.0\"}"},
    {"empty method name", "{\"jsonrpc\":\"2.0\",\"method\":\"\",\"id\":3}", false,
     "{\"error\":{\"code\":-32601,\"message\":\"Method not found.\"},\"id\":3,\"jsonrpc\":\"2.0\"}"},
    {"unknown method without an id", "{\"jsonrpc\":\"2.0\",\"method\":\"nothing\"}", false,
     "{\"error\":{\"code\":-32601,\"message\":\"Method not found.\"},\"id\":null,\"jsonrpc\":\"2.0\"}"},
    {"a call", "{\"jsonrpc\":\"2.0\",\"method\":\"echo\",\"params\":[\"12\",0],\"id\":\"12\"}", true,
     "{\"id\":\"12\",\"jsonrpc\":\"2.0\",\"result\":[\"12\",0]}"},
    {"a method's failure", "{\"jsonrpc\":\"2.0\",\"method\":\"refuse\",\"id\":2}", false,
     "{\"error\":\"refused\",\"id\":2,\"jsonrpc\":\"2.0\"}"},
    {"a notification", "{\"jsonrpc\":\"2.0\",\"method\":\"notify\"}", true, ""},
    {"a batch in request order, errors included",
     "[{\"jsonrpc\":\"2.0\",\"method\":\"echo\",\"params\":1,\"id\":1},{\"jsonrpc\":\"2.0\",\"method\":\"notify\"},"
     "3,{\"jsonrpc\":\"2.0\",\"method\":\"echo\",\"params\":2,\"id\":2}]",
     true,
     "[{\"id\":1,\"jsonrpc\":\"2.0\",\"result\":1},"
     "{\"error\":{\"code\":-32600,\"message\":\"Invalid JSON-RPC request.\"},\"id\":null,\"jsonrpc\":\"2.0\"},"
     "{\"id\":2,\"jsonrpc\":\"2.0\",\"result\":2}]"},
    {"a batch of notifications only", "[{\"jsonrpc\":\"2.0\",\"method\":\"notify\"},{\"jsonrpc\":\"2.0\",\"method\":\"notify\"}]",
     true, ""},
    {"an empty batch", "[]", true, ""},
    {"a batch inside a batch", "[[]]", true,
     "[{\"error\":{\"code\":-32600,\"message\":\"Invalid JSON-RPC request.\"},\"id\":null,\"jsonrpc\":\"2.0\"}]"},
};

} // namespace

TEST_F(HandlerTest, AnswersEachRequestExactly) {
    // 5000 opening brackets with no closers, so the text would be a parse error even without a
    // depth limit; the point is that it is refused without a crash.
    const std::string deep(5000, '[');
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Json::Value response(Json::objectValue);  // replaced, whatever it held
        // The null test has to come first, since building a std::string from a null pointer is
        // undefined behaviour.
        bool result = handler.Process(c.request ? std::string(c.request) : deep, response);
        EXPECT_EQ(result, c.result);
        // No answer is expressed as a null value, not as an empty object or array; the object put
        // in beforehand proves that it was reset.
        if (*c.response == '\0') {
            EXPECT_TRUE(response.isNull()) << handler.GetString(response);
        } else {
            EXPECT_EQ(handler.GetString(response), std::string(c.response) + "\n");
        }
    }
    // One from the single notification, one from the mixed batch and two from the batch of
    // notifications: 1 + 1 + 2 = 4.
    EXPECT_EQ(service.notified, 4);
}

// The handler is the same for both calls, so nesting depth or error state left over from the
// refused text would spoil the second one, whose parameters are nested themselves.
TEST_F(HandlerTest, ParsesAgainAfterARefusedDeepText) {
    Json::Value response;
    EXPECT_FALSE(handler.Process(std::string(5000, '['), response));
    EXPECT_TRUE(handler.Process("{\"jsonrpc\":\"2.0\",\"method\":\"echo\",\"params\":[[1]],\"id\":1}", response));
    EXPECT_EQ(handler.GetString(response), "{\"id\":1,\"jsonrpc\":\"2.0\",\"result\":[[1]]}\n");
}

TEST_F(HandlerTest, TakesTextsAsCStringsAndValues) {
    Json::Value response;
    EXPECT_TRUE(handler.Process("{\"jsonrpc\":\"2.0\",\"method\":\"echo\",\"params\":\"x\",\"id\":4}", response));
    EXPECT_EQ(response["result"], "x");
    // The cast selects the C string overload. A null pointer is answered as a parse error, like
    // empty text.
    EXPECT_FALSE(handler.Process(static_cast<const char*>(nullptr), response));
    EXPECT_EQ(response["error"]["code"], -32700);
    // An array passed as a parsed value is not taken as a batch: the answer is a single error
    // object, where the text "[[]]" in the table gets an array of errors.
    EXPECT_FALSE(handler.Process(parse("[1]"), response));
    EXPECT_EQ(response["error"]["code"], -32600);
}

// Follows the built-in system.describe through additions and deletions. One response value serves
// the whole test, so names surviving from an earlier answer would show up in the later lists.
TEST(HandlerDescribe, ListsTheMethodsAfterAddingAndDeleting) {
    Service service;
    Handler handler;
    const std::string describe = "{\"jsonrpc\":\"2.0\",\"method\":\"system.describe\",\"id\":1}";
    Json::Value response;
    ASSERT_TRUE(handler.Process(describe, response));
    EXPECT_EQ(handler.GetString(response), std::string("{\"id\":1,\"jsonrpc\":\"2.0\",\"result\":") + kDescribeOnly + "}\n");

    handler.AddMethod(new RpcMethod<Service>(service, &Service::Echo, "echo", "echoes"));
    handler.AddMethod(new RpcMethod<Service>(service, &Service::Echo, "echo2", "echoes too"));
    ASSERT_TRUE(handler.Process(describe, response));
    // The names come back sorted, so the built-in method is last although it was there first.
    EXPECT_EQ(response["result"].getMemberNames(), (std::vector<std::string>{"echo", "echo2", "system.describe"}));
    EXPECT_EQ(response["result"]["echo2"], "echoes too");

    handler.DeleteMethod("echo");
    handler.DeleteMethod("system.describe");  // stays
    handler.DeleteMethod("absent");
    // Lookup reports a missing name with a null pointer, so callers must test the result before
    // using it.
    EXPECT_EQ(handler.Lookup("echo"), nullptr);
    ASSERT_NE(handler.Lookup("echo2"), nullptr);
    ASSERT_TRUE(handler.Process(describe, response));
    EXPECT_EQ(response["result"].getMemberNames(), (std::vector<std::string>{"echo2", "system.describe"}));
}

// Registering a name twice is allowed and keeps both entries. The methods overwrite the whole
// response with "a" or "b", which shows at once which of them ran, and also that the handler adds
// no envelope of its own.
TEST(HandlerDescribe, TheFirstOfTwoMethodsOfOneNameAnswersAndGoesFirst) {
    struct Tagged {
        bool A(const Json::Value&, Json::Value& r) {
            r = "a";
            return true;
        }
        bool B(const Json::Value&, Json::Value& r) {
            r = "b";
            return true;
        }
    } tagged;
    Handler handler;
    handler.AddMethod(new RpcMethod<Tagged>(tagged, &Tagged::A, "m"));
    handler.AddMethod(new RpcMethod<Tagged>(tagged, &Tagged::B, "m"));
    const std::string call = "{\"jsonrpc\":\"2.0\",\"method\":\"m\",\"id\":1}";
    Json::Value response;
    handler.Process(call, response);
    EXPECT_EQ(response, "a");
    // Removes one entry per call: the first "m" goes and the second, hidden until now, starts to
    // answer.
    handler.DeleteMethod("m");
    handler.Process(call, response);
    EXPECT_EQ(response, "b");
}
