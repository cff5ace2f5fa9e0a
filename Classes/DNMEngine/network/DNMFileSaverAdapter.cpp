#include "DNMEngine/network/DNMFileSaverAdapter.h"

#include "DNMEngine/network/ZipArchive.h"

#include "platform/FileUtils.h"
#include "platform/Jni.h"
#include "platform/Log.h"
#include "platform/Settings.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace dunmere {

namespace {

const char* const kFileSaver = "com/dunmere/dnmjavalib/DNMFileSaver";

// One static call of the Java file saver with text arguments. found() is false
// when the class or method cannot be had; ok() after a call is false when it threw.
class FileSaverCall {
public:
    FileSaverCall(const char* method, const char* signature, std::initializer_list<std::string> args)
        : found_(platform::Jni::getStaticMethodInfo(info_, kFileSaver, method, signature)),
          frame_(found_ ? info_.env : nullptr, static_cast<jint>(args.size()) + 8) {
        if (!found_) return;
        for (const std::string& a : args) {
            jvalue v;
            v.l = platform::Jni::newString(info_.env, a);
            args_.push_back(v);
        }
    }

    bool found() const { return found_; }

    bool callVoid() {
        if (!found_) return false;
        info_.env->CallStaticVoidMethodA(info_.classID, info_.methodID, args_.data());
        return !platform::Jni::clearException(info_.env);
    }

    bool callBool() {
        if (!found_) return false;
        jboolean r = info_.env->CallStaticBooleanMethodA(info_.classID, info_.methodID, args_.data());
        return !platform::Jni::clearException(info_.env) && r == JNI_TRUE;
    }

    std::string callString() {
        if (!found_) return std::string();
        auto r = static_cast<jstring>(info_.env->CallStaticObjectMethodA(info_.classID, info_.methodID, args_.data()));
        if (platform::Jni::clearException(info_.env)) return std::string();
        return platform::Jni::toStdString(info_.env, r);
    }

private:
    platform::JniMethodInfo info_;
    bool found_;
    platform::JniLocalFrame frame_;
    std::vector<jvalue> args_;
};

const char* const kStringToVoid = "(Ljava/lang/String;)V";
const char* const kTwoStringsToVoid = "(Ljava/lang/String;Ljava/lang/String;)V";
const char* const kStringToString = "(Ljava/lang/String;)Ljava/lang/String;";

void TestFunctionJni() {
    FileSaverCall("testFunction", "()V", {}).callVoid();
}

bool SaveFileContentFromURLJni(const std::string& url, const std::string& fileName) {
    return FileSaverCall("SaveFileContentFromURL", kTwoStringsToVoid, {url, fileName}).callVoid();
}

// The text goes over as a direct buffer on its own bytes: Java writes them in place.
bool SaveFileContentToDocumentsJni(const std::string& fileName, const std::string& content) {
    platform::JniMethodInfo info;
    if (!platform::Jni::getStaticMethodInfo(info, kFileSaver, "SaveBytesToDocuments",
                                            "(Ljava/lang/String;Ljava/nio/ByteBuffer;)V"))
        return false;
    platform::JniLocalFrame frame(info.env, 4);
    jstring name = platform::Jni::newString(info.env, fileName);
    jobject bytes = info.env->NewDirectByteBuffer(const_cast<char*>(content.data()), static_cast<jlong>(content.size()));
    if (!name || !bytes) {
        platform::Jni::clearException(info.env);
        return false;
    }
    info.env->CallStaticVoidMethod(info.classID, info.methodID, name, bytes);
    return !platform::Jni::clearException(info.env);
}

void CreateFolderInPathJni(const std::string& path) {
    FileSaverCall("CreateFolderInPath", kStringToVoid, {path}).callVoid();
}

void CopyFromAssetsJni(const std::string& path) {
    FileSaverCall("CopyFromAssets", kStringToVoid, {path}).callVoid();
}

bool SaveFileToDocumentsFromDownloadsJni(const std::string& fileName) {
    return FileSaverCall("SaveFileToDocumentsFromDownloads", "(Ljava/lang/String;)Z", {fileName}).callBool();
}

void RemoveFileInDocumentsJni(const std::string& nameOrPath) {
    FileSaverCall("RemoveFileInDocuments", kStringToVoid, {nameOrPath}).callVoid();
}

std::string GetFilePathInDocumentsJni(const std::string& fileName) {
    return FileSaverCall("getFilePathInDocuments", kStringToString, {fileName}).callString();
}

// Declared by the Java side; the native whole-file read is used instead.
[[maybe_unused]] std::string GetFileFileContentJni(const std::string& path) {
    return FileSaverCall("getFileContents", kStringToString, {path}).callString();
}

// Declared by the Java side; the native extraction is used instead.
[[maybe_unused]] void ExtractFilesInJni(const std::string& archivePath, const std::string& destination) {
    FileSaverCall("ExtractFiles", kTwoStringsToVoid, {archivePath, destination}).callVoid();
}

std::string GetUserAgentJni() {
    return FileSaverCall("getUserAgent", "()Ljava/lang/String;", {}).callString();
}

// The whole of a regular file no longer than the cap. Anything else (a
// device, a FIFO, a folder, a longer file) is refused with a log line and
// never waited on: the file is opened without blocking and checked first.
bool readRegularFile(const std::string& path, std::uint64_t cap, std::string& out) {
    out.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0;
    if (ok && !S_ISREG(st.st_mode)) {
        platform::log("[DNMFileSaverAdapter] %s is not a regular file; not read", path.c_str());
        ok = false;
    }
    if (ok && static_cast<std::uint64_t>(st.st_size) > cap) {
        platform::log("[DNMFileSaverAdapter] %s is longer than %llu bytes; not read", path.c_str(),
                      static_cast<unsigned long long>(cap));
        ok = false;
    }
    char block[64 * 1024];
    while (ok) {
        ssize_t n = ::read(fd, block, sizeof block);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        out.append(block, static_cast<std::size_t>(n));
        if (out.size() > cap) {  // grew while being read
            platform::log("[DNMFileSaverAdapter] %s is longer than %llu bytes; not read", path.c_str(),
                          static_cast<unsigned long long>(cap));
            ok = false;
        }
    }
    ::close(fd);
    if (!ok) out.clear();
    return ok;
}

} // namespace

std::string DNMFileSaverAdapter::GetFilePathInDocuments(const std::string& fileName) {
    return GetFilePathInDocumentsJni(fileName);
}

bool DNMFileSaverAdapter::SaveFileContentToDocuments(const std::string& fileName, const std::string& content) {
    return SaveFileContentToDocumentsJni(fileName, content);
}

void DNMFileSaverAdapter::RemoveFileInDocuments(const std::string& nameOrPath) {
    RemoveFileInDocumentsJni(nameOrPath);
}

void DNMFileSaverAdapter::CreateFolderInPath(const std::string& path) {
    CreateFolderInPathJni(path);
}

bool DNMFileSaverAdapter::FileExistAtPath(const std::string& path) {
    if (platform::FileUtils::isAbsolutePath(path)) {
        struct stat st;
        return ::stat(path.c_str(), &st) == 0;
    }
    return platform::FileUtils::packageHasEntry("assets/" + path);
}

std::uint64_t DNMFileSaverAdapter::MaxFileBytes() {
    return static_cast<std::uint64_t>(
        platform::Settings::getInt(kMaxFileBytesSetting, static_cast<long>(kDefaultMaxFileBytes), 1, LONG_MAX));
}

std::string DNMFileSaverAdapter::GetFileFileContent(const std::string& path) {
    std::string full = platform::FileUtils::fullPathForFilename(path);
    std::string text;
    if (platform::FileUtils::isAbsolutePath(full)) readRegularFile(full, MaxFileBytes(), text);
    else text = platform::FileUtils::getStringFromFile(full);
    std::size_t nul = text.find('\0');
    if (nul != std::string::npos) text.resize(nul);
    return text;
}

platform::Array* DNMFileSaverAdapter::GetFileFileContent(const std::string&, const std::string&) {
    return platform::Array::create();
}

std::string DNMFileSaverAdapter::GetFilePathInBundle(const std::string& name, const std::string& extension) {
    return name + "." + extension;
}

bool DNMFileSaverAdapter::ExtractFilesIn(const std::string& archivePath, const std::string& destination) {
    auto* zip = new ZipArchive();
    bool opened = zip->UnzipOpenFile(archivePath);
    bool extracted = zip->UnzipFileTo(destination, true);
    bool closed = zip->UnzipCloseFile();
    zip->release();
    return opened && extracted && closed;
}

std::string DNMFileSaverAdapter::GetUserAgent() {
    return GetUserAgentJni();
}

bool DNMFileSaverAdapter::SaveFileContentFromURL(const std::string& url, const std::string& fileName) {
    return SaveFileContentFromURLJni(url, fileName);
}

bool DNMFileSaverAdapter::SaveFileToDocumentsFromDownloads(const std::string& fileName) {
    return SaveFileToDocumentsFromDownloadsJni(fileName);
}

void DNMFileSaverAdapter::CopyFromAssets(const std::string& path) {
    CopyFromAssetsJni(path);
}

void DNMFileSaverAdapter::RemoveFromBackupFlag(const std::string&) {}

void DNMFileSaverAdapter::TestFunction() {
    platform::log("DNMFileSaverAdapter::TestFunction()");
    TestFunctionJni();
}

} // namespace dunmere
