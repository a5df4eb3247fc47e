// SPDX-License-Identifier: GPL-3.0-or-later
// What a wait for a key takes, and the boards that offer its keys.
#include "platform/key_wait.h"

#include <algorithm>

namespace platform {
namespace {

struct PageKey {
    std::string_view token, page;
};
// Only tokens whose page name differs are listed; "a", "F1", "Enter" and "AltF9" pass through
// unchanged.
constexpr PageKey page_keys[] = {
    {"Space", " "},          {"Esc", "Escape"},     {"Up", "ArrowUp"},    {"Down", "ArrowDown"},
    {"Left", "ArrowLeft"},   {"Right", "ArrowRight"}, {"PgUp", "PageUp"}, {"PgDn", "PageDown"},
    {"Ins", "Insert"},       {"Del", "Delete"},
};

}  // namespace

KeyWait numbered_choice(int n, std::string_view extra) {
    std::string keys;
    // A blank follows each digit except the last when there is no extra, so n=3 with extra "Esc"
    // gives "1 2 3 Esc", and n=3 with no extra gives "1 2 3".
    for (int i = 1; i <= n; ++i) keys += std::to_string(i) + (i < n || !extra.empty() ? " " : "");
    keys += extra;
    return choice(std::move(keys));
}

std::string_view takes_name(Takes takes) {
    switch (takes) {
        case Takes::digits: return "digits";
        case Takes::text: return "text";
        case Takes::choice: return "choice";
        case Takes::any: break;
    }
    // Takes::any, and any value outside the enum, names itself "any".
    return "any";
}

bool board_holds(const KeyBoard& board, std::string_view token) {
    bool held = false;
    // Whole tokens are compared, so "Back" is not held by a board with "Backspace".
    for_each_token(board.keys, [&](std::string_view key) { held = held || key == token; });
    return held;
}

const KeyBoard& board_for(const KeyWait& wait) {
    const KeyBoard& numbers = key_boards[0];
    const KeyBoard& letters = key_boards[1];
    if (wait.takes == Takes::digits) return numbers;
    if (wait.takes == Takes::text) return letters;
    // For a choice or any key, the first board holding every named key wins; an empty key list
    // holds trivially and picks numbers, and a list split across boards, such as "q 5", falls back
    // to numbers.
    for (const KeyBoard& board : key_boards) {
        bool all = true;
        for_each_token(wait.keys, [&](std::string_view key) { all = all && board_holds(board, key); });
        if (all) return board;
    }
    return numbers;
}

std::string page_key(std::string_view token) {
    const auto* k = std::find_if(std::begin(page_keys), std::end(page_keys), [&](const PageKey& p) { return p.token == token; });
    return std::string(k != std::end(page_keys) ? k->page : token);
}

}  // namespace platform
