#pragma once

#include <string>
#include <vector>

namespace platform {

// The engine's file utilities: the package (the application's packaged
// assets, a zip archive whose entries lie under "assets/") and the writable
// documents folder.
//
// A relative path names a package file ("fonts/a.ttf" is the entry
// "assets/fonts/a.ttf"); a path that begins with "/" is a file-system path.
class FileUtils {
public:
    // The package archive. Defaults to $VELQORA_PACKAGE, else the build's package.
    static void setPackagePath(const std::string& path);
    static std::string packagePath();
    // Why the package cannot be opened (missing, not a zip archive, ...);
    // empty when it opens.
    static std::string packageProblem();

    // The documents folder. Defaults to $VELQORA_DOCUMENTS, else
    // $HOME/.local/share/velqora/documents.
    static void setWritablePath(const std::string& path);
    static std::string writablePath();

    // The engine's full-path lookup: absolute paths, package entry names
    // ("assets/...") and "" as they are; any other name becomes its package
    // entry name ("assets/" + name). What it gives, getFileData reads.
    static std::string fullPathForFilename(const std::string& name);

    // Whole-file reads. Absolute paths from disk, anything else from the
    // package. False when the file cannot be read; `out` is then empty.
    static bool getFileData(const std::string& path, std::string& out);
    static std::string getStringFromFile(const std::string& path);

    // Whether the package holds this entry (exact, case-sensitive name,
    // e.g. "assets/GameData.json"); false when the package cannot be opened.
    static bool packageHasEntry(const std::string& entryName);
    static bool isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }

    // A whole file of the file system (any path, relative to the working
    // folder), whatever the package holds. False when it cannot be opened or
    // read to the end (a folder, say); `out` is then empty.
    static bool readDiskFile(const std::string& path, std::string& out);
    // Writes the bytes as the whole file; false when any of it cannot be
    // written, and then no part-written file is left behind.
    static bool writeDiskFile(const std::string& path, const std::string& data);

private:
    static bool readPackageEntry(const std::string& entryName, std::string& out);
};

} // namespace platform
