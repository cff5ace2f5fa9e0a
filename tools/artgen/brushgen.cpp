// vq_brushgen <size> <out.png>: writes the placeholder soft round scratch
// brush of `size` pixels.
#include "SoftBrush.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    const long size = argc == 3 ? std::strtol(argv[1], nullptr, 10) : 0;
    if (size < 1 || size > 1024) {
        std::fprintf(stderr, "usage: %s <size 1..1024> <out.png>\n", argv[0]);
        return 2;
    }
    if (!artgen::softRoundBrush(unsigned(size)).savePngFile(argv[2])) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}
