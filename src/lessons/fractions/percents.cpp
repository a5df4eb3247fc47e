// SPDX-License-Identifier: GPL-3.0-or-later
// Percents and fractions of numbers.
#include "lessons/fractions/percents.h"

#include <array>
#include <string>

#include "lessons/fractions/decimals.h"
#include "lessons/fractions/fraction_pictures.h"
#include "lessons/word_problems/answer_entry.h"
#include "platform/devices.h"
#include "platform/graphics.h"
#include "progress/records.h"
#include "progress/scoring.h"
#include "toolkit/entry.h"
#include "toolkit/screen.h"
#include "toolkit/sound.h"

namespace nb {
namespace {

using platform::random_mod;

// A percent's label with its value as a fraction of one, for example "75%" with 0.75.
struct Percent {
    std::string_view text;
    double value;
};
// make_percent_problem takes the index from random_mod(3 × (level − 7)), giving 3, 6, 9 or 12 for
// levels 8 to 11. The order of entries therefore decides which percents each level reaches.
constexpr std::array<Percent, 12> percents = {{{"10%", 0.1}, {"20%", 0.2}, {"30%", 0.3}, {"40%", 0.4}, {"50%", 0.5},
                                               {"60%", 0.6}, {"70%", 0.7}, {"80%", 0.8}, {"90%", 0.9}, {"75%", 0.75},
                                               {"25%", 0.25}, {"5%", 0.05}}};
// The index here comes from a level-dependent sum in make_percent_problem, so this order also
// matters.
constexpr std::array<double, 16> whole_numbers = {10, 20, 30, 40, 50, 60, 100, 200, 300, 400, 500, 600, 700, 800, 1000, 2000};

int16_t U() { return unit_x; }
int16_t u() { return unit_y; }

// answer_missed and first_try are reset before answer_entry sets them. If answer_missed ends at 1,
// the 10% reasoning is shown. For 30% of 200 it reads "10% of 200 is 20", "So 30% is just 3 times
// 20", then 60.
void percent_problem(int16_t level) {
    decimals_banner("Using  Percents", "10% of 10 = 1");
    answer_missed = 0;
    first_try = 1;
    unit_x = static_cast<int16_t>(max_x / 2);
    unit_y = static_cast<int16_t>(max_y / 24);
    const PercentProblem p = make_percent_problem(level);
    set_text_size(4);
    gfx::outtextxy(U(), 7 * u(),
                   "How much is " + std::string(p.percent) + " of " + general_text(p.number, 4) + " ?");
    // answer_entry and the explanation lines at 5, 7 and 9 units use this taller unit.
    unit_y = static_cast<int16_t>(max_y / 11);
    answer_entry(money_layout, no_dollar_sign, p.answer, praise_words[static_cast<size_t>(random_mod(10))], "");
    if (answer_missed == 1) {
        gfx::settextjustify(gfx::CENTER_TEXT, gfx::BOTTOM_TEXT);
        const double tenth = p.number / 10;
        draw_thick_text(U(), static_cast<int16_t>(5 * u()), 0,
                        "10% of " + general_text(p.number, 4) + " is " + general_text(tenth, 5));
        pause(20 * pace);
        draw_thick_text(U(), static_cast<int16_t>(7 * u()), 0,
                        "So " + std::string(p.percent) + " is just " + general_text(p.value * 10, 2) + " times " +
                            general_text(tenth, 5));
        draw_thick_text(static_cast<int16_t>(U() / 2 + U() / 8), static_cast<int16_t>(9 * u()), 0,
                        general_text(p.answer, 4));
    }
    press_space_prompt(3);
}

// One question, "1/groups of number". It gives two tries, then a worked explanation. The problem
// is kept in p_ so right and explain can use it.
class PartOfNumberScreen {
public:
    explicit PartOfNumberScreen(int16_t level) : level_(level) {}

    void run() {
        fractions_banner("Fractions of Numbers");
        fraction_grid();
        p_ = make_part_of_number(level_);
        gfx::outtextxy(6 * U(), 6 * u(), "How much is");
        fraction_label(2, 10, "1", std::to_string(p_.groups));
        gfx::outtextxy(4 * U() + U() / 2, 10 * u() + u() / 2, "of");
        set_text_size(5);
        gfx::outtextxy(6 * U(), 10 * u() + u() / 2, std::to_string(p_.number));
        set_text_size(4);
        gfx::outtextxy(7 * U() + U() / 2, 10 * u() + u() / 2, "=");
        gfx::rectangle(8 * U() + U() / 2, 8 * u(), 10 * U() - U() / 2, 10 * u() + u() / 2);
        set_text_size(5);
        // The typed text is kept as a string so that exactly what was typed can be redrawn.
        std::string typed = ask();
        // right returns void, so returning its call ends run after a right answer.
        if (whole_number_value(typed) == p_.answer) return right(typed);
        set_text_size(4);
        clear_question();
        gfx::outtextxy(6 * U(), 6 * u(), "Please try again...");
        set_text_size(5);
        typed = ask();
        if (whole_number_value(typed) == p_.answer) return right(typed);
        explain(typed);
    }

private:
    // The cursor blinks just above the answer box; up to 3 characters of any key are read.
    std::string ask() const {
        blink_until_key(static_cast<int16_t>(9 * U()), static_cast<int16_t>(10 * u() + u() / 8));
        return read_line(static_cast<int16_t>(9 * U()), static_cast<int16_t>(10 * u() + u() / 2), 0, 3);
    }

    // Clears the prompt band from 4u to 7u and the answer box, so a new prompt or answer can be
    // drawn there.
    static void clear_question() {
        clear_box(1, static_cast<int16_t>(4 * u()), max_x, static_cast<int16_t>(7 * u()));
        clear_box(static_cast<int16_t>(8 * U() + U() / 2), static_cast<int16_t>(8 * u()),
                  static_cast<int16_t>(10 * U() - U() / 2), static_cast<int16_t>(11 * u() + u() / 2));
    }

    // Redraws the answer, plays two rising beeps and praise, then adds one to round_correct.
    void right(const std::string& typed) const {
        clear_question();
        set_text_size(5);
        gfx::outtextxy(9 * U(), 10 * u() + u() / 2, typed);
        beep(440, 80);
        beep(880, 80);
        set_text_size(4);
        set_hue(static_cast<int16_t>(57 + random_mod(6)));
        gfx::outtextxy(6 * U(), 6 * u(), "* Correct ! *");
        use_pen_colour();
        pause(20 * pace);
        ++round_correct;
    }

    // The dots dealt into the groups, one group a column.
    void explain(const std::string& typed) const {
        // The wrong answer stays, flanked by question marks.
        set_text_size(5);
        gfx::outtextxy(9 * U(), 10 * u() + u() / 2, typed);
        gfx::outtextxy(8 * U(), 10 * u() + u() / 8, "?");
        gfx::outtextxy(10 * U(), 10 * u() + u() / 8, "?");
        const int row = 15 * u() + u() / 2;
        gfx::outtextxy(U() - U() / 3, row, std::to_string(p_.number));
        set_text_size(3);
        gfx::outtextxy(2 * U() + U() / 2, row, "divided into");
        set_text_size(5);
        gfx::outtextxy(4 * U() + U() / 3, row, std::to_string(p_.groups));
        set_text_size(3);
        gfx::outtextxy(5 * U() + U() / 2, row, "groups");
        set_text_size(4);
        gfx::outtextxy(7 * U(), row, "=");
        set_text_size(5);
        gfx::outtextxy(8 * U(), row, std::to_string(p_.answer));
        set_text_size(3);
        gfx::outtextxy(10 * U(), row, "in each group");
        clear_box(1, static_cast<int16_t>(4 * u()), max_x, static_cast<int16_t>(7 * u()));
        gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::THICK_WIDTH);
        // Group j gets column 2 + j, with three dots to a row; dot 4 sits one sixth-unit across
        // and half a unit down. Since number = groups × answer, all the dots shown add up to
        // number.
        for (int j = 0; j < p_.groups; ++j) {
            for (int dot = 0; dot < p_.answer; ++dot) {
                set_hue(62);
                const int x = (2 + j) * U() + (dot % 3) * (U() / 6), y = 17 * u() + (dot / 3) * (u() / 2);
                gfx::circle(x, y, max_x / 162);
                use_pen_colour();
                beep(880, 40);
                pause(3 * pace);
            }
        }
        gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::NORM_WIDTH);
        set_hue(60);
        gfx::moveto(2 * U() - U() / 9, 18 * u() + u() / 2);
        gfx::linerel(0, u() / 2);
        gfx::linerel(U() / 2, 0);
        gfx::linerel(0, -(u() / 2));
        gfx::linerel(0, u() / 2);
        gfx::linerel(-(U() / 4), 0);
        gfx::linerel(0, u() + u() / 2);
        gfx::linerel(U() + U() / 3, 0);
        use_pen_colour();
        // The closing summary uses smaller units, max_x/20 and max_y/30.
        unit_x = static_cast<int16_t>(max_x / 20);
        unit_y = static_cast<int16_t>(max_y / 30);
        fraction_label(6, 26, "1", std::to_string(p_.groups));
        fraction_grid();
        set_text_size(4);
        gfx::outtextxy(5 * U(), 21 * u(), "of");
        gfx::outtextxy(6 * U(), 21 * u(), std::to_string(p_.number));
        gfx::outtextxy(7 * U(), 21 * u(), "=");
        gfx::outtextxy(8 * U(), 21 * u(), std::to_string(p_.answer));
        set_text_size(3);
        gfx::outtextxy(6 * U(), 23 * u() + u() / 2, "(Press space-bar to continue)");
        platform::getch(platform::any_key());
    }

    int16_t level_;
    PartOfNumber p_{};
};

}  // namespace

PercentProblem make_percent_problem(int16_t level) {
    // lesson_level holds the level to 8 to 11. Level 8 draws index first + random_mod(3) with
    // first from random_mod(2). Level 9 adds 3 and first from random_mod(3); for example, 1 + 2 +
    // 3 = 6 picks 100.
    level = lesson_level(level, 8, 11);
    const Percent& p = percents[static_cast<size_t>(random_mod(3 * (level - 7)))];
    size_t index = 0;
    if (level < 10) {
        const int first = random_mod(level - 6);
        index = static_cast<size_t>(first + random_mod(3) + 3 * (level - 8));
    } else {
        // Levels 10 and 11 add 9, reaching the larger numbers from index 9 (400) upward.
        index = static_cast<size_t>(random_mod(7) + 9);
    }
    const double number = whole_numbers[index];
    // The answer is value × number, for example 0.25 × 400 = 100.
    return {p.text, p.value, number, p.value * number};
}

PartOfNumber make_part_of_number(int16_t level) {
    // Below 10 counts as 10; above 14, which only a damaged file holds, as 14.
    level = lesson_level(level, 10, 14);
    // number is a multiple of groups, so answer divides exactly. For example, level 12 with draws
    // 1 and 2 gives groups 5 and number 5 × (12 − 5 − 2) = 25, with answer 5.
    const auto groups = static_cast<int16_t>(random_mod(4) + level - 8);
    const auto number = static_cast<int16_t>(groups * (level - 5 - random_mod(5)));
    return {groups, number, static_cast<int16_t>(number / groups)};
}

void using_percents(int16_t level) {
    gfx::cleardevice();
    platform::seed_random_from_clock();
    // Each percent_problem redraws its own screen, and standard_grid follows the last one.
    for (int16_t i = 0; i < round_total; ++i) percent_problem(level);
    standard_grid();
}

void fractions_of_numbers(int16_t level) {
    platform::seed_random_from_clock();
    for (int16_t i = 0; i < round_total; ++i) PartOfNumberScreen(level).run();
    standard_grid();
}

}  // namespace nb
