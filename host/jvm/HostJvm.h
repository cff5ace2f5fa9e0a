#pragma once

#include <jni.h>

#include <string>
#include <vector>

namespace vqhost {

struct JvmOptions {
    std::string classPath;
    // System properties, each "name=value".
    std::vector<std::string> properties;
};

// Starts the process's one Java VM. Null on failure, with the reason in error.
JavaVM* startJvm(const JvmOptions& options, std::string* error);

// Has Java load the native library (java.lang.System.load), which runs its
// JNI_OnLoad as on the device.
bool systemLoad(JavaVM* vm, const std::string& libraryPath, std::string* error);

// The directory that holds the host's compiled Java classes.
std::string defaultClassPath();
// The native library the JVM loads.
std::string defaultLibraryPath();

} // namespace vqhost
