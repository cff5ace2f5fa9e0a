// vq_fontgen <manifest> <font.ttf> <output folder>: writes the placeholder
// bitmap fonts and the TrueType fonts that the font manifest lists.
#include "BitmapFontGenerator.h"
#include "GeneratorMain.h"

int main(int argc, char** argv) { return artgen::runGenerator(argc, argv, artgen::generateFonts); }
