// SPDX-License-Identifier: GPL-3.0-or-later
// Keyboard entry and prompts.
#include "toolkit/entry.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <limits>

#include "platform/devices.h"
#include "platform/graphics.h"
#include "toolkit/flow.h"
#include "toolkit/screen.h"
#include "toolkit/sound.h"

namespace nb {
namespace {

constexpr int enter_key = 13, backspace_key = 8, esc_key = 27, space_key = ' ';
// Digit entry refuses letters: every code above the at sign.
constexpr int highest_digit_entry_code = 64;

void (*help_screen)() = nullptr;

// The entry buffer as the old program kept it: max_len + 2 bytes, the text
// ending at the first NUL.
class EntryBuffer {
public:
    explicit EntryBuffer(int16_t max_len) : bytes_(static_cast<size_t>(max_len) + 2, '\0') {}
    std::string text() const { return std::string(bytes_.c_str()); }
    void put(size_t at, char c) {
        bytes_[at] = c;
        bytes_[at + 1] = '\0';
    }
    void blank(size_t at) { bytes_[at] = ' '; }

private:
    std::string bytes_;
};

void draw_entry(int16_t x, int16_t y, const EntryBuffer& buffer, int colour) {
    gfx::setcolor(colour);
    gfx::outtextxy(x, y, buffer.text());
}

void erase_entry(int16_t x, int16_t y, const EntryBuffer& buffer) {
    draw_entry(x, y, buffer, 0);
    use_pen_colour();
}

// The next key of a line entry. An extended key is passed over whole: its
// 0 would end the text there and lose what is typed after it.
int entry_key(const platform::KeyWait& wait) {
    for (;;) {
        const int key = platform::getch(wait);
        if (key != 0) return key;
        platform::getch(wait);
    }
}

std::string read_entry(int16_t x, int16_t y, int16_t s, int16_t max_len, bool digits_only, const platform::KeyWait& wait) {
    gfx::settextjustify(gfx::CENTER_TEXT, gfx::BOTTOM_TEXT);
    gfx::settextstyle(gfx::TRIPLEX_FONT, gfx::HORIZ_DIR, s);
    EntryBuffer buffer(max_len);
    size_t p = 0;
    while (p < static_cast<size_t>(max_len) + 1) {
        int key = entry_key(wait);
        while (digits_only && key > highest_digit_entry_code) {
            beep(187, 80);
            beep(107, 80);
            erase_entry(x, y, buffer);
            key = entry_key(wait);
        }
        erase_entry(x, y, buffer);
        if (key == enter_key) return buffer.text();
        if (key == backspace_key) {
            if (p > 0) buffer.blank(--p);
        } else {
            buffer.put(p++, static_cast<char>(key));
        }
        draw_entry(x, y, buffer, pen_colour);
    }
    return buffer.text();
}

// Leading blanks and sign, then the digits (and one point when allowed).
std::string_view number_prefix(std::string_view text, bool point_allowed) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    const size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    bool point = false;
    while (i < text.size()) {
        if (std::isdigit(static_cast<unsigned char>(text[i]))) {
            ++i;
        } else if (point_allowed && !point && text[i] == '.') {
            point = true;
            ++i;
        } else {
            break;
        }
    }
    return text.substr(start, i - start);
}

}  // namespace

platform::KeyWait typed_number() { return {platform::Takes::digits, "Enter"}; }
platform::KeyWait typed_text() { return {platform::Takes::text, "Enter"}; }

std::string read_line(int16_t x, int16_t y, int16_t s, int16_t max_len) {
    return read_entry(x, y, s, max_len, false, typed_number());
}

std::string read_text_line(int16_t x, int16_t y, int16_t s, int16_t max_len) {
    return read_entry(x, y, s, max_len, false, typed_text());
}

std::string read_digit_line(int16_t x, int16_t y, int16_t s, int16_t max_len) {
    return read_entry(x, y, s, max_len, true, typed_number());
}

void blink_until_key(int16_t x, int16_t y, const platform::KeyWait& wait) {
    while (!platform::kbhit(wait)) {
        gfx::outtextxy(x, y, "?");
        pause(5 * pace);
        gfx::setcolor(0);
        gfx::outtextxy(x, y, "?");
        pause(5 * pace);
        use_pen_colour();
    }
}

void press_space_prompt(int16_t n) {
    const int16_t top = static_cast<int16_t>(9 * (max_y / 10) + max_y / 50);
    clear_box(0, top, max_x, max_y);
    gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::NORM_WIDTH);
    gfx::rectangle(max_x / 30, top, 29 * (max_x / 30), max_y - max_y / 50);
    gfx::settextjustify(gfx::CENTER_TEXT, gfx::CENTER_TEXT);
    set_text_size(n);
    gfx::outtextxy(max_x / 2, max_y - max_y / 14, "Press space-bar to continue, Esc to exit, F1 for Info");
    const int key = platform::getch(platform::choice("Space Esc F1"));
    if (key == space_key) return;
    if (key == esc_key) enter_main_menu();
    gfx::cleardevice();
    if (help_screen) help_screen();
}

void set_help_screen(void (*screen)()) { help_screen = screen; }

int32_t whole_number_value(std::string_view text) {
    const std::string prefix(number_prefix(text, false));
    // Typed numbers too long for the program's integers stop at their limit.
    const long long value = std::strtoll(prefix.c_str(), nullptr, 10);
    return static_cast<int32_t>(std::clamp<long long>(value, std::numeric_limits<int32_t>::min(),
                                                      std::numeric_limits<int32_t>::max()));
}

// Read digit by digit rather than with strtod, whose long double arithmetic
// would double the browser build's number code: an entry of up to fifteen
// digits is a whole number divided by a power of ten, both exact, so it
// is rounded once, as strtod rounds it; digits past the nineteenth count
// only for their place.
double decimal_value(std::string_view text) {
    const std::string_view number = number_prefix(text, true);
    const bool negative = number.starts_with('-');
    uint64_t digits = 0;
    int kept = 0, exponent = 0;
    bool point = false;
    for (char c : number) {
        if (c == '.') point = true;
        if (!std::isdigit(static_cast<unsigned char>(c))) continue;
        if (kept < 19) {
            digits = digits * 10 + static_cast<uint64_t>(c - '0');
            kept += digits > 0;
            exponent -= point;
        } else {
            exponent += !point;
        }
    }
    double scale = 1;
    for (int i = 0; i < std::abs(exponent); ++i) scale *= 10;
    const double value = exponent < 0 ? static_cast<double>(digits) / scale : static_cast<double>(digits) * scale;
    return negative ? -value : value;
}

}  // namespace nb
