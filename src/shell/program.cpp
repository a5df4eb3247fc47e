// The program's top level.
#include "shell/program.h"

#include <string>

#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/program.h"
#include "shell/kernel_test_screen.h"

namespace shell {
namespace {

void program() {
    for (auto d : {gfx::LinkedDriver::cga, gfx::LinkedDriver::hercules, gfx::LinkedDriver::ega_vga,
                   gfx::LinkedDriver::ibm8514})
        gfx::registerbgidriver(d);
    gfx::registerbgifont(gfx::LinkedFont::triplex);
    int driver = gfx::DETECT, mode = 0;
    gfx::initgraph(driver, mode, "");
    if (const int result = gfx::graphresult(); result != gfx::grOk) {
        console::print(" Graphics adapter error: " + gfx::grapherrormsg(result) + "\n");
        platform::exit_program(1);
    }
    platform::host().trace("start", {{"adapter", std::string(gfx::selected_adapter())},
                                     {"max_x", int64_t{gfx::getmaxx()}},
                                     {"max_y", int64_t{gfx::getmaxy()}}});
    kernel_test_screen();
    gfx::closegraph();
}

}  // namespace

int run_program(platform::Host& host) { return platform::run_on_host(host, program, [] {}); }

}  // namespace shell
