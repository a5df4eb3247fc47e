// numbrook: reads the command line, picks the host and runs the program.
#include <iostream>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/graphics.h"
#include "platform/headless/headless_host.h"
#include "platform/sdl/sdl_host.h"
#include "shell/options.h"
#include "shell/program.h"

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const auto parsed = shell::parse_options(args);
    if (const auto* error = std::get_if<shell::OptionError>(&parsed)) {
        std::cerr << "numbrook: " << error->message << "\n" << shell::usage();
        return 2;
    }
    const auto& options = std::get<shell::Options>(parsed);
    if (options.help) {
        std::cout << shell::usage();
        return 0;
    }
    if (options.version) {
        std::cout << shell::version_text();
        return 0;
    }
    gfx::select_adapter(options.adapter);
    if (options.headless) {
        platform::headless::HeadlessHost host(std::cin, std::cout, {options.snapshot_dir, options.clock_start_s});
        return shell::run_program(host);
    }
    std::string error;
    auto host = platform::sdl::SdlHost::open(error);
    if (!host) {
        std::cerr << "numbrook: " << error << "\n";
        return 1;
    }
    return shell::run_program(*host);
}
