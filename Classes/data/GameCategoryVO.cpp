/*
 * Gives the category its out-of-line destructor, which adds no cleanup.
 */
#include "data/GameCategoryVO.h"

namespace ostrelune {

GameCategoryVO::~GameCategoryVO() = default;

} // namespace ostrelune
