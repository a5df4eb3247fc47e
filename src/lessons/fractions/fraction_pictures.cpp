// Fraction pictures.
#include "lessons/fractions/fraction_pictures.h"

#include "platform/graphics.h"
#include "toolkit/screen.h"

namespace nb {

void fraction_label(int16_t col, int16_t row, std::string_view top, std::string_view bottom) {
    const int u = unit_x, v = unit_y;
    gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::THICK_WIDTH);
    gfx::line(col * u + u / 3, row * v, (col + 1) * u + 2 * (u / 3), row * v);
    gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::NORM_WIDTH);
    gfx::outtextxy((col + 1) * u, (row - 1) * v + v / 2, top);
    gfx::outtextxy((col + 1) * u, (row + 2) * v, bottom);
}

}  // namespace nb
