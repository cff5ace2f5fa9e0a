// vq_packer <folder> <archive> [prefix]: zips every file below the folder
// under the prefix ("assets/" unless given; "" for none), reproducibly:
// entries sorted by name, one fixed date, fixed permissions, no extra
// fields, so the same sources give the same bytes.
#include <minizip/zip.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: vq_packer <folder> <archive> [prefix]\n");
        return 2;
    }
    const std::string prefix = argc == 4 ? argv[3] : "assets/";
    const fs::path root = argv[1];
    std::vector<std::string> files;
    std::error_code ec;
    // With the error code passed in, a folder that cannot be opened or advanced into ends the loop
    // and is reported below instead of throwing. Names are kept relative to the root, with forward
    // slashes.
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file()) files.push_back(fs::relative(it->path(), root).generic_string());
    if (ec) {
        std::fprintf(stderr, "vq_packer: cannot read %s: %s\n", root.c_str(), ec.message().c_str());
        return 1;
    }
    // Directory iteration has no specified order; without the sort the same folder could give
    // different archives.
    std::sort(files.begin(), files.end());

    const std::string out = argv[2];
    zipFile zip = zipOpen64(out.c_str(), APPEND_STATUS_CREATE);
    if (!zip) {
        std::fprintf(stderr, "vq_packer: cannot create %s\n", out.c_str());
        return 1;
    }
    // The high byte, 3, marks the entry as made on Unix, so unpackers read the upper half of
    // external_fa as a file mode; the low byte, 20, means zip version 2.0.
    const uLong kMadeByUnix = (3u << 8) | 20u;
    for (const auto& name : files) {
        std::ifstream in(root / name, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        zip_fileinfo info{};
        info.tmz_date.tm_year = 1980;  // the earliest date a zip entry can hold
        // The month counts from 0 and stays January, but the day counts from 1, so zero would be
        // no valid date.
        info.tmz_date.tm_mday = 1;
        // A regular file with mode 0644, whatever the source file's own permissions are.
        info.external_fa = 0100644ul << 16;
        std::string entry = prefix + name;
        // A file that could not be opened has only its fail bit set, so both tests are false and
        // the steps below are skipped.
        bool ok = in.good() || in.eof();
        ok = ok && zipOpenNewFileInZip4_64(zip, entry.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 9,
                                           0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, kMadeByUnix,
                                           0, 0) == ZIP_OK;
        ok = ok && zipWriteInFileInZip(zip, bytes.data(), static_cast<unsigned>(bytes.size())) == ZIP_OK;
        ok = ok && zipCloseFileInZip(zip) == ZIP_OK;
        if (!ok) {
            std::fprintf(stderr, "vq_packer: cannot add %s\n", entry.c_str());
            // The archive is closed before it is removed, so a failed run leaves no partial
            // package behind.
            zipClose(zip, nullptr);
            std::remove(out.c_str());
            return 1;
        }
    }
    if (zipClose(zip, nullptr) != ZIP_OK) {
        std::fprintf(stderr, "vq_packer: cannot finish %s\n", out.c_str());
        return 1;
    }
    return 0;
}
