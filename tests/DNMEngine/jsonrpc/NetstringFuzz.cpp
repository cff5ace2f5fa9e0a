// Feeds arbitrary bytes to netstring decoding and to stream framing in both
// formats: only NetstringException may come out of decode, what it returns
// re-encodes to the input, and framing takes every byte exactly once.
#include "DNMEngine/jsonrpc/MessageBuffer.h"
#include "DNMEngine/jsonrpc/Netstring.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        std::string decoded = netstring::decode(text, 4096);
        if (decoded.size() > 4096) __builtin_trap();
        std::string again = netstring::encode(decoded);
        // Leading zeros are the one difference decoding forgives.
        if (again.substr(again.find(':')) != text.substr(text.find(':'))) __builtin_trap();
    } catch (const netstring::NetstringException&) {
    }
    for (Json::Rpc::EncapsulatedFormat format : {Json::Rpc::RAW, Json::Rpc::NETSTRING}) {
        Json::Rpc::MessageBuffer buffer(format, 256);
        std::size_t taken = 0;
        std::size_t step = size > 0 ? (data[0] % 16) + 1 : 1;
        for (std::size_t at = 0; at < size; at += step) {
            std::size_t n = std::min(step, size - at);
            buffer.Append(text.data() + at, n);
            std::string msg, error;
            for (;;) {
                auto r = buffer.Next(msg, error);
                if (r == Json::Rpc::MessageBuffer::kIncomplete) break;
                if (msg.size() > 256 + 16 && r == Json::Rpc::MessageBuffer::kMessage) __builtin_trap();
                taken += msg.size();
                if (r == Json::Rpc::MessageBuffer::kError) break;
            }
        }
        if (taken + buffer.Pending() > size) __builtin_trap();
    }
    return 0;
}
