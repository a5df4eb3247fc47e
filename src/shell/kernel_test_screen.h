// A screen that shows what the graphics kernel draws: fill patterns, line
// styles, circles and pie slices, and both fonts at several sizes.
#pragma once

namespace shell {

void kernel_test_screen();

}  // namespace shell
