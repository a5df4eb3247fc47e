// SPDX-License-Identifier: GPL-3.0-or-later
// numbrook in a web browser: the page puts the records file kept in its
// storage in place before the program starts (or the program makes one
// for three new pupils), then the program runs on the browser host.
//   arguments from the page: [--adapter NAME] [--clock-start SECONDS] [--fast]
//   [--learner NAME] (the learning platform's name of its learner) [--group NAME]
#include <emscripten.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_access.h"
#include "platform/graphics.h"
#include "platform/web/web_host.h"
#include "progress/learner.h"
#include "progress/records.h"
#include "toolkit/title_screen.h"
#include "shell/program.h"
#include "shell/startup.h"

namespace {

constexpr const char* records_file = "/records/NBRECORD.DAT";
// Where the page puts a file it was given, to be checked.
constexpr const char* candidate_file = "/records/candidate";

// clang-format off
EM_JS(int, js_records_held_elsewhere, (), { return Module.numbrook.heldElsewhere ? 1 : 0; });
// clang-format on

// The browser's lock on the records is held by another tab of the page:
// every lock on the file is then refused, as another copy's would be.
int held_by_another_tab(int, int) {
    errno = EWOULDBLOCK;
    return -1;
}

}  // namespace

// The page is being closed: the records are written as when a window closes.
extern "C" EMSCRIPTEN_KEEPALIVE void web_save_records() { nb::save_records_on_close(); }

// The page is hidden, and may be thrown away without notice: what changed
// is written as during a lesson.
extern "C" EMSCRIPTEN_KEEPALIVE void web_save_changes() { nb::save_records_quietly(); }

// Whether the file the page was given is a whole records file, by the rule
// the program and its reports use.
extern "C" EMSCRIPTEN_KEEPALIVE int web_is_records_file() {
    const auto read = platform::read_translated(candidate_file, nb::image_bytes + 1);
    return read.status == platform::ReadStatus::ok && nb::is_records_image(read.bytes) ? 1 : 0;
}

// What the learning platform is told of its learner's progress at a save.
extern "C" EMSCRIPTEN_KEEPALIVE const char* web_learner_report() {
    static std::string report;
    report = nb::learner_report(nb::records_image[0]);
    return report.c_str();
}

int main(int argc, char** argv) {
    std::optional<int64_t> clock_start_s;
    std::string_view adapter = "vga";
    bool fast = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--fast") fast = true;
        if (i + 1 == argc) break;
        if (option == "--adapter") adapter = argv[++i];
        if (option == "--clock-start") clock_start_s = std::strtoll(argv[++i], nullptr, 10);
        if (option == "--learner") nb::learner = nb::learner_name(argv[++i]);
        if (option == "--group") nb::group_name = argv[++i];
    }
    nb::set_records_path(records_file);
    ::mkdir("/records", 0777);
    if (!platform::name_taken(records_file) && nb::create_records_file() == nb::NewRecords::created)
        platform::web::keep_records_file(records_file);

    if (js_records_held_elsewhere()) platform::set_lock_call(held_by_another_tab);
    gfx::select_adapter(adapter);
    platform::web::WebHost host(clock_start_s, fast);
    const int status = nb::run_program(host);
    EM_ASM({ Module.numbrook.ended($0); }, status);
    return status;
}
