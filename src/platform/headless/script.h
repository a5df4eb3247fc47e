// SPDX-License-Identifier: GPL-3.0-or-later
// The key script of the headless host: white-space separated tokens, each a
// key, a run of keys, a snapshot request or a pause.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::headless {

struct ScriptItem {
    enum class Kind { key, snap, wait };
    Kind kind;
    int64_t value = 0;  // the key code, or the milliseconds of a wait
    std::string name;   // the snapshot's name

    bool operator==(const ScriptItem&) const = default;
};

// The items of one token; empty optional for a token that means nothing.
std::optional<std::vector<ScriptItem>> parse_token(std::string_view token);

// The items of one line of script; a token that starts with '#' ends the
// line. Tokens that mean nothing are reported in `bad`.
std::vector<ScriptItem> parse_line(std::string_view line, std::vector<std::string>& bad);

}  // namespace platform::headless
