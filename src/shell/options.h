// The command line of the numbrook program.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace nb {

struct Options {
    bool headless = false;
    std::string adapter = "vga";
    std::string snapshot_dir = ".";
    int64_t clock_start_s = 0;
    bool new_records = false;
    bool help = false;
    bool version = false;
};

struct OptionError {
    std::string message;  // one line, without the program name
};

std::variant<Options, OptionError> parse_options(const std::vector<std::string_view>& args);

std::string usage();
std::string version_text();

}  // namespace nb
