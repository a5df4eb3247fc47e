// SPDX-License-Identifier: GPL-3.0-or-later
// Whole scripted runs compared line by line with traces kept in
// tests/golden/. After a deliberate change, NUMBROOK_UPDATE_GOLDEN=1 writes
// the new traces; read their diff before committing them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/pupil.h"
#include "support/scenario.h"

namespace {

using testing_support::beginners_mode_plan;
using testing_support::blank_pupil;
using testing_support::run_driven;
using testing_support::run_scenario;
using testing_support::ScenarioOptions;

std::string read_text(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void expect_golden(const std::string& name, const ScenarioOptions& options) {
    const std::string base = std::string(NUMBROOK_GOLDEN_DIR) + "/" + name;
    const auto s = run_scenario(read_text(base + ".keys"), options);
    if (std::getenv("NUMBROOK_UPDATE_GOLDEN")) {
        std::ofstream(base + ".jsonl") << s.trace;
        return;
    }
    std::istringstream expected(read_text(base + ".jsonl")), actual(s.trace);
    std::string want, got;
    for (int line = 1;; ++line) {
        const bool more_wanted = static_cast<bool>(std::getline(expected, want));
        const bool more_got = static_cast<bool>(std::getline(actual, got));
        if (!more_wanted && !more_got) break;
        ASSERT_EQ(got, want) << name << ".jsonl, line " << line;
    }
}

TEST(GoldenTrace, AFirstVisitFromSignInToTheFarewell) {
    ScenarioOptions o;
    o.records_file = ScenarioOptions::delivered_records();
    o.clock_start_s = 36000;
    expect_golden("first_visit", o);
}

// A new pupil through the whole of beginner's mode, never right on purpose,
// so that every follow-up of a weak round runs. Its keys are the ones the
// blank-answering pupil typed; they are written again with the trace.
TEST(GoldenTrace, AWholeBeginnersModeRun) {
    ScenarioOptions o;
    o.records_file = ScenarioOptions::delivered_records();
    o.clock_start_s = 36000;
    if (std::getenv("NUMBROOK_UPDATE_GOLDEN")) {
        const auto keys = std::make_shared<std::vector<std::string>>();
            run_driven(blank_pupil(beginners_mode_plan(), keys), o);
        std::ofstream out(std::string(NUMBROOK_GOLDEN_DIR) + "/beginners_mode.keys");
        out << "# Beginner's mode from sign-in to the main menu: a new pupil, Ann Lee, who\n"
               "# types blanks for answers (tests/support/pupil.cpp), a line for each key wait.\n";
        for (const auto& line : *keys) out << line << '\n';
    }
    expect_golden("beginners_mode", o);
}

}  // namespace
