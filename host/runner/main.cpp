// The host runner: starts a JVM with the host's Java classes and has Java
// load the game library, as the app does on a phone.
#include "HostJvm.h"

#include "platform/Jni.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

void usage() {
    std::printf(
        "usage: velqora [--smoke] [--documents DIR]\n"
        "  --smoke          start the JVM, load the library and check JNI_OnLoad, then exit\n"
        "  --documents DIR  the documents folder (default: $VELQORA_DOCUMENTS)\n");
}

} // namespace

int main(int argc, char** argv) {
    std::string documents;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--smoke")) {
            // the only mode so far
        } else if (!std::strcmp(argv[i], "--documents") && i + 1 < argc) {
            documents = argv[++i];
        } else if (!std::strcmp(argv[i], "--help")) {
            usage();
            return 0;
        } else {
            usage();
            return 2;
        }
    }

    vqhost::JvmOptions options;
    options.classPath = vqhost::defaultClassPath();
    if (!documents.empty()) options.properties.push_back("velqora.documents=" + documents);
    std::string error;
    JavaVM* vm = vqhost::startJvm(options, &error);
    if (!vm) {
        std::fprintf(stderr, "velqora: %s\n", error.c_str());
        return 1;
    }
    std::printf("velqora: JVM up\n");
    if (!vqhost::systemLoad(vm, vqhost::defaultLibraryPath(), &error)) {
        std::fprintf(stderr, "velqora: %s\n", error.c_str());
        return 1;
    }
    std::printf("velqora: library loaded\n");
    if (platform::Jni::javaVM() != vm) {
        std::fprintf(stderr, "velqora: JNI_OnLoad did not hand the VM to the library\n");
        return 1;
    }
    std::printf("velqora: JNI_OnLoad answered\n");
    return 0;
}
