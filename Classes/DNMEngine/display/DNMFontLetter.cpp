#include "DNMEngine/display/DNMFontLetter.h"
