// SPDX-License-Identifier: GPL-3.0-or-later
// Pairs of fractions (the table, the measures, the sums' problems) and
// fraction families.
#include <gtest/gtest.h>

#include "lessons/fractions/beginning_fractions.h"
#include "lessons/fractions/comparing_fractions.h"
#include "platform/devices.h"

namespace {

// Every pair in the table must pass fractions_equal and also share one size measure, so the two
// ways of comparing agree on the whole table.
TEST(FractionPairs, EveryPairIsEqualAndMeasuresOrderTheFractions) {
    for (const auto& pair : nb::equal_fraction_pairs) {
        EXPECT_TRUE(nb::fractions_equal(pair.left, pair.right)) << pair.left.top << "/" << pair.left.bottom;
        EXPECT_EQ(nb::size_measure(pair.left), nb::size_measure(pair.right));
    }
    // A pair that is not equal, so fractions_equal is not simply always true.
    EXPECT_FALSE(nb::fractions_equal({2, 4}, {1, 3}));
    // The measure runs opposite to the fraction's size: 3/4 is larger than 1/2 but measures less.
    EXPECT_LT(nb::size_measure({3, 4}), nb::size_measure({1, 2})) << "the larger fraction has the smaller measure";
}

// The two practices' judges, answered rightly and wrongly, with fractions
// next to each other in size and with every key the screens take.
TEST(FractionJudges, RightAndWrongAnswers) {
    // 2/3 and 3/4 differ by only 1/12, the closest pair here, so a judge that compared roughly
    // would fail on them.
    const nb::Fraction half{1, 2}, two_quarters{2, 4}, third{1, 3}, two_thirds{2, 3}, three_quarters{3, 4};
    // 'y' claims the two are equal and 'n' claims they are not; a row is right when the claim
    // matches the fractions. Uppercase and other keys are always wrong here.
    const struct {
        nb::Fraction left, right;
        int key;
        bool right_answer;
    } equal_rows[] = {
        {two_quarters, half, 'y', true},   {two_quarters, half, 'n', false}, {third, half, 'n', true},
        {third, half, 'y', false},         {two_thirds, three_quarters, 'n', true},
        {two_quarters, half, 'Y', false},  // the screen asks for lowercase
        {third, half, 'N', false},         {two_quarters, half, ' ', false},
    };
    // The message names both fractions and the key, so a failing row can be found.
    for (const auto& r : equal_rows)
        EXPECT_EQ(nb::judge_equal_fractions(r.key, r.left, r.right), r.right_answer)
            << r.left.top << "/" << r.left.bottom << " = " << r.right.top << "/" << r.right.bottom << " '" << char(r.key) << "'";

    // claims_more says whether the screen claims left > right; 'y' or 'Y' agrees with that claim
    // and 'n' or 'N' rejects it. Unlike the equality judge, uppercase counts here, and any other
    // key is wrong whichever way the claim goes.
    const struct {
        nb::Fraction left, right;
        bool claims_more;
        int key;
        bool right_answer;
    } comparison_rows[] = {
        {half, third, true, 'y', true},            {half, third, true, 'Y', true},
        {half, third, true, 'n', false},           {half, third, false, 'n', true},
        {half, third, false, 'N', true},           {half, third, false, 'y', false},
        {third, half, false, 'y', true},           {third, half, true, 'y', false},
        {two_thirds, three_quarters, false, 'y', true},  // 2/3 < 3/4, close in size
        {three_quarters, two_thirds, true, 'y', true},   {three_quarters, two_thirds, false, 'n', true},
        {half, third, true, 'x', false},           {half, third, false, 'x', false},
    };
    for (const auto& r : comparison_rows)
        EXPECT_EQ(nb::judge_comparison(r.key, r.left, r.right, r.claims_more), r.right_answer)
            << r.left.top << "/" << r.left.bottom << (r.claims_more ? " > " : " < ") << r.right.top << "/"
            << r.right.bottom << " '" << char(r.key) << "'";
}

// Over many draws and every level: the first top number n/2 - 1, the
// answer a whole top number from 0 to n - 2.
TEST(AddingFractions, ProblemsStayProperAndNeverNegative) {
    // For each level, 2000 seeded draws must keep every invariant, and the largest bottom seen
    // must reach the level's ceiling.
    for (int16_t level : {4, 5, 6}) {
        int largest_bottom = 0;
        for (uint32_t seed = 0; seed < 2000; ++seed) {
            platform::random_seed(seed);
            const nb::AddSubProblem p = nb::make_add_sub_problem(level);
            ASSERT_GE(p.bottom, 4);
            // The first top is half the bottom less one: a bottom of 8 gives 3/8.
            ASSERT_EQ(p.first, p.bottom / 2 - 1);
            ASSERT_TRUE(p.second >= 1 && p.second <= p.first);
            ASSERT_EQ(p.answer, p.operation == 1 ? p.first + p.second : p.first - p.second);
            // The answer stays below a whole: with bottom 8, first 3 and second at most 3, the sum
            // is at most 6/8 and the difference at least 0.
            ASSERT_TRUE(p.answer >= 0 && p.answer <= p.bottom - 2);
            largest_bottom = std::max<int>(largest_bottom, p.bottom);
        }
        // The bottom reaches 4 * level + 3: 19 at level 4 and 27 at level 6.
        EXPECT_EQ(largest_bottom, 4 * level + 3);
    }
}

// Each row lists the tops family_of shades for a bottom, in order: 8 gives 1, 2, 4 and 6, and the
// prime 5 gives only 1 and 5.
TEST(FractionFamilies, MembersByBottomNumber) {
    const struct {
        int16_t bottom;
        std::vector<int16_t> shaded;
    } rows[] = {{5, {1, 5}}, {2, {1, 2}}, {8, {1, 2, 4, 6}}, {9, {1, 3, 6, 9}}, {10, {1, 2, 5, 6}}, {24, {1, 8, 16, 24}}};
    for (const auto& r : rows) {
        const nb::FamilyMembers f = nb::family_of(r.bottom);
        // Only the first f.count entries of shaded are compared; entries past the count are
        // ignored.
        EXPECT_EQ(std::vector<int16_t>(f.shaded, f.shaded + f.count), r.shaded) << r.bottom;
    }
}

}  // namespace
