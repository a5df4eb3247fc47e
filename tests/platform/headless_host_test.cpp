// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <png.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/devices.h"
#include "platform/graphics.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/png_snapshot.h"
#include "platform/headless/script.h"
#include "platform/kernel_fixture.h"
#include "platform/program.h"

namespace {

using platform::headless::HeadlessHost;
using platform::headless::parse_line;
using platform::headless::parse_token;
using platform::headless::ScriptItem;

// Turns one script token into its plain key codes. The token is expected to parse, since value()
// is read without checking.
std::vector<int64_t> codes(std::string_view token) {
    const auto items = parse_token(token);
    std::vector<int64_t> out;
    for (const auto& item : items.value()) out.push_back(item.value);
    return out;
}

// Ordinary characters give their own code, and named keys give control codes such as Enter 13 and
// Esc 27. Function and cursor keys give 0 followed by a scan code (F1 is 0, 59). "text:" gives one
// code per character, spaces included, and none when it is empty. "code:" gives a single byte.
TEST(Script, TokensGiveTheOldKeyCodes) {
    const struct {
        const char* token;
        std::vector<int64_t> codes;
    } rows[] = {
        {"1", {'1'}},          {"y", {'y'}},         {"N", {'N'}},         {"?", {'?'}},
        {"Enter", {13}},       {"Esc", {27}},        {"Backspace", {8}},   {"Tab", {9}},
        {"Space", {32}},       {"F1", {0, 59}},      {"F10", {0, 68}},     {"AltF9", {0, 112}},
        {"Up", {0, 72}},       {"Down", {0, 80}},    {"Left", {0, 75}},    {"Right", {0, 77}},
        {"Home", {0, 71}},     {"End", {0, 79}},     {"PgUp", {0, 73}},    {"PgDn", {0, 81}},
        {"Ins", {0, 82}},      {"Del", {0, 83}},     {"text:AB c", {'A', 'B', ' ', 'c'}},
        {"code:0", {0}},       {"code:255", {255}},  {"text:", {}},
    };
    for (const auto& r : rows) EXPECT_EQ(codes(r.token), r.codes) << r.token;
}

TEST(Script, SnapshotsPausesAndNonsense) {
    // A snapshot item carries its name and a value of 0, and a wait item carries its length in
    // milliseconds.
    EXPECT_EQ(parse_token("snap:menu").value(), (std::vector{ScriptItem{ScriptItem::Kind::snap, 0, "menu"}}));
    EXPECT_EQ(parse_token("wait:250").value(), (std::vector{ScriptItem{ScriptItem::Kind::wait, 250, {}}}));
    // Refused: codes outside 0..255 or not numbers; empty, negative or overflowing waits; snapshot
    // names that are empty or contain "..", a slash or a leading path; and unknown key names such
    // as F11 or a misspelling.
    for (const char* bad : {"code:256", "code:-1", "code:x", "wait:", "wait:-5", "wait:99999999999999999999", "snap:",
                            "snap:../menu", "snap:a/b", "snap:/tmp/x", "snap:..", "Enterr", "xyz", "F11"})
        EXPECT_FALSE(parse_token(bad).has_value()) << bad;
}

TEST(Script, LinesSplitOnWhiteSpaceAndStopAtComments) {
    std::vector<std::string> bad;
    // Tabs and runs of spaces split tokens, and "#" ends the line. A token that fails to parse
    // goes into bad while the rest still yield items, so F1 after "bogus" still gives 0 and 59.
    const auto items = parse_line("  1\tEnter  bogus F1 # the rest: 2 3", bad);
    std::vector<int64_t> values;
    for (const auto& i : items) values.push_back(i.value);
    EXPECT_EQ(values, (std::vector<int64_t>{'1', 13, 0, 59}));
    EXPECT_EQ(bad, std::vector<std::string>{"bogus"});
}

// An input buffer that notes whether the trace had been flushed each time
// the host had to read more of the script.
class WatchedInput : public std::streambuf {
public:
    WatchedInput(std::string text, std::stringbuf& trace) : text_(std::move(text)), trace_(trace) {}
    // One copy of the whole trace text for each time the host needed more input.
    std::vector<std::string> trace_at_reads;

protected:
    // Hands out the script one line per call. Each new line needs a fresh call, and every call
    // records how far the trace had got before the host read on.
    int_type underflow() override {
        if (pos_ >= text_.size()) return traits_type::eof();
        trace_at_reads.push_back(trace_.str());
        const auto end = text_.find('\n', pos_);
        // Takes up to and including the next newline, or the rest of the text when no newline is
        // left.
        const size_t len = (end == std::string::npos ? text_.size() : end + 1) - pos_;
        line_ = text_.substr(pos_, len);
        pos_ += len;
        // The get area points into line_, which is a member so that it outlives this call until
        // the next underflow.
        setg(line_.data(), line_.data(), line_.data() + line_.size());
        // Returns the first character of the new line without consuming it. The line is at least
        // one character long here because pos_ was below the text size.
        return traits_type::to_int_type(line_[0]);
    }

private:
    std::string text_, line_;
    size_t pos_ = 0;
    std::stringbuf& trace_;
};

// The exit status the run ended with and the whole trace it wrote.
struct HeadlessRun {
    int status;
    std::string trace;
};

// Runs program on a HeadlessHost that reads the script from a string and writes its trace to a
// string.
HeadlessRun run_headless(const std::string& script, const std::function<void()>& program,
                 platform::headless::Options options = {}) {
    std::istringstream in(script);
    std::ostringstream out;
    int status;
    {
        HeadlessHost host(in, out, options);
        status = platform::run_on_host(host, program, [] {});
    }
    return {status, out.str()};
}

TEST(HeadlessHost, KeysArriveInOrderAndEndOfInputClosesTheHost) {
    std::vector<int> keys;
    const HeadlessRun run = run_headless("1 F1\ntext:ok\n", [&] {
        // The loop never ends by itself; the run stops only when the script runs out of keys.
        for (;;) keys.push_back(platform::getch(platform::any_key()));
    });
    // F1 arrives as the pair 0, 59 and "text:ok" as its two letters, in script order across both
    // lines.
    EXPECT_EQ(keys, (std::vector<int>{'1', 0, 59, 'o', 'k'}));
    // With the script used up, the run ends with status 1 and an exit event whose reason is "host
    // closed".
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.trace.find("{\"t\":0,\"ev\":\"key\",\"code\":59}"), std::string::npos);
    EXPECT_TRUE(run.trace.ends_with("{\"t\":0,\"ev\":\"exit\",\"status\":1,\"reason\":\"host closed\"}\n"))
        << run.trace;
}

TEST(HeadlessHost, TheTraceIsFlushedBeforeEachRead) {
    std::stringbuf trace_buf;
    WatchedInput input("a\nb\n", trace_buf);
    std::istream in(&input);
    // The trace and the watched input share trace_buf, so each read sees all the trace written so
    // far.
    std::ostream out(&trace_buf);
    {
        HeadlessHost host(in, out, {});
        platform::run_on_host(host, [] {
            platform::host().trace("first", {});
            platform::getch(platform::any_key());
            platform::host().trace("second", {});
            platform::getch(platform::choice("y n"));
        }, [] {});
    }
    // Each wait says what it takes.
    ASSERT_EQ(input.trace_at_reads.size(), 2u);
    EXPECT_TRUE(input.trace_at_reads[0].ends_with("{\"t\":0,\"ev\":\"wait_key\",\"takes\":\"any\",\"keys\":\"Space\"}\n"))
        << input.trace_at_reads[0];
    EXPECT_NE(input.trace_at_reads[1].find("second"), std::string::npos);
    EXPECT_TRUE(input.trace_at_reads[1].ends_with("\"ev\":\"wait_key\",\"takes\":\"choice\",\"keys\":\"y n\"}\n"))
        << input.trace_at_reads[1];
}

TEST(HeadlessHost, WaitTokensAndDelaysMoveTheVirtualClock) {
    int64_t at_key = -1, after_delay = -1, ticks = -1;
    run_headless("wait:1500 x\n", [&] {
        platform::getch(platform::any_key());
        at_key = platform::host().now_ms();
        platform::delay_ms(250);
        after_delay = platform::host().now_ms();
        platform::wait_for_tick(platform::ticks() + 5);
        ticks = platform::ticks();
    });
    // The 1500 ms wait moves the virtual clock before x is handed over, and the delay adds 250 to
    // reach 1750.
    EXPECT_EQ(at_key, 1500);
    EXPECT_EQ(after_delay, 1750);
    // Ticks run at 18.2 a second: 1750 × 182 / 10000 = 31 in integer division, and waiting for 5
    // more makes 36.
    EXPECT_EQ(ticks, 1750 * 182 / 10000 + 5);
}

TEST(HeadlessHost, ScriptPausesStopTheClockAtItsEndInsteadOfWrapping) {
    std::string script;
    // 1100 waits of 2^40 ms each. The test expects their sum to stop at max_clock_ms rather than
    // go past it.
    for (int i = 0; i < 1100; ++i) script += "wait:1099511627776 ";
    int64_t at_key = -1, ticks = -1;
    run_headless(script + "x\n", [&] {
        platform::getch(platform::any_key());
        at_key = platform::host().now_ms();
        ticks = platform::ticks();
    });
    EXPECT_EQ(at_key, platform::headless::max_clock_ms);
    EXPECT_GT(ticks, 0);
}

TEST(HeadlessHost, NoKeyIsWaitingDuringAScriptPause) {
    int polls = 0;
    run_headless("wait:1000 k\n", [&] {
        while (!platform::kbhit(platform::any_key())) {
            ++polls;
            platform::delay_ms(100);
        }
        EXPECT_EQ(platform::getch(platform::any_key()), 'k');
    });
    // k becomes available only once the 1000 ms wait has passed, and each poll moves the clock 100
    // ms, so exactly 10 polls see no key.
    EXPECT_EQ(polls, 10);
}

TEST(HeadlessHost, ToneEventsCarryFrequencyAndDuration) {
    const HeadlessRun run = run_headless("", [] {
        platform::sound(440);
        platform::delay_ms(80);
        platform::sound(880);
        platform::delay_ms(40);
        platform::nosound();
    });
    // A tone is logged when it ends, with its start-to-end length: 440 Hz from 0 to 80, then 880
    // Hz from 80 until nosound at 120.
    EXPECT_NE(run.trace.find("{\"t\":80,\"ev\":\"tone\",\"hz\":440,\"ms\":80}"), std::string::npos) << run.trace;
    EXPECT_NE(run.trace.find("{\"t\":120,\"ev\":\"tone\",\"hz\":880,\"ms\":40}"), std::string::npos) << run.trace;
}

TEST(HeadlessHost, ClockStartSetsTheTimeOfDay) {
    int64_t seconds = 0;
    run_headless("wait:3000 x", [&] {
        platform::getch(platform::any_key());
        seconds = platform::time_of_day_s();
    }, {".", 43200});
    EXPECT_EQ(seconds, 43203);
}

TEST(HeadlessHost, SnapshotWritesAPngOfTheScreenSize) {
    // The process id keeps the directory apart from those of other test runs.
    const auto dir = std::filesystem::temp_directory_path() / ("numbrook-snap-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (const auto& [adapter, w, h] : {std::tuple{"vga", 640, 480}, {"hercules", 720, 348}, {"cga", 640, 200}}) {
        const HeadlessRun run = run_headless("snap:screen x\n", [&] {
            testing_support::open_screen(adapter);
            platform::getch(platform::any_key());
        }, {dir.string(), 0});
        std::ifstream png(dir / "screen.png", std::ios::binary);
        std::vector<unsigned char> head(24);
        png.read(reinterpret_cast<char*>(head.data()), 24);
        ASSERT_TRUE(png) << adapter;
        // Bytes 1 to 3 of the PNG signature spell "PNG".
        EXPECT_EQ(std::string(head.begin() + 1, head.begin() + 4), "PNG");
        // After the 8-byte signature, the IHDR chunk's 4-byte length and 4-byte type, the width is
        // stored big-endian at bytes 16 to 19 and the height at 20 to 23.
        EXPECT_EQ((head[16] << 24) | (head[17] << 16) | (head[18] << 8) | head[19], w) << adapter;
        EXPECT_EQ((head[20] << 24) | (head[21] << 16) | (head[22] << 8) | head[23], h) << adapter;
        EXPECT_NE(run.trace.find("\"ev\":\"snap\""), std::string::npos);
    }
    std::filesystem::remove_all(dir);
}

TEST(HeadlessHost, TextEventsAndEscapedStrings) {
    const HeadlessRun run = run_headless("", [] {
        testing_support::open_screen("vga");
        gfx::setcolor(57);
        gfx::settextstyle(gfx::TRIPLEX_FONT, gfx::VERT_DIR, 4);
        gfx::outtextxy(10, 20, "say \"hi\"\\");
    });
    // The string is escaped for JSON. The event records the colour as it was set (57), the font
    // name and "v" for vertical text.
    EXPECT_NE(run.trace.find(R"({"t":0,"ev":"text","x":10,"y":20,"s":"say \"hi\"\\","font":"triplex","colour":57,"dir":"v"})"),
              std::string::npos)
        << run.trace;
}

TEST(HeadlessHost, SigtermClosesTheHost) {
    bool after_key = false;
    const HeadlessRun run = run_headless("x y\n", [&] {
        // The raised SIGTERM closes the host, so the next getch never returns, after_key stays
        // false and the run ends with status 1.
        std::raise(SIGTERM);
        platform::getch(platform::any_key());
        after_key = true;
    });
    EXPECT_FALSE(after_key);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.trace.find("\"reason\":\"host closed\""), std::string::npos);
}

TEST(HeadlessHost, ExitStatusOfTheProgram) {
    EXPECT_EQ(run_headless("", [] { platform::exit_program(3); }).status, 3);
    const HeadlessRun run = run_headless("", [] {});
    EXPECT_EQ(run.status, 0);
    // A program that returns normally ends with status 0 and the reason "exit".
    EXPECT_TRUE(run.trace.ends_with("{\"t\":0,\"ev\":\"exit\",\"status\":0,\"reason\":\"exit\"}\n"));
}

// A picture is written in as few bits a pixel as its colours need, and
// reads back pixel for pixel, whatever the width: frames of 1, 2, 3, 5 and
// 17 colours, 13 pixels wide so that the last byte of a row is part full.
TEST(PngPictures, PaletteInTheFewestBitsReadsBackPixelForPixel) {
    std::array<platform::Rgb, 256> palette{};
    // Entry i is (i, 255 - i, 7), so every entry differs and a wrong index would read back as a
    // wrong colour.
    for (int i = 0; i < 256; ++i) palette[static_cast<size_t>(i)] = {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), 7};
    const struct {
        int colours, depth;
    } rows[] = {{1, 1}, {2, 1}, {3, 2}, {5, 4}, {17, 8}};
    for (const auto& r : rows) {
        constexpr int width = 13, height = 3;
        std::vector<uint8_t> pixels(width * height);
        // The indices start at 200, so the bit depth must follow how many colours are used, not
        // the largest index. Three colours 200..202 must give depth 2. Stepping by 7 reaches every
        // colour, since 7 shares no factor with 2, 3, 5 or 17.
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(200 + (i * 7) % r.colours);
        const platform::Frame frame{width, height, pixels.data(), &palette, 1};
        const std::optional<std::string> png = platform::headless::encode_png(frame);
        ASSERT_TRUE(png.has_value());
        // Bytes 24 and 25 are the IHDR bit depth and colour type.
        EXPECT_EQ(static_cast<int>((*png)[24]), r.depth) << r.colours << " colours";
        EXPECT_EQ(static_cast<int>((*png)[25]), PNG_COLOR_TYPE_PALETTE);
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        // libpng's simplified reader decodes the encoded bytes, and the result is asked for as
        // 8-bit RGB triples.
        ASSERT_TRUE(png_image_begin_read_from_memory(&image, png->data(), png->size()));
        image.format = PNG_FORMAT_RGB;
        std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
        // A row stride of 0 asks for rows packed one after another, so pixel i sits at byte 3 × i.
        ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
        for (size_t i = 0; i < pixels.size(); ++i) {
            const platform::Rgb want = palette[pixels[i]];
            ASSERT_EQ((std::array{rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]}), (std::array{want.r, want.g, want.b}))
                << r.colours << " colours, pixel " << i;
        }
    }
}

}  // namespace
