// SPDX-License-Identifier: GPL-3.0-or-later
// The "Answer =" line at the foot of the word-problem, money, decimal and
// percent screens: reads a typed number, judges it, gives a second try
// after a first miss, and the feedback.
#pragma once

#include <cstdint>
#include <string_view>

namespace nb {

// Set to 1 by answer_entry when both tries missed; callers clear it.
inline int16_t answer_missed = 0;

enum AnswerLayout : int16_t { money_layout = 0, plain_layout = 1 };
// The whole answer that marks an answer without a dollar sign (decimals
// and percents) in the money layout.
inline constexpr int16_t no_dollar_sign = -99;

// Right when the typed text's whole-number value is whole_answer, or its
// decimal value is within 0.01 of exact_answer. A "$" typed before the
// number is read past: the label already shows one.
bool answer_right(std::string_view typed, int16_t whole_answer, double exact_answer);

void answer_entry(int16_t layout, int16_t whole_answer, double exact_answer, std::string_view praise_text,
                  std::string_view units_text);

}  // namespace nb
