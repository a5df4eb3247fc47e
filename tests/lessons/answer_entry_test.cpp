// SPDX-License-Identifier: GPL-3.0-or-later
// The answer line's judge.
#include <gtest/gtest.h>

#include "lessons/word_problems/answer_entry.h"
#include "lessons/word_problems/word_problems.h"

namespace {

// Each row is the typed text, the whole-number answer, the exact answer and the expected verdict.
// In the rows, text within a cent of the exact value passes ("2.26" and "2.24" for 2.25), while
// 12.7 and 3.98 pass only against a whole of 12 or 3. With a whole of -99 or -90, only closeness
// to the exact value decides: "3.98" for 4 then fails.
TEST(AnswerEntry, WholeOrWithinACentIsRight) {
    const struct {
        const char* typed;
        int16_t whole;
        double exact;
        bool right;
    } rows[] = {
        {"12", 12, 12, true},       {"12.0", 12, 12, true},     {"12.7", 12, 12, true},   {"11.995", 12, 12, true},
        {"11.98", 12, 12, false},   {"13", 12, 12, false},      {"2.25", -99, 2.25, true}, {"2.255", -99, 2.25, true},
        {"2.2", -99, 2.25, false},  {"2", -99, 2.25, false},    {"2.26", -99, 2.25, true}, {"2.24", -99, 2.25, true},
        {"1.50", -90, 1.5, true},   {"1.5", -90, 1.5, true},    {"$1.50", -90, 1.5, true}, {" $1.5", -90, 1.5, true},
        {"0", 45, -100, false},     {"45", 45, -100, true},     {"-", 0, -100, true},     {"4.009", 4, 4, true},
        {"3.98", 3, 4, true},       {"3.98", -90, 4, false},
    };
    // The quoted text is streamed so that a failure names its row.
    for (const auto& r : rows) EXPECT_EQ(nb::answer_right(r.typed, r.whole, r.exact), r.right) << '"' << r.typed << '"';
}

// Money always shows two decimals after a dollar sign, padding 4.1 to "$4.10" and 41 to "$41.00";
// two_decimals keeps the leading 0 and has no sign.
TEST(AnswerEntry, MoneyHasADollarSignAndTwoDecimals) {
    EXPECT_EQ(nb::dollars_text(4.1), "$4.10");
    EXPECT_EQ(nb::dollars_text(12.24), "$12.24");
    EXPECT_EQ(nb::dollars_text(41), "$41.00");
    EXPECT_EQ(nb::two_decimals(0.07), "0.07");
}

}  // namespace
