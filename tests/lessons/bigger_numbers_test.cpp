// SPDX-License-Identifier: GPL-3.0-or-later
// Bigger numbers' problems and worked answers, and division with blocks'
// sizes.
#include <gtest/gtest.h>

#include "lessons/arithmetic/bigger_numbers.h"
#include "lessons/arithmetic/division_with_blocks.h"
#include "platform/devices.h"

namespace {

int number_of(const std::array<int16_t, 5>& row, int digits) {
    int n = 0;
    for (int k = 5 - digits; k <= 4; ++k) n = n * 10 + row[static_cast<size_t>(k)];
    return n;
}

// The answer the boxes spell, read from the leftmost column filled.
int answer_of(const std::vector<nb::ColumnWork>& work) {
    int n = 0;
    for (auto it = work.rbegin(); it != work.rend(); ++it) n = n * 10 + it->expected;
    return n;
}

// Every operation, width and row count the menus and beginner's mode ask
// for, over many draws: the boxes spell the right answer one digit each,
// columns run from the ones leftwards, carries stay 0 to 2, and the carry
// column comes exactly when the sum is a digit longer.
TEST(BiggerNumbers, WorkedAnswersAreRightForEveryKindOfProblem) {
    const struct {
        int16_t operation, digits, rows;
    } kinds[] = {{1, 3, 2}, {1, 3, 3}, {1, 4, 2}, {1, 4, 3}, {1, 5, 2}, {1, 5, 3}, {0, 3, 2}, {0, 4, 2}, {0, 5, 2}};
    for (const auto& kind : kinds) {
        for (uint32_t seed = 0; seed < 400; ++seed) {
            platform::random_seed(seed);
            const nb::BigProblem p = nb::make_big_problem(kind.operation, kind.digits, kind.rows);
            SCOPED_TRACE(testing::Message() << kind.operation << " " << kind.digits << " " << kind.rows << " seed " << seed);
            const auto work = nb::work_out(p);
            const int b = number_of(p.b, kind.digits), c = number_of(p.c, kind.digits);
            for (size_t i = 0; i < work.size(); ++i) {
                ASSERT_TRUE(work[i].expected >= 0 && work[i].expected <= 9);
                ASSERT_EQ(work[i].column, 4 - static_cast<int>(i));
                ASSERT_LE(work[i].carry_after, 2);
            }
            if (kind.operation == nb::big_addition) {
                const int sum = b + c + (kind.rows == 3 ? number_of(p.a, kind.digits) : 0);
                ASSERT_EQ(answer_of(work), sum);
                const bool longer = sum >= (kind.digits == 3 ? 1000 : kind.digits == 4 ? 10000 : 100000);
                ASSERT_EQ(work.size(), static_cast<size_t>(kind.digits + (longer ? 1 : 0)));
            } else {
                ASSERT_GT(b, c) << "the top number is the larger";
                ASSERT_EQ(answer_of(work), b - c);
                ASSERT_EQ(work.size(), static_cast<size_t>(kind.digits));
                ASSERT_FALSE(work.back().borrows) << "the leftmost column never borrows";
            }
        }
    }
}

TEST(BiggerNumbers, CarriesOfTwoAndBorrowsFromALender) {
    // 999 + 999 + 999: every column carries 2, and the carry column wants 2.
    const nb::BigProblem sum{nb::big_addition, 3, 3, {0, 0, 9, 9, 9}, {1, 1, 9, 9, 9}, {0, 0, 9, 9, 9}};
    const auto added = nb::work_out(sum);
    ASSERT_EQ(added.size(), 4u);
    EXPECT_EQ(added[0].expected, 7);
    EXPECT_EQ(added[0].carry_after, 2);
    EXPECT_EQ(added[3].column, 1);
    EXPECT_EQ(added[3].expected, 2);
    // 512 - 135: the ones borrow from the tens' 1, which, lowered to 0,
    // borrows in turn and shows only a "1" in front of it.
    const nb::BigProblem difference{nb::big_subtraction, 3, 2, {}, {1, 1, 5, 1, 2}, {0, 0, 1, 3, 5}};
    const auto taken = nb::work_out(difference);
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_TRUE(taken[0].borrows);
    EXPECT_FALSE(taken[0].was_lender);
    EXPECT_EQ(taken[0].top_as_drawn, 2);
    EXPECT_EQ(taken[0].lender_after, 0);
    EXPECT_EQ(taken[0].expected, 7);
    EXPECT_TRUE(taken[1].borrows);
    EXPECT_TRUE(taken[1].was_lender);
    EXPECT_EQ(taken[1].expected, 7) << "10 less the bottom digit";
    EXPECT_EQ(taken[1].lender_after, 4);
    EXPECT_EQ(taken[2].expected, 3);
}

TEST(BiggerNumbers, TheLeftmostSubtractionColumnIsFixedAndMayExpect0) {
    platform::random_seed(1);
    for (int i = 0; i < 2000; ++i) {
        const nb::BigProblem p = nb::make_big_problem(nb::big_subtraction, 3, 2);
        ASSERT_GT(p.b[2], p.c[2]);
    }
    const nb::BigProblem p{nb::big_subtraction, 3, 2, {}, {1, 1, 4, 2, 5}, {0, 0, 3, 5, 1}};
    EXPECT_EQ(nb::work_out(p).back().expected, 0) << "425 - 351 = 074";
}

TEST(DivisionWithBlocks, SizesByLevelAndForTheTables) {
    for (uint32_t seed = 0; seed < 500; ++seed) {
        platform::random_seed(seed);
        for (int16_t level : {1, 2}) {
            const nb::BlockSizes s = nb::make_block_sizes(level, 0);
            ASSERT_FALSE(s.rows == 2 && s.columns == 2);
            ASSERT_LE(s.rows, s.columns);
            ASSERT_GE(s.rows, 2);
            ASSERT_LE(s.rows, 9) << "every row and its number fit on the screen";
            ASSERT_LE(s.columns, level == 1 ? 6 : 11);
        }
        const nb::BlockSizes table = nb::make_block_sizes(static_cast<int16_t>(3 + platform::random_mod(7)), 4);
        ASSERT_LE(table.rows, table.columns);
        ASSERT_TRUE(table.rows == 4 || table.columns == 4);
    }
}

}  // namespace
