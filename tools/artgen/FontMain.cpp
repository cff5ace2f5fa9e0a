// vq_fontgen <manifest> <font.ttf> <output folder>: writes the placeholder
// bitmap fonts and the TrueType fonts that the font manifest lists.
#include "BitmapFontGenerator.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <manifest> <font.ttf> <output folder>\n", argv[0]);
        return 2;
    }
    std::string error;
    if (!artgen::generateFonts(argv[1], argv[2], argv[3], error)) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.c_str());
        return 1;
    }
    return 0;
}
