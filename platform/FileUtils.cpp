/*
 * Reads whole files either from the file system or from one zip package, chosen by whether the
 * path is absolute. Package reads share a single open handle, which moves from entry to entry, so
 * each public function that touches the package state takes its mutex for the whole operation. The
 * handle is opened on first need and replaced when the package path changes. Plain disk reads and
 * writes use no shared state and take no lock.
 */
#include "platform/FileUtils.h"

#include "platform/Log.h"

#include <minizip/unzip.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>

#ifndef VQ_DEFAULT_PACKAGE
#define VQ_DEFAULT_PACKAGE ""
#endif

namespace platform {

namespace {

// One open handle on the package, shared by every reader under a lock.
struct Package {
    std::mutex mutex;
    std::string path;
    bool pathSet = false;
    unzFile zip = nullptr;
    std::string openPath;
    std::string writable;
    bool writableSet = false;

    void close() {
        if (zip) unzClose(zip);
        zip = nullptr;
        openPath.clear();
    }
    // Once a path has been set, even an empty one, the environment is no longer consulted. Until
    // then it is read on each call.
    std::string currentPath() {
        if (pathSet) return path;
        const char* env = std::getenv("VELQORA_PACKAGE");
        return env && *env ? env : VQ_DEFAULT_PACKAGE;
    }
    unzFile open() {
        std::string p = currentPath();
        // The handle is reused just while the path it was opened from is still the current one. A
        // failed open is not remembered, so a package that appears later is picked up by the next
        // call.
        if (zip && openPath == p) return zip;
        close();
        if (!p.empty()) zip = unzOpen64(p.c_str());
        if (zip) openPath = p;
        else if (reported.insert(p).second) report(p);
        return zip;
    }
    // Why the package cannot be opened, said once for each path tried.
    static void report(const std::string& p) {
        logTag("FileUtils", "%s; packaged files cannot be read", problem(p).c_str());
    }
    static std::string problem(const std::string& p) {
        if (p.empty()) return "no package: VELQORA_PACKAGE is not set";
        std::FILE* f = std::fopen(p.c_str(), "rb");
        // errno is read straight after fopen, before another library call can change it. A file
        // that opens here but was refused as a zip is reported as no archive.
        const std::string why = f ? "not a zip archive" : std::strerror(errno);
        if (f) std::fclose(f);
        return "cannot open the package " + p + ": " + why;
    }
    std::set<std::string> reported;
};

Package& package() {
    static Package* p = new Package();  // lives for the process
    return *p;
}

// 256 MiB, or 268435456 bytes; an entry of exactly that size is still accepted.
constexpr std::size_t kMaxPackageEntry = 256u * 1024u * 1024u;

} // namespace

void FileUtils::setPackagePath(const std::string& path) {
    Package& p = package();
    std::lock_guard<std::mutex> lock(p.mutex);
    p.path = path;
    p.pathSet = true;
    // Closing now frees the old archive at once; the new one is opened by the next read.
    p.close();
}

std::string FileUtils::packagePath() {
    Package& p = package();
    std::lock_guard<std::mutex> lock(p.mutex);
    return p.currentPath();
}

void FileUtils::setWritablePath(const std::string& path) {
    Package& p = package();
    std::lock_guard<std::mutex> lock(p.mutex);
    p.writable = path;
    p.writableSet = true;
}

std::string FileUtils::writablePath() {
    Package& p = package();
    std::lock_guard<std::mutex> lock(p.mutex);
    if (p.writableSet) return p.writable;
    if (const char* env = std::getenv("VELQORA_DOCUMENTS"); env && *env) return env;
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + "/.local/share/velqora/documents";
}

namespace {
// A shorter string simply compares unequal: "assets" without the slash is no entry name and
// becomes "assets/assets".
bool isEntryName(const std::string& path) { return path.compare(0, 7, "assets/") == 0; }
} // namespace

std::string FileUtils::fullPathForFilename(const std::string& name) {
    // A path looked up already is given back as it is, so that it reads as the same file.
    if (name.empty() || isAbsolutePath(name) || isEntryName(name)) return name;
    return "assets/" + name;
}

bool FileUtils::getFileData(const std::string& path, std::string& out) {
    out.clear();
    if (path.empty()) return false;
    if (isAbsolutePath(path)) return readDiskFile(path, out);
    return readPackageEntry(fullPathForFilename(path), out);
}

std::string FileUtils::getStringFromFile(const std::string& path) {
    std::string out;
    // The result is ignored, so an unreadable file and an empty one both give "".
    getFileData(path, out);
    return out;
}

bool FileUtils::readDiskFile(const std::string& path, std::string& out) {
    out.clear();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    char buffer[64 * 1024];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.append(buffer, n);
    const bool ok = !std::ferror(f);  // a read error (EISDIR for a folder) ends the loop too
    std::fclose(f);
    if (!ok) out.clear();
    return ok;
}

bool FileUtils::writeDiskFile(const std::string& path, const std::string& data) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool written = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    // fclose flushes the buffered bytes and can itself fail, on a full disk for instance, so its
    // result counts too. It stands first in the test so that the file is closed even after a short
    // write.
    if (std::fclose(f) == 0 && written) return true;
    std::remove(path.c_str());
    return false;
}

std::string FileUtils::packageProblem() {
    Package& p = package();
    std::lock_guard<std::mutex> lock(p.mutex);
    return p.open() ? std::string() : Package::problem(p.currentPath());
}

bool FileUtils::packageHasEntry(const std::string& entryName) {
    Package& p = package();
    std::lock_guard<std::mutex> lock(p.mutex);
    unzFile zip = p.open();
    if (!zip) return false;
    return unzLocateFile(zip, entryName.c_str(), 1) == UNZ_OK;
}

bool FileUtils::readPackageEntry(const std::string& entryName, std::string& out) {
    Package& p = package();
    std::lock_guard<std::mutex> lock(p.mutex);
    unzFile zip = p.open();
    if (!zip) return false;
    // The 1 asks for a case-sensitive match. On success the entry becomes the handle's current
    // one, which the calls below work on. The early returns leave out as it was; getFileData has
    // already cleared it.
    if (unzLocateFile(zip, entryName.c_str(), 1) != UNZ_OK) return false;
    unz_file_info64 info;
    if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return false;
    // The size the archive declares is checked before it is used to allocate memory. The cap also
    // keeps the unsigned cast in the read loop from cutting the length short.
    if (info.uncompressed_size > kMaxPackageEntry) {
        logTag("FileUtils", "package entry %s is too large", entryName.c_str());
        return false;
    }
    if (unzOpenCurrentFile(zip) != UNZ_OK) return false;
    out.resize(static_cast<std::size_t>(info.uncompressed_size));
    std::size_t done = 0;
    bool ok = true;
    while (done < out.size()) {
        int n = unzReadCurrentFile(zip, out.data() + done, static_cast<unsigned>(out.size() - done));
        // Zero means the data ended before the declared size and a negative value is an error;
        // both fail the read. An empty entry never enters the loop and succeeds.
        if (n <= 0) {
            ok = false;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    if (unzCloseCurrentFile(zip) != UNZ_OK) ok = false;  // CRC mismatch
    if (!ok) out.clear();
    return ok;
}

} // namespace platform
