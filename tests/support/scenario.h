// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the whole program in-process on the headless host, in a folder of its
// own, and reads back its trace and the records file it leaves.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "progress/records.h"

namespace testing_support {

using Value = std::variant<int64_t, std::string>;

struct Event {
    std::map<std::string, Value> fields;

    int64_t t() const { return number("t"); }
    std::string ev() const { return text("ev"); }
    int64_t number(const std::string& name) const;
    std::string text(const std::string& name) const;
};

// One line of the trace; fails the test on anything but a flat object.
Event parse_event(const std::string& line);

struct ScenarioOptions {
    std::string adapter = "vga";
    // The records file the program finds; none when empty. By default one
    // pupil, Ann Lee, in the first record, past beginner's mode.
    std::optional<std::vector<uint8_t>> records_file = pupil_records();
    int64_t clock_start_s = 0;
    // The program's folder is made read-only after the file is put there.
    bool read_only_folder = false;
    // The records file's mode, when not the usual one.
    std::optional<unsigned> file_mode;
    // The learning platform's name of the learner the run is for.
    std::optional<std::string> learner;
    // The folder to run in instead of a new one, and what to do there
    // once the records file is in place.
    std::string folder;
    std::function<void()> prepare;

    // A file as --new-records writes it: three new pupils.
    static std::vector<uint8_t> delivered_records();
    // The delivered file with pupils in some records (an empty name leaves
    // the record free), each at the given beginner's step.
    static std::vector<uint8_t> pupil_records(const std::vector<std::pair<std::string, std::string>>& names = {{"Ann", "Lee"}},
                                              uint16_t beginner_step = 8);
};

// The records of a records file's bytes, as the program reads them.
nb::Records records_of(const std::vector<uint8_t>& file);

// Keys that take the default pupil from the Num Lock notice to the main menu.
inline constexpr const char* to_main_menu = "x y ";

struct Scenario {
    int status = 0;
    std::vector<Event> events;
    std::optional<std::vector<uint8_t>> records_file;  // as the program left it
    std::string trace;

    std::vector<Event> of(const std::string& ev) const;
    // The text events that drew this text.
    std::vector<Event> texts(const std::string& s) const;
    // The (hz, ms) pairs of the tone events, in order.
    std::vector<std::pair<int64_t, int64_t>> tones() const;
    const Event& last() const { return events.back(); }
};

Scenario run_scenario(const std::string& script, const ScenarioOptions& options = {});

// A driver answers the program key by key: given the trace so far, the next
// line of key tokens, or nothing to end the input.
using Driver = std::function<std::optional<std::string>(const std::vector<Event>& trace)>;
Scenario run_driven(const Driver& driver, const ScenarioOptions& options = {});

// Runs fn on a headless host with the key script, from virtual time 0,
// and returns its trace.
std::vector<Event> trace_of(const std::function<void()>& fn, const std::string& script = "");
std::vector<Event> trace_driven(const std::function<void()>& fn, const Driver& driver);

// The screen set up as start-up does it, for drawing one screen on its own.
void program_screen(const std::string& adapter = "vga");

}  // namespace testing_support
