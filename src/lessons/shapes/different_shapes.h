// The demonstration of five shapes in three sizes, with a sentence on
// their sides.
#pragma once

namespace nb {

void different_shapes();

}  // namespace nb
