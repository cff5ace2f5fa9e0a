// Loaded into the host runner by its test: says on which thread it was
// started and each frame its frame hook was called for.
#include <pthread.h>

#include <cstdio>

namespace {
pthread_t started;
}

extern "C" __attribute__((visibility("default"))) void vq_plugin_start() {
    started = pthread_self();
    std::printf("HOOK: started\n");
    std::fflush(stdout);
}

extern "C" __attribute__((visibility("default"))) void vq_plugin_frame(long frame) {
    std::printf("HOOK: frame %ld%s\n", frame, pthread_equal(started, pthread_self()) ? "" : " on another thread");
    std::fflush(stdout);
}
