// SPDX-License-Identifier: GPL-3.0-or-later
// The demonstration of five shapes in three sizes, with a sentence on
// their sides.
#pragma once

namespace nb {

void different_shapes();

}  // namespace nb
