/*
 * Emits the two instantiations the header declares extern, so they are compiled once.
 */
#include "DNMEngine/core/NumberBox.h"

namespace dunmere {

template class NumberBox<int>;
template class NumberBox<double>;

} // namespace dunmere
