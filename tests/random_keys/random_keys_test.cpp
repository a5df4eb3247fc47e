// SPDX-License-Identifier: GPL-3.0-or-later
// Drives the whole program with long random key sequences, one run after
// another on the same records file, and checks that it never crashes (the
// test is built with AddressSanitizer and UndefinedBehaviorSanitizer),
// never stalls, never grows its stack, and always leaves a sound records
// file. NUMBROOK_SOAK_KEYS and NUMBROOK_SOAK_SEEDS make it longer.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <streambuf>

#include "platform/file_access.h"
#include "platform/graphics.h"
#include "platform/headless/headless_host.h"
#include "platform/host.h"
#include "progress/records.h"
#include "shell/program.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

struct WeightedKey {
    const char* token;
    int weight;
};

// Roughly what a child presses: mostly digits, answers and Enter.
constexpr WeightedKey key_mix[] = {
    {"0", 4},  {"1", 6},     {"2", 6},     {"3", 5},         {"4", 5},      {"5", 4},     {"6", 4},   {"7", 5},
    {"8", 3},  {"9", 3},     {"y", 6},     {"n", 4},         {"Y", 1},      {"N", 1},     {"h", 2},   {"e", 2},
    {"s", 2},  {"H", 1},     {"p", 1},     {"a", 1},         {"x", 1},      {"-", 1},     {".", 1},   {"Enter", 10},
    {"Space", 8}, {"Backspace", 2}, {"Esc", 3}, {"F1", 1},  {"AltF9", 1},  {"Up", 1},    {"Down", 1}, {"Left", 1},
    {"Right", 1}, {"Tab", 1},   {"*", 1},     {"/", 1},
};

long setting(const char* name, long fallback) {
    const char* value = std::getenv(name);
    return value ? std::strtol(value, nullptr, 10) : fallback;
}

// Random key tokens, one line at a time, until the budget is spent. Each
// time the program asks for more it notes the virtual time since the last
// ask and how deep the stack is.
class RandomKeys : public std::streambuf {
public:
    RandomKeys(uint32_t seed, long budget) : random_(seed), budget_(budget) {
        for (const auto& k : key_mix) weights_.push_back(k.weight);
        pick_ = std::discrete_distribution<size_t>(weights_.begin(), weights_.end());
    }

    long left() const { return budget_; }
    int64_t longest_gap_ms = 0;
    uintptr_t deepest = 0, shallowest = 0;

    // A new run starts its virtual clock at 0.
    void new_run() { last_ask_ms_ = 0; }

protected:
    int_type underflow() override {
        if (budget_ <= 0) return traits_type::eof();
        --budget_;
        const int64_t now = platform::host().now_ms();
        longest_gap_ms = std::max(longest_gap_ms, now - last_ask_ms_);
        last_ask_ms_ = now;
        const char here = 0;
        const auto depth = reinterpret_cast<uintptr_t>(&here);
        deepest = deepest ? std::min(deepest, depth) : depth;
        shallowest = std::max(shallowest, depth);
        line_ = std::string(key_mix[pick_(random_)].token) + "\n";
        setg(line_.data(), line_.data(), line_.data() + line_.size());
        return traits_type::to_int_type(line_[0]);
    }

private:
    std::mt19937 random_;
    std::vector<int> weights_;
    std::discrete_distribution<size_t> pick_;
    long budget_;
    int64_t last_ask_ms_ = 0;
    std::string line_;
};

template <size_t N>
bool ends_in_field(const nb::TextField<N>& f) {
    return std::find(f.bytes.begin(), f.bytes.end(), '\0') != f.bytes.end();
}

void expect_sound_records(const fs::path& file) {
    const auto bytes = testing_support::file_bytes(file);
    const auto image = platform::from_file_form(bytes, nb::image_bytes);
    ASSERT_EQ(image.size(), nb::image_bytes);
    EXPECT_EQ(bytes.size(), nb::image_bytes + static_cast<size_t>(std::count(image.begin(), image.end(), 0x0A)));
    nb::Records records{};
    nb::decode_records(image, records);
    for (const auto& r : records) {
        EXPECT_TRUE(ends_in_field(r.first_name) && ends_in_field(r.last_name));
        for (const auto& n : r.record_problem_names) EXPECT_TRUE(ends_in_field(n));
        for (const auto& w : r.record_praise_words) EXPECT_TRUE(ends_in_field(w));
        for (const auto& t : r.tallies) {
            EXPECT_GE(t.level, 1);
            EXPECT_LE(t.correct, t.attempted);
        }
        EXPECT_GE(r.beginner_step, 1);
        EXPECT_LE(r.beginner_step, 8);
        EXPECT_EQ(r.reserved, 100);
    }
}

// The trace is not kept, only watched for the choice of beginner's mode at
// sign-in: the key 1 taken right after the choice was drawn.
class BeginnersModeWatch : public std::streambuf {
public:
    int entered = 0;

protected:
    int_type overflow(int_type c) override {
        if (c != '\n') {
            line_.push_back(static_cast<char>(c));
            return c;
        }
        if (line_.find("\"ev\":\"text\"") != std::string::npos)
            offered_ = line_.find("\"s\":\"or   (2) Go to Menus\"") != std::string::npos;
        else if (line_.find("\"ev\":\"key\"") != std::string::npos) {
            if (offered_ && line_.find("\"code\":49") != std::string::npos) ++entered;
            offered_ = false;
        }
        line_.clear();
        return c;
    }

private:
    std::string line_;
    bool offered_ = false;
};

class RandomKeysTest : public ::testing::TestWithParam<uint32_t> {};

TEST_P(RandomKeysTest, TheProgramSurvivesAChildAtTheKeyboard) {
    const testing_support::TempFolder folder("numbrook-random", testing_support::TempFolder::Enter::yes);
    const fs::path dir = folder.path();
    ASSERT_EQ(nb::create_records_file(), nb::NewRecords::created);

    RandomKeys keys(GetParam(), setting("NUMBROOK_SOAK_KEYS", 2500));
    std::istream in(&keys);
    BeginnersModeWatch watch;
    std::ostream trace(&watch);
    const char* adapters[] = {"vga", "cga", "hercules", "ega"};
    int runs = 0;
    while (keys.left() > 0) {
        gfx::select_adapter(adapters[(GetParam() + runs) % 4]);
        keys.new_run();
        platform::headless::HeadlessHost host(in, trace, {dir.string(), static_cast<int64_t>(GetParam()) + runs});
        const int status = nb::run_program(host);
        ASSERT_EQ(status, 1) << "run " << runs;
        ASSERT_TRUE(fs::exists(nb::records_file_name)) << "run " << runs;
        ++runs;
        in.clear();
    }
    RecordProperty("runs", runs);
    RecordProperty("beginners_mode_entered", watch.entered);
    std::printf("seed %u: %d runs, beginner's mode entered %d times\n", GetParam(), runs, watch.entered);
    expect_sound_records(dir / nb::records_file_name);
    EXPECT_LT(keys.longest_gap_ms, 120000) << "no screen goes two minutes without asking for a key";
    EXPECT_LT(keys.shallowest - keys.deepest, 512u * 1024u) << "the stack stays shallow however often screens restart";
}

std::vector<uint32_t> seeds() {
    std::vector<uint32_t> out;
    for (long i = 0; i < setting("NUMBROOK_SOAK_SEEDS", 6); ++i) out.push_back(static_cast<uint32_t>(1000 + 7919 * i));
    return out;
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomKeysTest, ::testing::ValuesIn(seeds()));

}  // namespace
