#pragma once

#include <cstdio>
#include <string>

namespace artgen {

// The command line of a generator: <manifest> <font.ttf> <output folder>.
// Returns the process status: 0 done, 1 failed (said why), 2 misused.
template <typename Generate> int runGenerator(int argc, char** argv, Generate generate) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <manifest> <font.ttf> <output folder>\n", argv[0]);
        return 2;
    }
    std::string error;
    if (!generate(argv[1], argv[2], argv[3], error)) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.c_str());
        return 1;
    }
    return 0;
}

} // namespace artgen
