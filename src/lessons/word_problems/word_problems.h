// SPDX-License-Identifier: GPL-3.0-or-later
// Story problems about two children and their things or their money.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace nb {

inline constexpr std::array<std::string_view, 20> thing_words = {
    "crayons",  "candies", "marbles", "pencils", "stickers", "puppets", "pens",   "books",   "pastels", "posters",
    "hamsters", "rulers",  "cards",   "stamps",  "clay",     "erasers", "paints", "popcorn", "paper",   "felts",
};

// Money with a "$" and exactly two decimals, from dollars rounded to cents.
std::string dollars_text(double dollars);
// Two decimals without the "$".
std::string two_decimals(double dollars);

// Draws a story line at (unit_x/50, y) in text size 4, or smaller when a
// pupil's long names would run it past the right edge.
void story_line(int y, std::string_view text);

// One story: money_scale above 0 a money story (multiplier 2 to kind + 1);
// otherwise kind above 1 a times-as-many story, 0 a fraction, 1 a percent.
void word_problem(int16_t money_scale, int16_t kind, std::string_view first_name, std::string_view second_name,
                  std::string_view thing);

// The children pool their money: how many things can they buy, and how
// much is left over? range above 100 is dollars, otherwise cents.
void buy_together_problem(int16_t range, int16_t base, std::string_view first_child, std::string_view second_child,
                          std::string_view thing);
// Do they have enough money for what they both want, and how much extra
// or still needed? range above 900 is dollars, otherwise cents.
void enough_money_problem(int16_t range, int16_t base, std::string_view first_child, std::string_view second_child,
                          std::string_view first_thing, std::string_view second_thing);

}  // namespace nb
