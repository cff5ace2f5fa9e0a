// vq_artgen <manifest> <font.ttf> <output folder>: writes the placeholder
// sprite atlases ("<Name>-hd.png" and "<Name>-hd.json") that the manifest lists.
#include "AtlasGenerator.h"
#include "GeneratorMain.h"

int main(int argc, char** argv) { return artgen::runGenerator(argc, argv, artgen::generateFromManifest); }
