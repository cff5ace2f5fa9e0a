#pragma once

#include "platform/Object.h"

#include <cstdint>
#include <string>

namespace dunmere {

// Unpacks zip archives with minizip. Entries whose names are absolute, carry a
// drive letter or a NUL byte, climb out with "..", or would land outside the
// destination through a link are refused; so is an archive past the limits on
// entries and extracted bytes (settings "zipMaxEntries", "zipMaxTotalBytes").
class ZipArchive : public platform::Object {
public:
    static constexpr std::uint64_t kDefaultMaxTotalBytes = 256ull * 1024 * 1024;
    static constexpr std::uint64_t kDefaultMaxEntries = 10000;

    ZipArchive();
    ~ZipArchive() override;

    // True when the archive opened.
    bool UnzipOpenFile(const std::string& archivePath);
    // Extracts every entry under the destination folder (created first); true
    // only when each entry was extracted (or, without overwrite, left as it was).
    bool UnzipFileTo(const std::string& destination, bool overwrite);
    // True when there was no archive or it closed cleanly.
    bool UnzipCloseFile();

    void setLimits(std::uint64_t maxTotalBytes, std::uint64_t maxEntries);

    // The entry name with "\" as "/", or the empty text when the name must be refused.
    static std::string SafeEntryName(const std::string& storedName);

private:
    bool withinLimits();
    // Creates the folder when its nearest existing ancestor lies inside the destination.
    bool makeFolderInside(const std::string& folder, const std::string& realDestination);
    enum class Written { Ok, Failed, OverLimit };
    Written writeCurrentEntry(const std::string& target, const std::string& folder);

    void* archive_ = nullptr;  // unzFile
    std::uint64_t maxTotalBytes_;
    std::uint64_t maxEntries_;
    std::uint64_t written_ = 0;
};

} // namespace dunmere
