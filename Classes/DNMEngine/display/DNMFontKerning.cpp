#include "DNMEngine/display/DNMFontKerning.h"
