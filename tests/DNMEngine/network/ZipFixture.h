#pragma once

// Builds zip archives for tests, with any entry names (minizip's writer).
#include "TempDir.h"

#include <minizip/zip.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace vqtest {

class ZipFixture {
public:
    // A file entry, deflated unless stored; a name ending in "/" is a folder entry.
    ZipFixture& add(std::string name, std::string content = std::string(), bool stored = false) {
        entries_.push_back({std::move(name), std::move(content), stored});
        return *this;
    }

    void write(const std::string& path) const {
        zipFile zf = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
        if (!zf) throw std::runtime_error("cannot create " + path);
        for (const auto& e : entries_) {
            zip_fileinfo info{};
            int method = e.stored ? 0 : Z_DEFLATED;
            if (zipOpenNewFileInZip64(zf, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method,
                                      e.stored ? 0 : Z_DEFAULT_COMPRESSION, 0) != ZIP_OK ||
                zipWriteInFileInZip(zf, e.content.data(), static_cast<unsigned>(e.content.size())) != ZIP_OK ||
                zipCloseFileInZip(zf) != ZIP_OK)
                throw std::runtime_error("cannot add " + e.name);
        }
        zipClose(zf, nullptr);
    }

private:
    struct Entry {
        std::string name;
        std::string content;
        bool stored;
    };
    std::vector<Entry> entries_;
};

// Replaces every occurrence of a byte string in a file (same length), e.g.
// to put a NUL into a stored name or to corrupt stored data.
inline void patchFile(const std::string& path, const std::string& from, const std::string& to) {
    std::string bytes = readFile(path);
    for (std::size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + to.size()))
        bytes.replace(at, from.size(), to);
    writeFile(path, bytes);
}

} // namespace vqtest
