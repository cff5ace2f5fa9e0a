// Extracts arbitrary bytes as an archive into a scratch folder: whatever the
// archive holds, nothing may appear outside the destination.
#include "DNMEngine/network/ZipArchive.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fs::path root = [] {
        std::string templ = (fs::temp_directory_path() / "vqfuzz-zip-XXXXXX").string();
        if (!mkdtemp(templ.data())) std::abort();
        return fs::path(templ);
    }();
    const fs::path archive = root / "in.zip";
    const fs::path dest = root / "out";
    if (FILE* f = std::fopen(archive.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    fs::create_directories(dest);  // no Java side here to create folders

    std::string name(reinterpret_cast<const char*>(data), size < 64 ? size : 64);
    std::string safe = dunmere::ZipArchive::SafeEntryName(name);
    if (!safe.empty() && (safe[0] == '/' || safe.find('\\') != std::string::npos)) std::abort();

    auto* zip = new dunmere::ZipArchive();
    zip->setLimits(1 << 20, 64);
    if (zip->UnzipOpenFile(archive.string())) zip->UnzipFileTo(dest.string(), true);
    zip->UnzipCloseFile();
    zip->release();

    for (const auto& e : fs::directory_iterator(root))
        if (e.path() != archive && e.path() != dest) std::abort();  // something got out
    fs::remove_all(dest);
    return 0;
}
