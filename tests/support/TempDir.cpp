/*
 * Gives each object a uniquely named folder that its destructor deletes with its contents, beside
 * helpers that read, write and look up files by path.
 */
#include "TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace vqtest {

TempDir::TempDir() {
    const char* base = std::getenv("VELQORA_TEST_TMP");
    std::filesystem::path root = base && *base ? base : std::filesystem::temp_directory_path().string();
    std::filesystem::create_directories(root);
    // mkdtemp replaces the X's in place, so it gets the string's own writable buffer.
    std::string templ = (root / "vqtest-XXXXXX").string();
    if (!mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed in " + root.string());
    path_ = templ;
}

TempDir::~TempDir() {
    // With the error_code overload a failed removal is ignored; a throw from a destructor would
    // end the process.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeFile(const std::string& path, const std::string& content) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

bool fileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

} // namespace vqtest
