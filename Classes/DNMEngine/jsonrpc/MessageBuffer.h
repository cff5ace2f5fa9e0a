#pragma once

#include "DNMEngine/jsonrpc/Client.h"

#include <cstddef>
#include <string>

namespace Json {
namespace Rpc {

// The bytes a stream connection has delivered so far, cut into whole
// messages: in the netstring format by the length in front of each, in the
// raw format at the end of each complete JSON text (an object, an array or
// a string; any other bare value ends where the received bytes end). White
// space between raw messages is skipped. A raw text that opens an object or
// an array where none can stand (after a value, not after ":", "," or "[")
// ends the text before it: that malformed message is taken on its own and
// the next one starts there. A message, or a length in front of
// one, longer than the limit is an error: the stream cannot be resynchronised
// and the connection should go. One connection, one thread.
class MessageBuffer {
public:
    enum Result { kMessage, kIncomplete, kError };

    MessageBuffer(EncapsulatedFormat format, std::size_t maxLength);

    // Adds received bytes.
    void Append(const char* data, std::size_t size);
    // Takes the next whole message (in the netstring format still framed)
    // into `message`; kError leaves the reason in `error` and the bytes that
    // were pending in `message`, and empties the buffer.
    Result Next(std::string& message, std::string& error);
    // Bytes received and not yet taken.
    std::size_t Pending() const { return data_.size() - start_; }

private:
    Result nextNetstring(std::string& message, std::string& error);
    Result nextRaw(std::string& message, std::string& error);
    Result fail(std::string& message, std::string& error, std::string reason);
    void take(std::size_t end, std::string& message);

    EncapsulatedFormat format_;
    std::size_t maxLength_;
    std::string data_;
    std::size_t start_ = 0;  // where the next message begins in data_
    // Scan state of the raw message under way, so that each byte is looked at once.
    std::size_t scanned_ = 0;  // bytes of the message scanned
    std::size_t depth_ = 0;
    bool inString_ = false;
    bool escaped_ = false;
    char previous_ = 0;  // the last byte outside strings that was not white space
};

} // namespace Rpc
} // namespace Json
