/*
 * Extracts a zip archive through minizip, with every write confined to one destination folder and
 * one byte budget. UnzipOpenFile must come first; UnzipFileTo then checks the declared totals and
 * walks the entries in stored order. Each entry passes through name checking, folder creation and,
 * for files, a temporary file that is renamed into place. A refused or failed entry turns the
 * result false but the walk goes on, while a passed byte limit or an unreadable entry header ends
 * it. Entries already extracted stay on disk in either case.
 */
#include "DNMEngine/network/ZipArchive.h"

#include "DNMEngine/network/DNMFileSaverAdapter.h"

#include "platform/Log.h"
#include "platform/Settings.h"

#include <minizip/unzip.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace dunmere {

namespace {

constexpr unsigned kBlock = 4096;

unzFile handle(void* p) {
    return static_cast<unzFile>(p);
}

// Resolves links and dots to an absolute path. The result is empty when the path does not resolve,
// for example because it does not exist yet; makeFolderInside relies on that to find the nearest
// existing folder.
std::string realPath(const std::string& path) {
    char* r = ::realpath(path.c_str(), nullptr);
    if (!r) return std::string();
    std::string out(r);
    std::free(r);
    return out;
}

// Both paths must already be resolved by realPath, since this compares text only. The slash test
// keeps siblings apart: with root "/data/a", the path "/data/ab/x" shares the prefix but has 'b'
// at index 7, so it is outside.
bool isInside(const std::string& path, const std::string& root) {
    if (path == root) return true;
    // The root folder already ends in its slash, so the general test below would look for a second
    // one at index 1 and fail.
    if (root == "/") return !path.empty() && path[0] == '/';
    return path.size() > root.size() && path.compare(0, root.size(), root) == 0 && path[root.size()] == '/';
}

// A single write may take fewer bytes than asked, so the loop advances by what was taken. An
// interrupted call is repeated, and a zero return counts as failure so the loop cannot spin.
bool writeAll(int fd, const char* data, std::size_t size) {
    while (size) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Zero and negative settings give the fallback, so a setting cannot switch a limit off or reduce
// it to nothing.
std::uint64_t setting(const char* name, std::uint64_t fallback) {
    long v = platform::Settings::getInt(name, static_cast<long>(fallback));
    return v > 0 ? static_cast<std::uint64_t>(v) : fallback;
}

} // namespace

ZipArchive::ZipArchive()
    : maxTotalBytes_(setting("zipMaxTotalBytes", kDefaultMaxTotalBytes)),
      maxEntries_(setting("zipMaxEntries", kDefaultMaxEntries)) {}

ZipArchive::~ZipArchive() {
    UnzipCloseFile();
}

void ZipArchive::setLimits(std::uint64_t maxTotalBytes, std::uint64_t maxEntries) {
    maxTotalBytes_ = maxTotalBytes;
    maxEntries_ = maxEntries;
}

bool ZipArchive::UnzipOpenFile(const std::string& archivePath) {
    // Opening again replaces the previous archive, whose handle would otherwise be lost.
    UnzipCloseFile();
    archive_ = unzOpen64(archivePath.c_str());
    if (!archive_) return false;
    unz_global_info64 info;
    // Needed for the log line only; the archive counts as open even when this query fails.
    if (unzGetGlobalInfo64(handle(archive_), &info) == UNZ_OK)
        platform::log("[ZipArchive] %d entries in the zip file", static_cast<int>(info.number_entry));
    return true;
}

bool ZipArchive::UnzipCloseFile() {
    if (!archive_) return true;
    int rc = unzClose(handle(archive_));
    // Cleared whatever unzClose returned, so that the destructor or another open does not close
    // the same handle twice.
    archive_ = nullptr;
    return rc == UNZ_OK;
}

std::string ZipArchive::SafeEntryName(const std::string& storedName) {
    std::string name = storedName;
    // Converted before the checks, so that "..\x" is split into components just like "../x".
    for (char& c : name)
        if (c == '\\') c = '/';
    if (name.empty() || name.find('\0') != std::string::npos || name[0] == '/') return std::string();
    bool driveLetter = name.size() >= 2 && name[1] == ':' &&
                       ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
    if (driveLetter) return std::string();
    // Checks whole components: "a/../b" is refused when start is 2 and end is 4, while "a..b/c"
    // passes. The bound includes name.size() because a trailing slash leaves one last, empty
    // component.
    for (std::size_t start = 0; start <= name.size();) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return std::string();
        start = end + 1;
    }
    return name;
}

// The declared entry count and sizes, before anything is written (what the
// entries really hold is counted again while they are written).
bool ZipArchive::withinLimits() {
    unzFile zip = handle(archive_);
    unz_global_info64 global;
    if (unzGetGlobalInfo64(zip, &global) != UNZ_OK) return true;  // the walk below reports it
    if (global.number_entry > maxEntries_) {
        platform::log("[ZipArchive] refused: %llu entries, more than %llu",
                      static_cast<unsigned long long>(global.number_entry),
                      static_cast<unsigned long long>(maxEntries_));
        return false;
    }
    std::uint64_t total = 0;
    for (int rc = unzGoToFirstFile(zip); rc == UNZ_OK; rc = unzGoToNextFile(zip)) {
        unz_file_info64 info;
        if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) break;
        total += info.uncompressed_size;
        // Tested after each addition, so the walk stops at the first entry that passes the limit;
        // a total equal to the limit is accepted.
        if (total > maxTotalBytes_) {
            platform::log("[ZipArchive] refused: more than %llu bytes", static_cast<unsigned long long>(maxTotalBytes_));
            return false;
        }
    }
    return true;
}

bool ZipArchive::makeFolderInside(const std::string& folder, const std::string& realDestination) {
    // Nothing in the walk from the destination down can be a link leading out,
    // once the nearest folder that exists already lies inside.
    std::string existing = folder;
    std::string real;
    // Climbs one component at a time. With only "/d" present, the folder "/d/a/b" is tried as
    // "/d/a/b", "/d/a" and then "/d".
    while ((real = realPath(existing)).empty()) {
        std::size_t slash = existing.rfind('/');
        if (slash == std::string::npos || slash == 0) return false;
        existing.resize(slash);
    }
    // This check comes before the creation, so no folder is made through a link that leads
    // outside. The resolved path is checked again afterwards, which also catches a creation that
    // failed.
    if (!isInside(real, realDestination)) return false;
    if (existing != folder) DNMFileSaverAdapter::CreateFolderInPath(folder);
    std::string made = realPath(folder);
    return !made.empty() && isInside(made, realDestination);
}

// Written to a temporary file beside the target and renamed over it once the
// checksum matched, so that a failed entry leaves the former file as it was,
// and a link at the target is replaced, not followed. Closes the entry.
ZipArchive::Written ZipArchive::writeCurrentEntry(const std::string& target, const std::string& folder) {
    // Named like the file saver's temporaries, so that a start after a kill removes it.
    std::string tempPath = folder + "/.zipentry." + std::to_string(::getpid()) + ".XXXXXX.tmp";
    // The 4 is the length of ".tmp". The call replaces the X characters inside tempPath itself, so
    // the rename and unlink below use the real name.
    int fd = ::mkstemps(tempPath.data(), 4);
    if (fd < 0) {
        platform::log("[ZipArchive] cannot write %s", target.c_str());
        unzCloseCurrentFile(handle(archive_));
        return Written::Failed;
    }
    ::fchmod(fd, 0644);
    Written result = Written::Ok;
    std::vector<char> block(kBlock);
    for (;;) {
        int n = unzReadCurrentFile(handle(archive_), block.data(), kBlock);
        if (n == 0) break;
        if (n < 0) {
            platform::log("[ZipArchive] Failed to reading zip file");
            result = Written::Failed;
            break;
        }
        // Counts across all entries of one UnzipFileTo call, and before the block is written, so a
        // block that passes the limit never reaches the disk.
        written_ += static_cast<std::uint64_t>(n);
        if (written_ > maxTotalBytes_) {
            platform::log("[ZipArchive] refused: more than %llu bytes", static_cast<unsigned long long>(maxTotalBytes_));
            result = Written::OverLimit;
            break;
        }
        if (!writeAll(fd, block.data(), static_cast<std::size_t>(n))) {
            platform::log("[ZipArchive] cannot write %s", target.c_str());
            result = Written::Failed;
            break;
        }
    }
    // A close can report a write error that was delayed until then, so it has to succeed before
    // the rename.
    if (::close(fd) != 0 && result == Written::Ok) result = Written::Failed;
    // The close must stay the left operand, so that it runs for failed entries too. minizip
    // reports a checksum mismatch only here, after the data has been read to its end.
    if (unzCloseCurrentFile(handle(archive_)) == UNZ_CRCERROR && result == Written::Ok) {
        platform::log("[ZipArchive] %s does not match its checksum", target.c_str());
        result = Written::Failed;
    }
    if (result == Written::Ok && ::rename(tempPath.c_str(), target.c_str()) != 0) {
        platform::log("[ZipArchive] cannot write %s", target.c_str());
        result = Written::Failed;
    }
    if (result != Written::Ok) ::unlink(tempPath.c_str());
    return result;
}

bool ZipArchive::UnzipFileTo(const std::string& destination, bool overwrite) {
    DNMFileSaverAdapter::CreateFolderInPath(destination);
    unzFile zip = handle(archive_);
    if (zip && !withinLimits()) return false;
    // Resolved after the folder was created, because a missing folder would give the empty text
    // and every entry would be refused.
    std::string realDestination = realPath(destination);
    bool result = true;
    written_ = 0;

    // A failure here is only logged: the open inside the loop then fails as well and gives the
    // false result. This also covers a call with no archive open.
    if (unzGoToFirstFile(zip) != UNZ_OK) platform::log("[ZipArchive] Failed");
    do {
        if (unzOpenCurrentFile(zip) != UNZ_OK) {
            platform::log("[ZipArchive] Error occurs");
            result = false;
            break;
        }
        unz_file_info64 info;
        if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
            platform::log("[ZipArchive] Error occurs while getting file info");
            unzCloseCurrentFile(zip);
            result = false;
            break;
        }
        // The first query gave the length and a second fills the text. Keeping the stored length,
        // rather than reading a C string, lets SafeEntryName see an embedded NUL.
        std::string stored(info.size_filename, '\0');
        if (info.size_filename) {
            unzGetCurrentFileInfo64(zip, nullptr, stored.data(), static_cast<uLong>(stored.size()), nullptr, 0,
                                    nullptr, 0);
        }
        bool isFolder = !stored.empty() && (stored.back() == '/' || stored.back() == '\\');
        std::string name = SafeEntryName(stored);
        if (isFolder) {
            while (!name.empty() && name.back() == '/') name.pop_back();
        }
        std::string target = destination + "/" + name;
        // For destination "/d" and name "a/b.txt" the target is "/d/a/b.txt" and the folder
        // "/d/a"; a folder entry is its own folder.
        std::string folder = isFolder ? target : target.substr(0, target.rfind('/'));
        if (name.empty() || realDestination.empty() || !makeFolderInside(folder, realDestination)) {
            platform::log("[ZipArchive] entry refused: %s", name.empty() ? "(unsafe name)" : name.c_str());
            unzCloseCurrentFile(zip);
            result = false;
            // In a do-while loop this jumps to the condition, which moves on to the next entry.
            continue;
        }
        if (!isFolder) {
            struct stat st;
            // lstat does not follow links, so even a link whose target is missing counts as
            // present and is left alone. Skipping keeps the result true.
            if (!overwrite && ::lstat(target.c_str(), &st) == 0) {
                unzCloseCurrentFile(zip);
                continue;
            }
            Written w = writeCurrentEntry(target, folder);
            if (w == Written::Ok) DNMFileSaverAdapter::RemoveFromBackupFlag(target);
            else result = false;
            if (w == Written::OverLimit) break;
            continue;
        }
        unzCloseCurrentFile(zip);
    } while (unzGoToNextFile(zip) == UNZ_OK);
    return result;
}

} // namespace dunmere
