// A user-defaults save of 0.8 KB, 85 KB and 2 MB against its floor: two
// durable replaces (write, fsync, rename) of the same bytes made natively.
// Each round times one save (the text made and handed to the writer, which
// writes it through the Java side with its last good copy; the save ends when
// the writer has) and one floor, interleaved so that both see the same disk;
// prints the medians, the ratio, the caller's share (the hand-over alone) and
// what one JsonCpp parse of the text costs.
#include "DNMEngine/core/DNMJSONParser.h"
#include "DNMEngine/core/DNMString.h"
#include "DNMEngine/core/DNMUserDefaults.h"

#include "TempDir.h"
#include "TestJvm.h"

#include <json/reader.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

using Clock = std::chrono::steady_clock;

namespace {

constexpr int kRounds = 15;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The durable replace, natively: a temporary written and forced, then renamed.
void durableReplace(const std::string& path, const std::string& bytes) {
    const std::string temp = path + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) std::abort();
    for (std::size_t done = 0; done < bytes.size();) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) std::abort();
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(temp.c_str(), path.c_str()) != 0) std::abort();
}

// A store of about `bytes` of text: records of typed values, as the game keeps.
platform::Dictionary* storeOf(std::size_t bytes) {
    platform::Dictionary* values = platform::Dictionary::create();
    for (int i = 0; values->count() * 60 < bytes; ++i) {
        platform::Dictionary* record = platform::Dictionary::create();
        record->setObject(dunmere::DNMString::createWithInt(i * 37), "coins");
        record->setObject(dunmere::DNMString::createWithString("hand " + std::to_string(i)), "name");
        record->setObject(dunmere::DNMString::createWithDouble(i * 0.5), "ratio");
        values->setObject(record, "record" + std::to_string(i));
    }
    return values;
}

} // namespace

int main() {
    vqtest::jvm();
    vqtest::recordJavaCalls(false);  // as in a game run
    vqtest::TempDir floor;
    std::printf("%-8s %10s %12s %12s %8s %12s %12s\n", "size", "bytes", "save ms", "floor ms", "ratio",
                "caller ms", "parse ms");
    for (std::size_t size : {std::size_t{800}, std::size_t{85} * 1024, std::size_t{2} * 1024 * 1024}) {
        platform::ScopedAutoreleasePool pool;
        vqtest::TempDir folder;
        auto* d = new dunmere::DNMUserDefaults(folder.path());
        platform::Dictionary* values = storeOf(size);
        const std::string text = dunmere::DNMJSONParser::GetJsonString(values);
        std::vector<double> saves, floors, callers, parses;
        for (int round = 0; round < kRounds + 1; ++round) {
            Clock::time_point start = Clock::now();
            if (!d->setObjectsAndSynchronize(values)) std::abort();
            const double caller = millisecondsSince(start);
            if (!d->flush()) std::abort();
            const double save = millisecondsSince(start);
            start = Clock::now();
            durableReplace(floor.file("a.json"), text);
            durableReplace(floor.file("a.json.bak"), text);
            const double base = millisecondsSince(start);
            start = Clock::now();
            Json::Value root;
            Json::Reader().parse(text, root, false);
            parses.push_back(millisecondsSince(start));
            if (round == 0) continue;  // warm-up
            saves.push_back(save);
            floors.push_back(base);
            callers.push_back(caller);
        }
        d->release();
        const double s = median(saves), f = median(floors);
        std::printf("%-8s %10zu %12.3f %12.3f %8.2f %12.3f %12.3f\n",
                    size < 1024 ? "0.8 KB" : size < 1024 * 1024 ? "85 KB" : "2 MB", text.size(), s, f, s / f,
                    median(callers), median(parses));
    }
    return 0;
}
