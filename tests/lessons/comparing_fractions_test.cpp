// Pairs of fractions (the table, the measures, the sums' problems) and
// fraction families.
#include <gtest/gtest.h>

#include "lessons/fractions/beginning_fractions.h"
#include "lessons/fractions/comparing_fractions.h"
#include "platform/devices.h"

namespace {

TEST(FractionPairs, EveryPairIsEqualAndMeasuresOrderTheFractions) {
    for (const auto& pair : nb::equal_fraction_pairs) {
        EXPECT_TRUE(nb::fractions_equal(pair.left, pair.right)) << pair.left.top << "/" << pair.left.bottom;
        EXPECT_EQ(nb::size_measure(pair.left), nb::size_measure(pair.right));
    }
    EXPECT_FALSE(nb::fractions_equal({2, 4}, {1, 3}));
    EXPECT_LT(nb::size_measure({3, 4}), nb::size_measure({1, 2})) << "the larger fraction has the smaller measure";
}

// Over many draws and every level: the first top number n/2 - 1, the
// answer a whole top number from 0 to n - 2.
TEST(AddingFractions, ProblemsStayProperAndNeverNegative) {
    for (int16_t level : {4, 5, 6}) {
        int largest_bottom = 0;
        for (uint32_t seed = 0; seed < 2000; ++seed) {
            platform::random_seed(seed);
            const nb::AddSubProblem p = nb::make_add_sub_problem(level);
            ASSERT_GE(p.bottom, 4);
            ASSERT_EQ(p.first, p.bottom / 2 - 1);
            ASSERT_TRUE(p.second >= 1 && p.second <= p.first);
            ASSERT_EQ(p.answer, p.operation == 1 ? p.first + p.second : p.first - p.second);
            ASSERT_TRUE(p.answer >= 0 && p.answer <= p.bottom - 2);
            largest_bottom = std::max<int>(largest_bottom, p.bottom);
        }
        EXPECT_EQ(largest_bottom, 4 * level + 3);
    }
}

TEST(FractionFamilies, MembersByBottomNumber) {
    const struct {
        int16_t bottom;
        std::vector<int16_t> shaded;
    } rows[] = {{5, {1, 5}}, {2, {1, 2}}, {8, {1, 2, 4, 6}}, {9, {1, 3, 6, 9}}, {10, {1, 2, 5, 6}}, {24, {1, 8, 16, 24}}};
    for (const auto& r : rows) {
        const nb::FamilyMembers f = nb::family_of(r.bottom);
        EXPECT_EQ(std::vector<int16_t>(f.shaded, f.shaded + f.count), r.shaded) << r.bottom;
    }
}

}  // namespace
