// SPDX-License-Identifier: GPL-3.0-or-later
// Parsing the headless host's key tokens.
#include "platform/headless/script.h"

#include <charconv>

namespace platform::headless {
namespace {

// A named key token; a code of 0 marks an extended key, which is sent as two items, 0 then the
// scan code, so "F1" gives key(0), key(59).
struct NamedKey {
    std::string_view name;
    int code;      // the key code, or 0 for an extended key
    int scan = 0;  // the scan code of an extended key
};

// Searched in order with an exact, case-sensitive match, so "enter" is not "Enter".
constexpr NamedKey named_keys[] = {
    {"Enter", 13}, {"Esc", 27},       {"Backspace", 8}, {"Tab", 9},      {"Space", 32},   {"F1", 0, 59},
    {"F2", 0, 60}, {"F3", 0, 61},     {"F4", 0, 62},    {"F5", 0, 63},   {"F6", 0, 64},   {"F7", 0, 65},
    {"F8", 0, 66}, {"F9", 0, 67},     {"F10", 0, 68},   {"AltF9", 0, 112}, {"Up", 0, 72}, {"Down", 0, 80},
    {"Left", 0, 75}, {"Right", 0, 77}, {"Home", 0, 71}, {"End", 0, 79},  {"PgUp", 0, 73}, {"PgDn", 0, 81},
    {"Ins", 0, 82}, {"Del", 0, 83},
};

// Only a full run of decimal digits from 0 to max passes: "-3" fails the sign check, "12x" the end
// check, an overflowing run the error check, and "300" with max 255 the range check.
std::optional<int64_t> whole_number(std::string_view text, int64_t max) {
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0 || value > max)
        return std::nullopt;
    return value;
}

ScriptItem key(int64_t code) { return {ScriptItem::Kind::key, code, {}}; }

}  // namespace

std::optional<std::vector<ScriptItem>> parse_token(std::string_view token) {
    // One character is its own code, cast through unsigned char so that bytes from 128 on give 128
    // to 255 rather than negative codes.
    if (token.size() == 1) return std::vector{key(static_cast<unsigned char>(token[0]))};
    for (const NamedKey& k : named_keys) {
        if (k.name != token) continue;
        if (k.code != 0) return std::vector{key(k.code)};
        return std::vector{key(0), key(k.scan)};
    }
    // The kind ends at the first colon, so "text:a:b" types the three keys a, :, b.
    const auto colon = token.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const std::string_view kind = token.substr(0, colon), arg = token.substr(colon + 1);
    if (kind == "text") {
        std::vector<ScriptItem> keys;
        // "text:" yields an empty list, which is still a result and so is not reported as bad.
        for (char ch : arg) keys.push_back(key(static_cast<unsigned char>(ch)));
        return keys;
    }
    if (kind == "code") {
        if (const auto n = whole_number(arg, 255)) return std::vector{key(*n)};
    } else if (kind == "wait") {
        if (const auto n = whole_number(arg, int64_t{1} << 40)) return std::vector{ScriptItem{ScriptItem::Kind::wait, *n, {}}};
    } else if (kind == "snap" && !arg.empty() && arg.find('/') == std::string_view::npos &&
               arg.find("..") == std::string_view::npos) {
        // A snapshot is written only inside the snapshot folder.
        return std::vector{ScriptItem{ScriptItem::Kind::snap, 0, std::string(arg)}};
    }
    // An unknown kind, or an argument that failed its check, makes the token bad.
    return std::nullopt;
}

std::vector<ScriptItem> parse_line(std::string_view line, std::vector<std::string>& bad) {
    std::vector<ScriptItem> items;
    size_t pos = 0;
    for (;;) {
        // Blank or empty lines give no items and no bad tokens.
        const auto start = line.find_first_not_of(" \t\r\n\v\f", pos);
        if (start == std::string_view::npos) break;
        auto end = line.find_first_of(" \t\r\n\v\f", start);
        if (end == std::string_view::npos) end = line.size();
        const std::string_view token = line.substr(start, end - start);
        // Only a token that begins with '#' ends the line; "a#b" is parsed as an ordinary token.
        if (token.front() == '#') break;
        if (auto parsed = parse_token(token))
            items.insert(items.end(), parsed->begin(), parsed->end());
        else
            bad.emplace_back(token);
        pos = end;
    }
    return items;
}

}  // namespace platform::headless
