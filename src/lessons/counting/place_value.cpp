// SPDX-License-Identifier: GPL-3.0-or-later
// Place value.
#include "lessons/counting/place_value.h"

#include <array>
#include <string>

#include "platform/devices.h"
#include "platform/graphics.h"
#include "progress/records.h"
#include "progress/scoring.h"
#include "toolkit/entry.h"
#include "toolkit/screen.h"
#include "toolkit/sound.h"

namespace nb {
namespace {

// Indexed by column from the right (0 = ones). draw_place_value_columns takes the first w names,
// so w can be at most 5.
constexpr std::array<std::string_view, 5> whole_column_names = {"Ones", "Tens", "Hundreds", "Thousands",
                                                                "Ten Thousands"};
// Used only when draw_place_value_columns is asked for exactly three decimal columns, in the order
// k = 1 to 3.
constexpr std::array<std::string_view, 3> decimal_column_names = {"Tenths", "Hundredths", "Thousandths"};
// Both tables are indexed by place, with 0 = ones, 1 = tens and 2 = hundreds, as PlaceValueProblem
// counts them.
constexpr std::array<std::string_view, 3> place_labels = {"Ones =", "Tens =", "Hundreds ="};
constexpr std::array<std::string_view, 3> place_explanations = {"Ones column = ", "Tens column = ",
                                                                "Hundreds column = "};

struct DemonstrationScreen {
    std::array<std::string_view, 5> lines;  // empty ones are not drawn
    int16_t limit;
    std::string_view closing;  // none on the last screen
};

// Each screen counts from 0 to limit − 1, so the counting ends on 10, 31 and 100. Each closing
// sentence describes that last number. The third screen has no sentence and beeps instead.
constexpr std::array<DemonstrationScreen, 3> demonstration_screens = {{
    {{"Nine is all that will", "fit in the ones column.", "Then the tens column", "must be used.", ""}, 11,
     "1 0 = 1 ten + 0 ones"},
    {{"The tens column shows", "how many tens, and", "the ones column shows", "how many ones there are.", ""}, 32,
     "3 1 = 3 tens + 1 one"},
    {{"When the ones column", "and the tens column", "are full--at 99--then", "the hundreds column",
      "gets a number."},
     101, ""},
}};

int16_t U() { return static_cast<int16_t>(max_x / 10); }

// With direction 1 the head opens below the tip (screen y grows downward) and the shaft runs down,
// giving an arrow that points up; −1 mirrors it. Example: length 24 gives a head 4 wide on each
// side and 6 deep.
void arrow(int16_t x, int16_t y, int16_t length, int16_t thickness, int direction) {
    gfx::setlinestyle(gfx::SOLID_LINE, 0, thickness);
    set_hue(60);
    const int e = length / 6, f = direction * (length / 4);
    gfx::line(x, y, x - e, y + f);
    gfx::line(x - e, y + f, x, y);
    gfx::line(x, y, x + e, y + f);
    gfx::line(x + e, y + f, x, y);
    gfx::line(x, y, x, y + direction * length);
    gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::NORM_WIDTH);
    use_pen_colour();
}

// Leaves the line style dotted and thick; draw_place_value_columns restores the solid normal style
// when it finishes.
void dotted_line(int x, int y1, int y2) {
    gfx::setlinestyle(gfx::DOTTED_LINE, 0, gfx::THICK_WIDTH);
    gfx::line(x, y1, x, y2);
}

// The number's digits in the three columns, hundreds first; digits at
// x, x - U and x - 2U.
void draw_counted(int number, int x, int y, int places, int colour) {
    gfx::setcolor(colour);
    // Digits are drawn from the ones leftward, one U apart. Places beyond the number's own digits
    // show zeros; for example, 10 with three places draws 0, 1, 0.
    for (int place = 0; place < places; ++place) {
        gfx::outtextxy(x - place * U(), y, std::to_string(number % 10));
        number /= 10;
    }
    use_pen_colour();
}

void demonstration_screen(const DemonstrationScreen& screen) {
    lesson_banner(10, "Counting", "Place Value");
    banner_sample("100's | 10's | 1's", 2);
    draw_place_value_columns(3, 0);
    const int16_t u = unit_y;
    set_text_size(3);
    gfx::settextjustify(gfx::CENTER_TEXT, gfx::CENTER_TEXT);
    unit_x = U();
    // Only non-empty lines take a row, so the third screen's fifth line lands on row 8.
    int row = 4;
    for (std::string_view line : screen.lines)
        if (!line.empty()) gfx::outtextxy(8 * U(), row++ * u, line);
    gfx::outtextxy(5 * U(), 10 * u - u / 2, "(Press space-bar when ready to continue)");
    platform::getch(platform::any_key());
    // Clears the prompt line and everything below it before the count runs there.
    clear_box(0, static_cast<int16_t>(9 * u - u / 4), max_x, max_y);
    // x = 4U is the ones digit position that draw_place_value_columns(3, 0) gives (w + 1 = 4).
    count_in_columns(screen.limit, static_cast<int16_t>(4 * U()), static_cast<int16_t>(7 * u + u / 4));
    if (screen.closing.empty()) {
        beep(1440, 60);
    } else {
        set_text_size(5);
        gfx::settextjustify(gfx::LEFT_TEXT, gfx::CENTER_TEXT);
        gfx::outtextxy(3 * U(), 8 * u + u / 2, screen.closing);
        gfx::settextjustify(gfx::CENTER_TEXT, gfx::CENTER_TEXT);
    }
    press_space_prompt(3);
}

// One problem of the round: true when all three places were right.
class PlaceValueProblem {
public:
    // The places are asked ones first, then tens, then hundreds. The first wrong place ends the
    // problem, so the problem only counts when all three are right.
    bool run() {
        lesson_banner(10, "Counting", "Place Value");
        banner_sample("100's | 10's | 1's", 2);
        unit_x = U();
        set_text_size(4);
        gfx::outtextxy(3 * U(), 3 * u() - u() / 3, "What are the place values?");
        set_text_size(6);
        platform::seed_random_from_clock();
        draw_number();
        set_text_size(4);
        pause(pace);
        for (int place = 0; place < 3; ++place)
            if (!ask(place)) return false;
        return true;
    }

private:
    int16_t u() const { return unit_y; }
    // Answer rows stack upward (ones at 6u, tens 5u, hundreds 4u). Digits sit at 4U, 3U and 2U,
    // matching the three-column diagram.
    int16_t row_y(int place) const { return static_cast<int16_t>((6 - place) * u()); }
    static int16_t digit_x(int place) { return static_cast<int16_t>((4 - place) * U()); }

    // Ones, tens and hundreds in turn; a hundreds digit of 0 is not shown.
    void draw_number() {
        for (int place = 0; place < 3; ++place) {
            digits_[place] = static_cast<int16_t>(platform::random_mod(10));
            // A hundreds digit of 0 is left off, so for example 047 shows as 47 and the right
            // hundreds answer is 0.
            if (place == 2 && digits_[place] == 0) continue;
            gfx::outtextxy(digit_x(place), 8 * u(), std::to_string(digits_[place]));
            beep(440, 40);
            pause(5 * pace);
        }
    }

    // Redrawn after typing to repaint the label and box over the entry. The label ends at 9U and
    // the box spans from 9U to 10U − U/3.
    void draw_row(int place) const {
        gfx::settextjustify(gfx::RIGHT_TEXT, gfx::BOTTOM_TEXT);
        gfx::outtextxy(9 * U(), row_y(place), place_labels[place]);
        set_hue(58);
        gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::NORM_WIDTH);
        gfx::rectangle(9 * U(), 5 * u() + u() / 4 - place * u(), 10 * U() - U() / 3, 6 * u() + u() / 8 - place * u());
        use_pen_colour();
        gfx::settextjustify(gfx::CENTER_TEXT, gfx::BOTTOM_TEXT);
    }

    bool ask(int place) const {
        draw_row(place);
        beep(440, 40);
        const auto x = static_cast<int16_t>(9 * U() + U() / 3);
        blink_until_key(x, row_y(place));
        // The digit is read and then judged by place_answer_right, which also rejects answers
        // longer than one character.
        const std::string typed = read_digit_line(x, row_y(place), 0, 2);
        draw_row(place);
        gfx::outtextxy(x, row_y(place), typed);
        if (place_answer_right(typed, digits_[place])) return true;
        explain(place);
        return false;
    }

    // A wrong digit ends the problem with the diagram and the right digit.
    void explain(int place) const {
        // The right digit is drawn bold in its place in the number. The diagram is drawn over it,
        // and a left-aligned sentence names the digit below.
        const std::string digit = std::to_string(digits_[place]);
        beep(230, 100);
        gfx::outtextxy(10 * U() - U() / 10, row_y(place), "?");
        set_text_size(6);
        draw_bold_text(digit_x(place), static_cast<int16_t>(8 * u()), 0, digit);
        // draw_place_value_columns leaves text at size 4, so the explanation sets size 3 again
        // after it.
        draw_place_value_columns(3, 0);
        set_text_size(3);
        gfx::settextjustify(gfx::LEFT_TEXT, gfx::BOTTOM_TEXT);
        gfx::outtextxy(digit_x(place), 9 * u() - u() / 4, std::string(place_explanations[place]) + digit);
        gfx::settextjustify(gfx::CENTER_TEXT, gfx::BOTTOM_TEXT);
        pause(30 * pace);
        press_space_prompt(3);
    }

    std::array<int16_t, 3> digits_{};
};

void praise(int16_t u) {
    // Picks a random hue from 57 to 62 and a praise word with an index from 0 to 9. Half the time
    // it plays a short beep and pause, otherwise the fanfare tune.
    draw_hued_panel(U(), static_cast<int16_t>(3 * u + u / 2), static_cast<int16_t>(5 * U()), static_cast<int16_t>(6 * u),
                    7, 59);
    set_hue(static_cast<int16_t>(57 + platform::random_mod(6)));
    gfx::outtextxy(3 * U(), 5 * u, praise_words[static_cast<size_t>(platform::random_mod(10))]);
    use_pen_colour();
    if (platform::random_mod(2) == 1) {
        beep(880, 40);
        pause(20 * pace);
    } else {
        play_tune(fanfare_tune);
    }
}

}  // namespace

void draw_up_arrow(int16_t x, int16_t y, int16_t length, int16_t thickness) { arrow(x, y, length, thickness, 1); }

void draw_down_arrow(int16_t x, int16_t y, int16_t length, int16_t thickness) { arrow(x, y, length, thickness, -1); }

void draw_place_value_columns(int16_t whole_columns, int16_t decimal_columns) {
    unit_x = U();
    const int w = whole_columns, u = unit_y, Ux = unit_x;
    set_text_size(4);
    gfx::settextjustify(gfx::LEFT_TEXT, gfx::TOP_TEXT);
    // This dotted line stands right of the ones column, where the decimal point goes when decimal
    // columns are drawn.
    dotted_line((w + 1) * Ux + Ux / 2, 8 * u, 6 * u);
    for (int i = 0; i < w; ++i) {
        // Each whole column's divider and name rise one row per column leftward: ones at 5u, tens
        // at 4u, hundreds at 3u. Each down arrow starts u/2 higher and runs u/2 longer than the
        // one to its right.
        dotted_line((w - i) * Ux + Ux / 2, 8 * u, (5 - i) * u);
        gfx::outtextxy((w - i) * Ux + (Ux / 10) * 6, (5 - i) * u, whole_column_names[static_cast<size_t>(i)]);
        draw_down_arrow(static_cast<int16_t>((w + 1 - i) * Ux), static_cast<int16_t>(7 * u - u / 2 - i * (u / 2)),
                        static_cast<int16_t>((i + 1) * (u / 2)), gfx::THICK_WIDTH);
    }
    // Any decimal_columns other than 3 draws no decimal part. The box clears the stretch of the
    // line right of the ones column where the point is drawn.
    if (decimal_columns == 3) {
        const int point_x = (w + 1) * Ux + Ux / 2;
        clear_box(static_cast<int16_t>((w + 1) * Ux + Ux / 3), static_cast<int16_t>(7 * u),
                  static_cast<int16_t>((w + 1) * Ux + Ux - Ux / 4), static_cast<int16_t>(8 * u + u / 3));
        gfx::setfillstyle(gfx::SOLID_FILL, pen_colour);
        gfx::pieslice(point_x, 8 * u - u / 9, 1, 360, u / 8);
        for (int k = 1; k <= 3; ++k) {
            set_text_size(3);
            dotted_line((w + 1 + k) * Ux + Ux / 2, 7 * u + u / 2, 9 * u + u / 2 - (k - 1) * (u / 2));
            // The decimal names mirror the whole ones: tenths at 9.5u, hundredths at 9u,
            // thousandths at 8.5u.
            gfx::outtextxy((w + 1 + k) * Ux - Ux / 3, 10 * u - u / 2 - (k - 1) * (u - u / 2),
                           decimal_column_names[static_cast<size_t>(k - 1)]);
            draw_up_arrow(static_cast<int16_t>((w + 1 + k) * Ux), static_cast<int16_t>(8 * u - u / 4 + (4 - k) * (u / 3)),
                          static_cast<int16_t>(u / 3 + (4 - k) * (u / 8)), gfx::THICK_WIDTH);
        }
    }
    gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::NORM_WIDTH);
    set_text_size(4);
    gfx::settextjustify(gfx::CENTER_TEXT, gfx::BOTTOM_TEXT);
}

void count_in_columns(int16_t limit, int16_t x, int16_t y) {
    const int16_t u = unit_y;
    set_text_size(4);
    gfx::settextjustify(gfx::CENTER_TEXT, gfx::CENTER_TEXT);
    gfx::outtextxy(5 * U(), 2 * u, "Counting by : 1's");
    set_text_size(6);
    int shown = 0;
    // Each value is drawn in the pen colour, held, and erased in colour 0. The counter gives a
    // higher beep on every eleventh number shown, first at c = 10.
    for (int c = 0; c < limit; ++c) {
        if (++shown > 10) {
            shown = 1;
            beep(1000, 60);
        }
        // 0–9 use one place, 10–99 two, and anything larger three; above 999 only the last three
        // digits would show. Values with more digits are held for a shorter time: 4, 2 or 1 paces.
        const int places = c < 10 ? 1 : c < 100 ? 2 : 3;
        draw_counted(c, x, y, places, pen_colour);
        pause((places == 1 ? 4 : places == 2 ? 2 : 1) * pace);
        beep(100, 20);
        draw_counted(c, x, y, places, 0);
    }
    // The last value is left on screen in all three places; for example, limit 32 leaves 0, 3, 1.
    draw_counted(limit - 1, x, y, 3, pen_colour);
}

void place_value_demonstration() {
    for (const DemonstrationScreen& screen : demonstration_screens) demonstration_screen(screen);
}

void offer_place_value_demonstration() {
    offer_panel(7, 60);
    // u here is unit_x as offer_panel leaves it and serves as the text's x; v is the row unit.
    const int16_t u = unit_x, v = unit_y;
    gfx::outtextxy(u, 4 * v, "Would you like to see the");
    gfx::outtextxy(u, 5 * v, "place value demonstration?");
    gfx::outtextxy(u, 7 * v, "y = yes    n = no");
    if (platform::getch(platform::choice("y n")) == 'y') place_value_demonstration();
}

void place_value_round() {
    // Each problem is built fresh, so its digits start at zero. Praise follows only a fully right
    // problem; a missed one has already shown its explanation.
    round_correct = 0;
    for (int16_t problem = 0; problem < round_total; ++problem) {
        PlaceValueProblem p;
        if (!p.run()) continue;
        ++round_correct;
        praise(unit_y);
    }
    unit_x = static_cast<int16_t>(max_x / 2);
}

bool place_answer_right(std::string_view typed, int16_t digit) {
    // The length check rejects answers such as "07" even though they read as 7.
    return typed.size() <= 1 && whole_number_value(typed) == digit;
}

}  // namespace nb
