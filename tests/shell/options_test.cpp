// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "shell/options.h"

namespace {

using nb::OptionError;
using nb::Options;
using nb::parse_options;

// Both forms of a valued option are taken, such as --adapter cga and --snapshot-dir=out. With no
// arguments, headless is off and the adapter is vga.
TEST(Options, AcceptedCommandLines) {
    const auto o = std::get<Options>(parse_options({"--headless", "--adapter", "cga", "--snapshot-dir=out",
                                                    "--clock-start", "3600"}));
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.adapter, "cga");
    EXPECT_EQ(o.snapshot_dir, "out");
    EXPECT_EQ(o.clock_start_s, 3600);
    const auto plain = std::get<Options>(parse_options({}));
    EXPECT_FALSE(plain.headless);
    EXPECT_EQ(plain.adapter, "vga");
    // --help and --version each parse as Options with their flag set, not as an OptionError.
    EXPECT_TRUE(std::get<Options>(parse_options({"--help"})).help);
    EXPECT_TRUE(std::get<Options>(parse_options({"--version"})).version);
    EXPECT_EQ(std::get<Options>(parse_options({"--adapter=tandy"})).adapter, "tandy")
        << "any adapter name is taken; start-up refuses the ones it does not know";

    // --records names the file that the report reads. --csv is accepted here because --report
    // comes with it; the refused rows show that --csv alone fails.
    const auto report = std::get<Options>(parse_options({"--records", "class.dat", "--report", "--csv"}));
    EXPECT_EQ(report.records_file, "class.dat");
    EXPECT_TRUE(report.report && report.csv);
    const auto graph = std::get<Options>(parse_options({"--report-graph", "Ann", "ann.png", "--records=x.dat"}));
    EXPECT_EQ(graph.graph_pupil, "Ann");
    EXPECT_EQ(graph.graph_file, "ann.png");
    EXPECT_EQ(graph.records_file, "x.dat");
    // --records also goes with a headless run, not only with the report commands.
    EXPECT_EQ(std::get<Options>(parse_options({"--records", "x.dat", "--headless"})).records_file, "x.dat");
    // A group goes with the program and with its commands alike.
    EXPECT_EQ(std::get<Options>(parse_options({"--group", "3A Table_1-b"})).group, "3A Table_1-b");
    EXPECT_EQ(std::get<Options>(parse_options({"--group=4B", "--backups"})).group, "4B");

    // The reports read every records file and folder given, --records ones
    // among them, in order; after -- a name may start with a dash.
    const auto class_report = std::get<Options>(
        parse_options({"--report", "class", "--records", "x.dat", "3B/NBRECORD.DAT", "--", "--odd"}));
    // Each positional name and each --records value lands in report_paths in command-line order.
    // The -- ends option parsing, so --odd is kept as a name.
    EXPECT_EQ(class_report.report_paths, (std::vector<std::string>{"class", "x.dat", "3B/NBRECORD.DAT", "--odd"}));
    // --report-html takes its output file first, and the names after it are the paths to report
    // on.
    const auto page = std::get<Options>(parse_options({"--report-html", "class.html", "a", "b"}));
    EXPECT_EQ(page.html_file, "class.html");
    EXPECT_EQ(page.report_paths, (std::vector<std::string>{"a", "b"}));
    // Two --records with --report-graph give two paths, although the refused rows show that two
    // --records fail when given alone or with --restore.
    EXPECT_EQ(std::get<Options>(parse_options({"--records", "a", "--records", "b", "--report-graph", "Ann", "a.png"}))
                  .report_paths.size(),
              2u);
}

// Each row must fail. The rows cover unknown options, a stray name, values that are missing or
// empty, and a --clock-start that is not a whole count or is too big (4294967296 is 2 to the
// 32nd). They also cover options paired with a command they do not go with, and group names that
// are empty, only punctuation, climb with .., or hold bytes outside ASCII.
TEST(Options, RefusedCommandLines) {
    const std::vector<std::vector<std::string_view>> rows = {
        {"--bogus"},
        {"extra"},
        {"--adapter"},
        {"--adapter="},
        {"--headless", "--clock-start", "soon"},
        {"--headless", "--clock-start", "-1"},
        {"--headless", "--clock-start=12x"},
        {"--headless", "--clock-start", "4294967296"},
        {"--headless", "--clock-start", "99999999999999999999999"},
        {"--snapshot-dir", "x"},
        {"--headless=yes"},
        {"--records"},
        {"--records="},
        {"--csv"},
        {"--report-graph", "Ann"},
        {"--report-graph=Ann", "ann.png"},
        {"--report", "--report-graph", "Ann", "ann.png"},
        {"--report", "--headless"},
        {"--report-graph", "Ann", "ann.png", "--new-records"},
        {"--report", "--adapter", "cga"},
        {"--report-html"},
        {"--report-html", "a.html", "--report"},
        {"--backups", "class"},
        {"--records", "a", "--records", "b"},
        {"--records", "a", "--records", "b", "--restore", "1"},
        {"--report", ""},
        {"--group"},
        {"--group", ""},
        {"--group", " - _"},
        {"--group", "../up"},
        {"--group", "caf\xc3\xa9"},
    };
    for (const auto& args : rows) {
        const auto result = parse_options(args);
        // args[0] tells which row failed, and ASSERT ends the test before std::get below could
        // throw on an Options.
        ASSERT_TRUE(std::holds_alternative<OptionError>(result)) << args[0];
        // Each refusal message is a single line.
        EXPECT_EQ(std::get<OptionError>(result).message.find('\n'), std::string::npos);
    }
}

}  // namespace
