// SPDX-License-Identifier: GPL-3.0-or-later
// Rounding off's problems.
#include <gtest/gtest.h>

#include <algorithm>

#include "lessons/estimating/rounding_off.h"
#include "platform/devices.h"

namespace {

// Over many draws: every shown number rounds to the answer (to the nearest
// 10 with one clear nearest ten, or down to the hundred), within the
// ranges of its kind.
TEST(RoundingOff, ProblemsRoundToTheirAnswers) {
    const struct {
        int16_t kind;
        int unit, highest_answer, lowest_shown, highest_shown;
    } kinds[] = {{1, 10, 50, 7, 54}, {2, 10, 80, 7, 84}, {3, 100, 800, 106, 840}};
    for (const auto& k : kinds) {
        int lowest = 10000, highest = 0;
        for (uint32_t seed = 0; seed < 3000; ++seed) {
            platform::random_seed(seed);
            const nb::RoundingProblem p = nb::make_rounding_problem(k.kind);
            SCOPED_TRACE(testing::Message() << "kind " << k.kind << ": " << p.shown << " -> " << p.answer);
            ASSERT_EQ(p.answer % k.unit, 0);
            ASSERT_TRUE(p.answer >= k.unit && p.answer <= k.highest_answer);
            if (k.unit == 10) {
                ASSERT_EQ((p.shown + 5) / 10 * 10, p.answer);
                ASSERT_NE(p.shown % 10, 5);
                ASSERT_NE(p.shown % 10, 6);
            } else {
                ASSERT_EQ(p.shown / 100 * 100, p.answer) << "rounds down";
            }
            lowest = std::min<int>(lowest, p.shown);
            highest = std::max<int>(highest, p.shown);
        }
        EXPECT_EQ(lowest, k.lowest_shown) << k.kind;
        EXPECT_EQ(highest, k.highest_shown) << k.kind;
    }
}

}  // namespace
