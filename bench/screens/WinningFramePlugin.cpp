// Loaded into the host runner by bench_winning_frame, beside the game probe
// (which seeds the table's deals): the runner's frame hook measures each
// frame on the GL thread, from the start of one frame to the start of the
// next (its input, drawing, the wait for the GL pipeline and the swap), and
// prints it as one line:
//   BENCH: frame N wall MS cpu MS state S type T coins C saves K at MS
// with the round's deal state and hand type and the balance after it, the
// replaces of the user-defaults file the documents folder saw in it
// (renamed into place or written in place, by whatever thread), and when it
// began on the monotonic clock (as `perf record -k CLOCK_MONOTONIC` stamps).
#include "DNMEngine/core/DNMUserDefaults.h"
#include "data/OstreUserDataManager.h"
#include "data/User.h"
#include "poker/LocalGamePlayManager.h"
#include "poker/SPHand.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

double clockMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The replaces of the user-defaults file since the last call.
class SaveCounter {
public:
    SaveCounter() {
        const char* documents = std::getenv("VELQORA_DOCUMENTS");
        fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fd_ >= 0 && (!documents || inotify_add_watch(fd_, documents, IN_MOVED_TO | IN_CLOSE_WRITE) < 0)) {
            close(fd_);
            fd_ = -1;
        }
        if (fd_ < 0) std::printf("BENCH: the documents folder cannot be watched; saves are not counted\n");
    }
    int take() {
        int saves = 0;
        alignas(inotify_event) char buffer[16384];
        for (ssize_t n; fd_ >= 0 && (n = read(fd_, buffer, sizeof buffer)) > 0;) {
            for (char* p = buffer; p < buffer + n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(p);
                if (e->len > 0 && std::strcmp(e->name, dunmere::DNMUserDefaults::kFileName) == 0) ++saves;
                p += sizeof(inotify_event) + e->len;
            }
        }
        return saves;
    }

private:
    int fd_ = -1;
};

struct Mark {
    double wall = 0, cpu = 0;
};

Mark now() { return {clockMs(CLOCK_MONOTONIC), clockMs(CLOCK_THREAD_CPUTIME_ID)}; }

SaveCounter* saves = nullptr;
Mark last;
bool started = false;

} // namespace

extern "C" __attribute__((visibility("default"))) void vq_plugin_frame(long frame) {
    const Mark mark = now();
    if (!saves) saves = new SaveCounter();  // lives for the run
    if (started) {
        ostrelune::LocalGamePlayManager* round = ostrelune::LocalGamePlayManager::getInstance();
        const ostrelune::SPHand* hand = round->getCurrentHand();
        const int coins = ostrelune::OstreUserDataManager::getInstance()->getUserObject()->getTotalCoins();
        std::printf("BENCH: frame %ld wall %.3f cpu %.3f state %d type %d coins %d saves %d at %.3f\n", frame - 1,
                    mark.wall - last.wall, mark.cpu - last.cpu, round->getDealState(), hand ? hand->handType : 0,
                    coins, saves->take(), last.wall);
        std::fflush(stdout);
    }
    started = true;
    last = now();  // what the line cost is left out
}
