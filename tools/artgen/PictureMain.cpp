// vq_picturegen <manifest> <font.ttf> <output folder>: writes each frame that
// the manifest lists as a placeholder picture of its own ("<name>-hd.png").
#include "AtlasGenerator.h"
#include "GeneratorMain.h"

int main(int argc, char** argv) { return artgen::runGenerator(argc, argv, artgen::generatePicturesFromManifest); }
