#include "DNMEngine/jsonrpc/MessageBuffer.h"

#include "DNMEngine/jsonrpc/Netstring.h"

#include <cstring>

namespace Json {
namespace Rpc {

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool endsBareValue(char c) {
    return isSpace(c) || std::strchr("{}[]\",:", c) != nullptr;
}

} // namespace

MessageBuffer::MessageBuffer(EncapsulatedFormat format, std::size_t maxLength)
    : format_(format), maxLength_(maxLength) {}

void MessageBuffer::Append(const char* data, std::size_t size) {
    if (start_ > 0 && start_ == data_.size()) {
        data_.clear();
        start_ = 0;
    } else if (start_ > 4096 && start_ > data_.size() / 2) {
        data_.erase(0, start_);
        start_ = 0;
    }
    data_.append(data, size);
}

MessageBuffer::Result MessageBuffer::Next(std::string& message, std::string& error) {
    return format_ == NETSTRING ? nextNetstring(message, error) : nextRaw(message, error);
}

MessageBuffer::Result MessageBuffer::fail(std::string& message, std::string& error, std::string reason) {
    error = std::move(reason);
    message.assign(data_, start_, std::string::npos);
    data_.clear();
    start_ = 0;
    scanned_ = depth_ = 0;
    inString_ = escaped_ = false;
    previous_ = 0;
    return kError;
}

void MessageBuffer::take(std::size_t end, std::string& message) {
    message.assign(data_, start_, end - start_);
    start_ = end;
    scanned_ = depth_ = 0;
    inString_ = escaped_ = false;
    previous_ = 0;
}

MessageBuffer::Result MessageBuffer::nextNetstring(std::string& message, std::string& error) {
    const char* begin = data_.data() + start_;
    const char* end = data_.data() + data_.size();
    const char* colon = static_cast<const char*>(std::memchr(begin, ':', static_cast<std::size_t>(end - begin)));
    try {
        // The digits so far are checked before the ':' arrives, so a peer
        // cannot make the length part grow without bound either.
        std::size_t n = netstring::parseLength(begin, colon ? colon : end, maxLength_);
        if (!colon) return kIncomplete;
        std::size_t frame = static_cast<std::size_t>(colon - begin) + 1 + n + 1;
        if (Pending() < frame) return kIncomplete;
        take(start_ + frame, message);
        return kMessage;
    } catch (const netstring::NetstringException& e) {
        return fail(message, error, e.what());
    }
}

MessageBuffer::Result MessageBuffer::nextRaw(std::string& message, std::string& error) {
    if (scanned_ == 0) {
        while (start_ < data_.size() && isSpace(data_[start_])) ++start_;
    }
    const std::size_t size = data_.size();
    if (start_ == size) return kIncomplete;
    const char first = data_[start_];
    std::size_t i = start_ + scanned_;
    if (first == '{' || first == '[' || first == '"') {
        for (; i < size; ++i) {
            char c = data_[i];
            if (inString_) {
                if (escaped_) escaped_ = false;
                else if (c == '\\') escaped_ = true;
                else if (c == '"') {
                    inString_ = false;
                    previous_ = c;
                    if (depth_ == 0) break;  // a bare string ends here
                }
            } else if (c == '"') {
                inString_ = true;
            } else if (c == '{' || c == '[') {
                if (depth_ > 0 && previous_ != ':' && previous_ != ',' && previous_ != '[') {
                    take(i, message);  // malformed up to here; the next text starts at this byte
                    return kMessage;
                }
                ++depth_;
                previous_ = c;
            } else if (c == '}' || c == ']') {
                if (--depth_ == 0) break;
                previous_ = c;
            } else if (!isSpace(c)) {
                previous_ = c;
            }
        }
        if (i < size && i + 1 - start_ <= maxLength_) {
            take(i + 1, message);
            return kMessage;
        }
    } else {
        // Any other value: up to the next white space or structural byte, or
        // the end of what has arrived. A stray structural byte is a message of its own.
        if (endsBareValue(first)) {
            ++i;
        } else {
            while (i < size && !endsBareValue(data_[i])) ++i;
        }
        take(i, message);
        return kMessage;
    }
    scanned_ = i - start_;
    if (scanned_ >= maxLength_) {
        return fail(message, error, "message longer than " + std::to_string(maxLength_) + " bytes");
    }
    return kIncomplete;
}

} // namespace Rpc
} // namespace Json
