// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers for scenarios that run a menu item: records with chosen levels,
// the tally left behind, and drivers that answer each problem from what
// the trace shows.
#pragma once

#include <algorithm>
#include <array>
#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_access.h"
#include "progress/records.h"
#include "support/scenario.h"

namespace testing_support::menu_drivers {

using Tally = std::array<uint16_t, 3>;

// The default pupil's record changed by `edit`.
inline ScenarioOptions with_record(const std::function<void(nb::student_record&)>& edit) {
    nb::Records records{};
    nb::decode_records(platform::from_file_form(ScenarioOptions::pupil_records(), nb::image_bytes), records);
    edit(records[0]);
    ScenarioOptions o;
    o.records_file = platform::to_file_form(nb::encode_records(records));
    return o;
}

inline ScenarioOptions with_levels(std::map<int, uint16_t> levels) {
    return with_record([&](nb::student_record& record) {
        for (const auto& [category, level] : levels) record.tallies[static_cast<size_t>(category)].level = level;
    });
}

inline Tally tally(const Scenario& s, int category) {
    nb::Records records{};
    nb::decode_records(platform::from_file_form(s.records_file.value(), nb::image_bytes), records);
    const auto& t = records[0].tallies[static_cast<size_t>(category)];
    return {t.level, t.correct, t.attempted};
}

inline size_t count_tones(const Scenario& s, std::pair<int64_t, int64_t> tone) {
    const auto tones = s.tones();
    return static_cast<size_t>(std::count(tones.begin(), tones.end(), tone));
}

// Index of the last event with this text, or -1.
inline int last_text(const std::vector<Event>& trace, const std::string& text) {
    for (int i = static_cast<int>(trace.size()) - 1; i >= 0; --i)
        if (trace[static_cast<size_t>(i)].text("s") == text) return i;
    return -1;
}

// The digits drawn after event `from` at height y, by column x.
inline std::map<int64_t, int> digits_after(const std::vector<Event>& trace, int from, int64_t y) {
    std::map<int64_t, int> digits;
    for (size_t i = static_cast<size_t>(from); i < trace.size(); ++i) {
        const Event& e = trace[i];
        if (e.ev() == "text" && e.number("y") == y && e.number("colour") != 0 && e.text("s").size() == 1 &&
            std::isdigit(static_cast<unsigned char>(e.text("s")[0])))
            digits[e.number("x")] = e.text("s")[0] - '0';
    }
    return digits;
}

// The index of the last event whose text is one of the markers, or -1,
// and how many there are.
inline std::pair<int, long> markers_in(const std::vector<Event>& trace, const std::vector<std::string>& markers) {
    int last = -1;
    long count = 0;
    for (size_t i = 0; i < trace.size(); ++i)
        if (std::find(markers.begin(), markers.end(), trace[i].text("s")) != markers.end()) ++count, last = static_cast<int>(i);
    return {last, count};
}

// The keys that answer the problem whose marker text is event `from`.
using Answer = std::function<std::string(const std::vector<Event>& trace, int from)>;

// A pupil who types `keys` first and then answers each new problem, which
// starts with one of the marker texts, with answer(trace, marker's index);
// Space for everything else, until the menu is back after the round.
inline Driver answering(const std::string& keys, const std::vector<std::string>& markers, Answer answer) {
    auto started = std::make_shared<bool>(false);
    auto answered = std::make_shared<long>(0);
    return [=](const std::vector<Event>& trace) -> std::optional<std::string> {
        if (!*started) {
            *started = true;
            return std::string(to_main_menu) + keys;
        }
        const auto [last, problems] = markers_in(trace, markers);
        if (problems > *answered) {
            ++*answered;
            return answer(trace, last);
        }
        if (*answered > 0 && last_text(trace, "(Press a number.)") > last) return std::nullopt;
        return "Space";
    };
}

}  // namespace testing_support::menu_drivers
