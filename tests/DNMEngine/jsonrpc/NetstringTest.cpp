/*
 * Checks netstring encoding and decoding, then the MessageBuffer that cuts a byte stream into
 * messages for the raw and netstring formats. The two layers share the work: the buffer finds
 * where a frame ends and hands it over with its length prefix and comma, and decode verifies and
 * unwraps it. Both refuse a bad or excessive length as soon as they can tell, with the same error
 * text.
 */
#include "DNMEngine/jsonrpc/MessageBuffer.h"
#include "DNMEngine/jsonrpc/Netstring.h"

#include "platform/Settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Json::Rpc::MessageBuffer;

namespace {

// Uses std::string and not C strings, because some texts contain NUL bytes.
struct DecodeCase {
    std::string text;
    std::string decoded;  // when error is empty
    std::string error;
};

const std::string kMissingColon = "netstring: missing ':' character";
const std::string kMissingComma = "netstring: missing ',' character";
const std::string kParsing = "netstring: parsing error";
const std::string kMismatch = "netstring: size mismatch";

// Gives the exception's text, or an empty string when decoding succeeds. Exceptions of another
// type pass through and fail the test.
std::string decodeError(const std::string& text, std::size_t limit) {
    try {
        netstring::decode(text, limit);
    } catch (const netstring::NetstringException& e) {
        return e.what();
    }
    return "";
}

} // namespace

// The length is judged before it is compared with the payload: 1048577 is one past the limit and
// gives a parsing error, not a size mismatch. 18446744073709551621 is 2^64 + 5, which would wrap
// to 5 in a 64-bit size_t and then fit "hello". Eight digits are refused even for the value 5, as
// the limit 1048576 has seven.
TEST(Netstring, DecodesOrNamesTheFault) {
    const std::size_t limit = 1 << 20;
    const std::vector<DecodeCase> cases = {
        {"5:hello,", "hello", ""},
        {":,", "", ""},
        {"0:,", "", ""},
        {"3:a,c,", "a,c", ""},
        {std::string("3:\0,\0,", 6), std::string("\0,\0", 3), ""},
        {"5hello,", "", kMissingColon},
        {"", "", kMissingColon},
        {"5:hello", "", kMissingComma},
        {"3:a,cX", "", kMissingComma},
        {"a:hello,", "", kParsing},
        {"-5:hello,", "", kParsing},
        {" 5:hello,", "", kParsing},
        {"4:hello,", "", kMismatch},
        {"6:hello,", "", kMismatch},
        {"5:hello,,", "", kMismatch},
        // Lengths no message may have: too many digits, beyond the limit, past size_t.
        {"00000005:hello,", "", kParsing},
        {"1048577:x,", "", kParsing},
        {"18446744073709551621:hello,", "", kParsing},
        {"99999999999999999999999999:hello,", "", kParsing},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(decodeError(c.text, limit), c.error);
        // Decoded again for its value only when success is expected; a faulty text would throw
        // here.
        if (c.error.empty()) {
            EXPECT_EQ(netstring::decode(c.text, limit), c.decoded);
        }
    }
    EXPECT_EQ(netstring::decode(netstring::encode("hello"), limit), "hello");
    EXPECT_EQ(netstring::encode("hello"), "5:hello,");
}

// The limit is inclusive: with 4 set, "four" decodes and a length of 5 is refused. The setting is
// removed at the end because later tests in the process would see it.
TEST(Netstring, TheLimitIsASetting) {
    EXPECT_EQ(netstring::maxLength(), 1u << 20);
    EXPECT_EQ(netstring::decode("7:1048576,"), "1048576");
    platform::Settings::set("rpcMaxMessageBytes", "4");
    EXPECT_EQ(netstring::maxLength(), 4u);
    EXPECT_EQ(netstring::decode("4:four,"), "four");
    EXPECT_EQ(decodeError("5:hello,", netstring::maxLength()), kParsing);
    platform::Settings::unset("rpcMaxMessageBytes");
}

namespace {

// Delivers the stream in pieces of step bytes, the last one possibly shorter, and stops at the
// first error with the messages found so far. The step must be positive unless the stream is
// empty, or the loop would not advance.
std::vector<std::string> feed(MessageBuffer& buffer, const std::string& stream, std::size_t step, std::string* error) {
    std::vector<std::string> messages;
    for (std::size_t at = 0; at < stream.size(); at += step) {
        buffer.Append(stream.data() + at, std::min(step, stream.size() - at));
        std::string msg;
        // One piece may complete several messages, so Next is called until it asks for more bytes.
        for (;;) {
            MessageBuffer::Result r = buffer.Next(msg, *error);
            if (r == MessageBuffer::kIncomplete) break;
            if (r == MessageBuffer::kError) return messages;
            messages.push_back(msg);
        }
    }
    return messages;
}

struct FrameCase {
    const char* name;
    Json::Rpc::EncapsulatedFormat format;
    std::string stream;
    std::vector<std::string> messages;
    std::string error;
};

} // namespace

TEST(MessageBuffer, CutsAStreamIntoTheSameMessagesHoweverItArrives) {
    // The closing brace, opening bracket and escaped quote sit inside strings, so a cutter that
    // counted brackets without tracking strings and escapes would split this text in the wrong
    // place.
    const std::string call = "{\"jsonrpc\":\"2.0\",\"method\":\"a}b\",\"params\":[\"[\\\"\",{}],\"id\":1}";
    const std::vector<FrameCase> cases = {
        {"raw: two texts and white space", Json::Rpc::RAW, call + "\n  " + call + "\r\n", {call, call}, ""},
        {"raw: a batch", Json::Rpc::RAW, "[" + call + "," + call + "]", {"[" + call + "," + call + "]"}, ""},
        {"raw: a bare string with escapes", Json::Rpc::RAW, "\"a\\\\\"\"b\\\"\"", {"\"a\\\\\"", "\"b\\\"\""}, ""},
        {"raw: stray closers are messages", Json::Rpc::RAW, "{}]}", {"{}", "]", "}"}, ""},
        {"raw: over the limit without completing", Json::Rpc::RAW, "{\"a\":\"" + std::string(250, 'x'), {}, "message longer than 200 bytes"},
        {"raw: complete but over the limit", Json::Rpc::RAW, "{\"a\":\"" + std::string(195, 'x') + "\"}", {}, "message longer than 200 bytes"},
        {"netstring: two frames", Json::Rpc::NETSTRING, "5:hello,3:a,c,:,", {"5:hello,", "3:a,c,", ":,"}, ""},
        {"netstring: a length that is not digits", Json::Rpc::NETSTRING, "5:hello,x:", {"5:hello,"}, kParsing},
        {"netstring: a length past the limit", Json::Rpc::NETSTRING, "201:", {}, kParsing},
        {"netstring: digits without end", Json::Rpc::NETSTRING, "000000000000", {}, kParsing},
    };
    for (const FrameCase& c : cases) {
        // One byte at a time puts a boundary at every position, inside escapes and length prefixes
        // too; the last step delivers everything at once.
        for (std::size_t step : {std::size_t(1), std::size_t(7), c.stream.size()}) {
            SCOPED_TRACE(std::string(c.name) + ", pieces of " + std::to_string(step));
            MessageBuffer buffer(c.format, 200);
            std::string error;
            EXPECT_EQ(feed(buffer, c.stream, step, &error), c.messages);
            EXPECT_EQ(error, c.error);
            // Trailing white space must be consumed as well, or it would stay pending after the
            // last message.
            if (c.error.empty()) {
                EXPECT_EQ(buffer.Pending(), 0u);
            }
        }
    }
}

// Numbers and words have no closing character, so null counts as complete when the bytes run out.
// The step of 100 delivers the 12 bytes together, keeping piece boundaries out of the values.
TEST(MessageBuffer, ABareValueEndsWhereTheBytesEnd) {
    MessageBuffer buffer(Json::Rpc::RAW, 64);
    std::string error;
    EXPECT_EQ(feed(buffer, "12 true,null", 100, &error), (std::vector<std::string>{"12", "true", ",", "null"}));
}

TEST(MessageBuffer, AnErrorHandsOverThePendingBytes) {
    MessageBuffer buffer(Json::Rpc::NETSTRING, 64);
    buffer.Append("5:hel", 5);
    std::string msg, error;
    EXPECT_EQ(buffer.Next(msg, error), MessageBuffer::kIncomplete);
    buffer.Append("lo;z:", 5);
    // The frame is cut by count alone: 5 payload bytes plus "5:" and one closing byte make 8,
    // whatever that last byte is.
    EXPECT_EQ(buffer.Next(msg, error), MessageBuffer::kMessage);  // the ',' is decode's to check
    EXPECT_EQ(msg, "5:hello;");
    EXPECT_EQ(decodeError(msg, 64), kMissingComma);
    EXPECT_EQ(buffer.Next(msg, error), MessageBuffer::kError);
    EXPECT_EQ(error, kParsing);
    // The unusable bytes are moved into msg, leaving the buffer empty.
    EXPECT_EQ(msg, "z:");
    EXPECT_EQ(buffer.Pending(), 0u);
}
