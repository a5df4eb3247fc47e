// numbrook in a web browser: the page puts the records file kept in its
// storage in place before the program starts (or the program makes one
// for three new pupils), then the program runs on the browser host.
//   arguments from the page: [--adapter NAME] [--clock-start SECONDS]
#include <emscripten.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/graphics.h"
#include "platform/web/web_host.h"
#include "progress/records.h"
#include "shell/program.h"
#include "shell/startup.h"

namespace {

constexpr const char* records_file = "/records/NBRECORD.DAT";

}  // namespace

// The page is being closed: the records are written as when a window closes.
extern "C" EMSCRIPTEN_KEEPALIVE void web_save_records() { nb::save_records_on_close(); }

int main(int argc, char** argv) {
    std::optional<int64_t> clock_start_s;
    std::string_view adapter = "vga";
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view option = argv[i];
        if (option == "--adapter") adapter = argv[i + 1];
        if (option == "--clock-start") clock_start_s = std::strtoll(argv[i + 1], nullptr, 10);
    }
    nb::set_records_path(records_file);
    std::error_code ignored;
    std::filesystem::create_directories("/records", ignored);
    if (!std::filesystem::exists(records_file) && nb::create_records_file() == nb::NewRecords::created)
        platform::web::keep_records_file(records_file);

    gfx::select_adapter(adapter);
    platform::web::WebHost host(clock_start_s);
    const int status = nb::run_program(host);
    EM_ASM({ Module.numbrook.ended($0); }, status);
    return status;
}
