// The user defaults' start from any bytes in the file and its last good copy:
// the store holds the whole of the file's object, else the whole of the
// copy's, else nothing; never a part, never a mix.
//
// Input: one byte of flags (1: the file is there, 2: the copy is there), two
// bytes of the file's length (little-endian), the file's bytes, the copy's.
#include "DNMEngine/core/DNMJSONParser.h"
#include "DNMEngine/core/DNMUserDefaults.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

using dunmere::DNMJSONParser;
using dunmere::DNMUserDefaults;

namespace {

char folderName[] = "/tmp/vq-user-defaults-fuzz-XXXXXX";  // removed at exit

const std::string& folder() {
    static const std::string path = [] {
        if (!mkdtemp(folderName)) std::abort();
        std::atexit([] { std::filesystem::remove_all(folderName); });
        return std::string(folderName);
    }();
    return path;
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0) std::abort();
}

// What a file's bytes load as: its text ends at its first zero byte.
platform::Dictionary* parsed(bool present, const std::string& bytes) {
    return present ? dynamic_cast<platform::Dictionary*>(DNMJSONParser::ParseData(bytes.substr(0, bytes.find('\0'))))
                   : nullptr;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const bool hasMain = data[0] & 1, hasCopy = data[0] & 2;
    std::size_t mainLength = std::min<std::size_t>(data[1] | (data[2] << 8), size - 3);
    const std::string main(reinterpret_cast<const char*>(data) + 3, mainLength);
    const std::string copy(reinterpret_cast<const char*>(data) + 3 + mainLength, size - 3 - mainLength);
    const std::string mainPath = folder() + "/" + DNMUserDefaults::kFileName;
    if (hasMain) writeFile(mainPath, main);
    if (hasCopy) writeFile(folder() + "/" + DNMUserDefaults::kLastGoodFileName, copy);
    {
        platform::ScopedAutoreleasePool pool;
        platform::Dictionary* fromMain = parsed(hasMain, main);
        platform::Dictionary* fromCopy = parsed(hasCopy, copy);
        platform::Dictionary* chosen = fromMain ? fromMain : fromCopy;
        platform::Dictionary* other = fromMain ? fromCopy : nullptr;
        auto* d = new DNMUserDefaults(folder());
        if (chosen) {
            for (const auto& entry : *chosen) {
                platform::Object* held = d->getObject(entry.first);
                if (!held || DNMJSONParser::GetJsonString(held) != DNMJSONParser::GetJsonString(entry.second)) std::abort();
            }
        }
        if (other) {
            for (const auto& entry : *other)
                if ((!chosen || !chosen->objectForKey(entry.first)) && d->getObject(entry.first)) std::abort();
        }
        // A file that did not load was moved aside, not left to be replaced.
        if (hasMain && !fromMain && std::filesystem::exists(std::filesystem::symlink_status(mainPath))) std::abort();
        d->release();
    }
    std::filesystem::remove_all(folder());
    std::filesystem::create_directory(folder());
    return 0;
}
