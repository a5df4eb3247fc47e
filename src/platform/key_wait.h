// SPDX-License-Identifier: GPL-3.0-or-later
// What a wait for a key takes. Every wait says so, so a host can offer
// those keys (the browser's on-screen keys show the board that holds them,
// with the ones the screen names standing out) and the headless trace can
// tell a driver what the screen asks for.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace platform {

enum class Takes {
    any,     // any key goes on
    digits,  // a typed number
    text,    // a typed name or word
    choice,  // one of the keys the screen names
};

struct KeyWait {
    Takes takes = Takes::any;
    // The keys the screen names, as the headless script's key tokens
    // separated by blanks: "y n", "Space Esc F1", "1 2 3 Esc".
    std::string keys;
    bool operator==(const KeyWait&) const = default;
};

// Any key goes on; the screen asks for the space-bar.
inline KeyWait any_key() { return {Takes::any, "Space"}; }
// One of the named keys.
inline KeyWait choice(std::string keys) { return {Takes::choice, std::move(keys)}; }
// The digit keys "1" to "n" in order, then the extra keys.
KeyWait numbered_choice(int n, std::string_view extra);

std::string_view takes_name(Takes takes);

// The on-screen boards of keys, each with every key it holds.
struct KeyBoard {
    std::string_view name;
    std::string_view keys;  // key tokens, separated by blanks
};
inline constexpr KeyBoard key_boards[] = {
    {"numbers", "0 1 2 3 4 5 6 7 8 9 . - * / y n Backspace Esc F1 Space Enter Up Down Left Right AltF9"},
    {"letters", "a b c d e f g h i j k l m n o p q r s t u v w x y z ' - Backspace Space Enter"},
};

// The board a wait shows: the numbers for a typed number, the letters for
// a typed word, and for a choice the first board that holds every key it
// names.
const KeyBoard& board_for(const KeyWait& wait);
// Whether a board holds a key token.
bool board_holds(const KeyBoard& board, std::string_view token);

// The web page's name of a key token (a KeyboardEvent.key value, or AltF9).
std::string page_key(std::string_view token);

// Calls fn with each token of a blank-separated list.
template <class Fn>
void for_each_token(std::string_view list, Fn fn) {
    while (!list.empty()) {
        const size_t start = list.find_first_not_of(' ');
        if (start == std::string_view::npos) break;
        const size_t end = std::min(list.find(' ', start), list.size());
        fn(list.substr(start, end - start));
        list.remove_prefix(end);
    }
}

}  // namespace platform
