#pragma once

#include "platform/Array.h"

#include <cstdint>
#include <string>

namespace dunmere {

// The one door to files outside the engine's asset loading. Documents-folder
// operations and the user agent are answered by the Java side
// (com/dunmere/dnmjavalib/DNMFileSaver), from any thread; when it cannot be
// reached they do nothing and give empty results. Existence tests, whole-file
// reads and zip extraction run natively.
class DNMFileSaverAdapter {
public:
    // Full path of a documents file; an empty name gives the folder itself.
    static std::string GetFilePathInDocuments(const std::string& fileName);
    // Replaces the documents file atomically; true when the Java side saved it.
    // The Java side writes the text from its bytes in place, without a copy.
    static bool SaveFileContentToDocuments(const std::string& fileName, const std::string& content);
    static void RemoveFileInDocuments(const std::string& nameOrPath);
    static void CreateFolderInPath(const std::string& path);

    // An absolute path is tested on the file system; any other names a file
    // of the package (the entry "assets/" + path, case-sensitive).
    static bool FileExistAtPath(const std::string& path);
    // The whole file as text, up to its first zero byte; empty when unreadable.
    // A file on disk is read only when it is a regular file of at most
    // MaxFileBytes(); anything else gives empty text at once (logged).
    static std::string GetFileFileContent(const std::string& path);
    // The setting "documentsMaxFileBytes"; 64 MiB when unset or refused (not a positive whole number).
    static std::uint64_t MaxFileBytes();
    static constexpr const char* kMaxFileBytesSetting = "documentsMaxFileBytes";
    static constexpr std::uint64_t kDefaultMaxFileBytes = 64ull * 1024 * 1024;
    // Reads nothing: a new empty, autoreleased array.
    static platform::Array* GetFileFileContent(const std::string& path, const std::string& type);
    static std::string GetFilePathInBundle(const std::string& name, const std::string& extension);

    // Unpacks the archive into the folder, replacing existing files; true only
    // when every entry was extracted.
    static bool ExtractFilesIn(const std::string& archivePath, const std::string& destination);

    static std::string GetUserAgent();
    // Has the Java side save what the address answers as the documents file;
    // true when it saved it.
    static bool SaveFileContentFromURL(const std::string& url, const std::string& fileName);
    static bool SaveFileToDocumentsFromDownloads(const std::string& fileName);
    static void CopyFromAssets(const std::string& path);
    // Nothing to do on this platform; called after each extracted file.
    static void RemoveFromBackupFlag(const std::string& path);
    static void TestFunction();
};

} // namespace dunmere
