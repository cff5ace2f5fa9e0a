#include "HostJvm.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#ifndef VQ_JAVA_CLASSES
#define VQ_JAVA_CLASSES ""
#endif
#ifndef VQ_LIBRARY_PATH
#define VQ_LIBRARY_PATH ""
#endif

namespace vqhost {

std::string defaultClassPath() {
    const char* env = std::getenv("VELQORA_JAVA_CLASSES");
    return env && *env ? env : VQ_JAVA_CLASSES;
}

std::string defaultLibraryPath() {
    const char* env = std::getenv("VELQORA_LIBRARY");
    return env && *env ? env : VQ_LIBRARY_PATH;
}

JavaVM* startJvm(const JvmOptions& options, std::string* error) {
    std::vector<std::string> texts;
    texts.push_back("-Djava.class.path=" + options.classPath);
    // Keep the JVM's own signal handling out of the host's way, and keep it small.
    texts.push_back("-Xrs");
    // The host ends without the JVM's shutdown, so nothing the JVM would
    // remove then may be made: with -Xrs the attach listener starts at once
    // (its socket /tmp/.java_pid<pid>), and the performance data file
    // (/tmp/hsperfdata_<user>/<pid>).
    texts.push_back("-XX:+DisableAttachMechanism");
    texts.push_back("-XX:-UsePerfData");
    texts.push_back("-XX:+UseSerialGC");
    texts.push_back("-Xmx256m");
    texts.push_back("-XX:TieredStopAtLevel=1");
    texts.push_back("-Xshare:auto");
    for (const auto& p : options.properties) texts.push_back("-D" + p);
    // The stand-in store signs with the build's private key; the game checks
    // with its public half unless the environment names another.
    texts.push_back("-Dvelqora.storePrivateKeyFile=" VQ_STORE_KEY_DIR "/store-private.b64");
    if (!std::getenv("VELQORA_STORE_PUBLIC_KEY")) {
        std::ifstream in(VQ_STORE_KEY_DIR "/store-public.b64");
        std::string key((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        setenv("VELQORA_STORE_PUBLIC_KEY", key.c_str(), 0);
    }

    std::vector<JavaVMOption> opts(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        opts[i].optionString = const_cast<char*>(texts[i].c_str());
        opts[i].extraInfo = nullptr;
    }
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(opts.size());
    args.options = opts.data();
    args.ignoreUnrecognized = JNI_FALSE;

    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    jint rc = JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args);
    if (rc != JNI_OK) {
        if (error) *error = "JNI_CreateJavaVM failed with " + std::to_string(rc);
        return nullptr;
    }
    return vm;
}

bool systemLoad(JavaVM* vm, const std::string& libraryPath, std::string* error) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_8) != JNI_OK) {
        if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
            if (error) *error = "cannot attach to the JVM";
            return false;
        }
    }
    // Through a class of the application's class loader: a library loaded
    // by System.load from native code (no Java caller) would belong to no
    // application class, and their natives would not be found in it.
    jclass loader = env->FindClass("com/velqora/host/NativeLoader");
    jmethodID load = loader ? env->GetStaticMethodID(loader, "load", "(Ljava/lang/String;)V") : nullptr;
    if (!load) {
        env->ExceptionClear();
        if (error) *error = "com.velqora.host.NativeLoader.load not found";
        return false;
    }
    jstring path = env->NewStringUTF(libraryPath.c_str());
    env->CallStaticVoidMethod(loader, load, path);
    bool ok = !env->ExceptionCheck();
    if (!ok) {
        env->ExceptionDescribe();
        env->ExceptionClear();
        if (error) *error = "System.load(" + libraryPath + ") threw";
    }
    env->DeleteLocalRef(path);
    env->DeleteLocalRef(loader);
    return ok;
}

} // namespace vqhost
