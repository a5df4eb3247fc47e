// SPDX-License-Identifier: GPL-3.0-or-later
// Story problems: things, money, parts of numbers; buying together and
// having enough money.
#include "lessons/word_problems/word_problems.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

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

// Three parallel tables indexed by the same k; k = 1 gives divisor 3, "1/3" and "33.3%".
constexpr std::array<int16_t, 5> part_divisors = {2, 3, 4, 5, 10};
constexpr std::array<std::string_view, 5> fraction_words = {"1/2", "1/3", "1/4", "1/5", "1/10"};
constexpr std::array<std::string_view, 5> percent_words = {"50%", "33.3%", "25%", "20%", "10%"};

// Word index of "Word Problems +,-", whose level sizes the stories' numbers.
constexpr int16_t word_problems_word = 15;
// Whole answers no typed answer comes near, so that the other reading decides.
constexpr int16_t only_the_decimal_decides = -90;
constexpr double only_the_whole_decides = -100;

int16_t U() { return unit_x; }
int16_t u() { return unit_y; }
// The story text's left margin: one fiftieth of unit_x.
int16_t left() { return static_cast<int16_t>(unit_x / 50); }

std::string n(int64_t value) { return std::to_string(value); }

// Money kept in whole cents (or thousandths where prices carry three
// decimals), shown with two decimals.
std::string cents_text(int64_t cents) { return n(cents / 100) + "." + n(100 + cents % 100).substr(1); }
// money(1234) is "$12.34" and money(5) is "$0.05"; cents_text pads the remainder to two digits by
// adding 100 and dropping the leading 1.
std::string money(int64_t cents) { return "$" + cents_text(cents); }
// Rounds thousandths to cents with halves going up: 12345 gives 1235 ($12.35) and 12344 gives
// 1234.
int64_t cents_of_thousandths(int64_t thousandths) { return (thousandths + 5) / 10; }

// Text size 4 unless the line would run past the right edge from x, then
// 3, then 2 (pupils' names may be long).
void fit_text_size(int x, std::string_view text, bool from_right = false) {
    for (int16_t size : {4, 3, 2}) {
        set_text_size(size);
        // When from_right is set, x is the right end of right-justified text, so the room is x
        // itself. If no size fits, size 2 is left.
        const int room = from_right ? x : max_x - x;
        if (gfx::textwidth(text) <= room - 2) return;
    }
}

// Shows two worked lines and the answer, with a tone and pause between them, then waits for space.
void worked_lines(const std::string& a, const std::string& b, const std::string& answer) {
    fit_text_size(left(), a);
    draw_thick_text(left(), static_cast<int16_t>(7 * u() - u() / 2), 0, a);
    fit_text_size(left(), b);
    draw_thick_text(left(), static_cast<int16_t>(8 * u() - u() / 3), 0, b);
    set_text_size(4);
    beep(880, 40);
    pause(20 * pace);
    draw_thick_text(static_cast<int16_t>(11 * (U() / 18)), static_cast<int16_t>(9 * u()), 0, answer);
    beep(880, 40);
    pause(20 * pace);
    press_space_prompt(3);
}

// The start of the money problems: the notice, then the story's screen.
void money_problem_start() {
    standard_grid();
    pencil_notice();
    // Cleared here because answer_entry sets answer_missed only on a miss and never clears it. An
    // earlier miss would otherwise bring up this problem's worked lines.
    answer_missed = 0;
    platform::seed_random_from_clock();
    standard_grid();
    set_text_size(4);
}

// Lines go on rows 2 to 5. layout, whole and exact go straight to answer_entry, and by default
// only the whole number decides. worked and answer are shown after two misses.
struct Story {
    std::array<std::string, 4> lines;
    int16_t layout = plain_layout;
    int16_t whole = 0;
    double exact = only_the_whole_decides;
    std::string worked, answer;
};

Story money_story(int16_t scale, int16_t kind, std::string_view first, std::string_view second) {
    const int64_t q = random_mod(scale) / 100;
    // Prices step by $1.03 from $1.01. With q = 2 and m = 3, p is $3.07 and t is $12.28; the
    // worked line reads "3 times $3.07 plus $3.07 equals $12.28".
    const int64_t p = q * 103 + 101;  // cents: 1.01, 2.04, 3.07 …
    const int m = random_mod(std::max<int>(kind, 1)) + 2;
    const int64_t t = p * (m + 1);
    Story s;
    s.lines = {std::string(first) + " has " + money(p), std::string(second) + " has " + n(m) + " times as much money.",
               "If they put ALL their money together,", "How much money will they have?"};
    s.layout = money_layout;
    // Judged only on the decimal reading, within a cent of t / 100.
    s.whole = only_the_decimal_decides;
    s.exact = static_cast<double>(t) / 100;
    s.worked = n(m) + " times " + money(p) + " plus " + money(p) + " equals " + money(t);
    s.answer = cents_text(t);
    return s;
}

// A level of 0 (a damaged file) counts as 1, so no story asks about 0 things.
Story times_story(std::string_view first, std::string_view second, std::string_view thing) {
    const int16_t level = lesson_level(tally_of(word_problems_word).level, 1, 3);
    // The level widens the numbers drawn: spreads of 3, 5 or 8 from a base of 3.
    const int spread = level == 1 ? 3 : level == 2 ? 5 : 8;
    const int count = random_mod(spread) + 3, times = random_mod(spread) + 3;
    // The second child's pile plus the first's: count 4 and times 5 give 24, shown as "5 times 4
    // plus 4 equals 24".
    const int answer = count * times + count;
    const std::string things(thing);
    Story s;
    s.lines = {std::string(first) + " has " + n(count) + " " + things + ".",
               std::string(second) + " has " + n(times) + " times as many " + things + ".",
               "If they put ALL their " + things + " together,", "How many " + things + " will they have?"};
    s.whole = static_cast<int16_t>(answer);
    s.worked = n(times) + " times " + n(count) + " plus " + n(count) + " equals " + n(answer);
    s.answer = n(answer);
    return s;
}

Story part_story(int16_t kind, std::string_view first, std::string_view second, std::string_view thing) {
    const auto k = static_cast<size_t>(random_mod(5));
    // The count is a whole multiple of the divisor, so the answer is whole: a factor of 7 with
    // divisor 4 gives 28 and an answer of 7.
    const int count = (random_mod(10) + 1) * part_divisors[k];
    const int answer = count / part_divisors[k];
    const std::string things(thing);
    Story s;
    s.lines = {std::string(first) + " has " + n(count) + " " + things + ".",
               std::string(second) + " has " + std::string(kind == 0 ? fraction_words[k] : percent_words[k]) + " as many.",
               "", "How many " + things + " does " + std::string(second) + " have?"};
    s.whole = static_cast<int16_t>(answer);
    const std::string fraction(fraction_words[k]);
    // Kind 0 words the story in fractions and any other kind in percents. The percent form
    // restates the percent as its fraction: "25% is 1/4 and 1/4 of 28 = 7".
    s.worked = kind == 0 ? fraction + " of " + n(count) + " = " + n(answer)
                         : std::string(percent_words[k]) + " is " + fraction + " and " + fraction + " of " + n(count) +
                               " = " + n(answer);
    s.answer = n(answer);
    return s;
}

// The two children pool their money, in cents or (range above 100) in
// dollars kept in whole cents.
class BuyTogether {
public:
    BuyTogether(int16_t range, int16_t base, std::string_view first, std::string_view second, std::string_view thing)
        : dollars_(range > 100), first_(first), second_(second), thing_(thing) {
        // A range of 0 or less becomes 1 before any random_mod call.
        range = std::max<int16_t>(range, 1);
        if (!dollars_) {
            c1_ = base + random_mod(range);
            c2_ = base + random_mod(range);
            t_ = c1_ + c2_;
            // The price is the total split into 3 or more parts, and at least 1 cent. c1 = 40, c2
            // = 35 and a divisor of 4 give price 18, count 4, spent 72, left 3.
            p_ = std::max<int64_t>(t_ / (random_mod(8) + 3), 1);
        } else {
            c1_ = (base + random_mod(range) / 100) * 103;
            c2_ = (base + random_mod(range) / 100) * 103;
            t_ = c1_ + c2_;
            const int k = random_mod(8) + 3;
            // Amounts are multiples of $1.03. With c1 = 515, c2 = 412 and k = 5, the price is
            // floor((1.854 - 0.5722) × 100) = 128 cents: 7 items, 896 spent, 31 left.
            const double price = std::floor((t_ / 100.0 / k - c1_ / 100.0 / 9) * 100);
            p_ = std::max<int64_t>(static_cast<int64_t>(price), 1);
        }
        // p_ is at least 1 on both paths, so this division never sees zero.
        count_ = t_ / p_;
        spent_ = count_ * p_;
        left_ = t_ - spent_;
    }

    void run() {
        gfx::settextjustify(gfx::LEFT_TEXT, gfx::CENTER_TEXT);
        const std::string things(thing_);
        const std::array<std::string, 5> lines = {
            first_ + " and " + second_ + " want some " + things + ".",
            dollars_ ? "The " + things + " cost " + money(p_) + " each." : "The " + things + " cost " + n(p_) + " cents each.",
            first_ + " has " + amount(c1_) + (dollars_ ? "" : " cents."),
            second_ + " has " + amount(c2_) + (dollars_ ? "" : " cents.") + "  If they share,",
            "How many " + things + " can they buy together?",
        };
        for (size_t i = 0; i < lines.size(); ++i) {
            story_line(static_cast<int>(i + 1) * u(), lines[i]);
            gfx::settextjustify(gfx::LEFT_TEXT, gfx::CENTER_TEXT);
        }
        first_try = 1;
        if (dollars_)
            answer_entry(money_layout, no_dollar_sign, static_cast<double>(count_), "You got it!", "");
        else
            answer_entry(plain_layout, static_cast<int16_t>(count_), static_cast<double>(count_), "You got it!", thing_);
        // Missing the count shows how it is reached and skips the left-over question.
        if (answer_missed == 1)
            return worked_lines(amount(c2_) + " + " + amount(c1_) + " = " + amount(t_) + " and ",
                                amount(t_) + " / " + amount(p_) + " = " + n(count_) + "  (with something left)",
                                n(count_));
        --round_correct;  // the count alone does not score
        clear_box(0, static_cast<int16_t>(5 * u() - u() / 3), max_x, max_y);
        gfx::settextjustify(gfx::LEFT_TEXT, gfx::CENTER_TEXT);
        draw_thick_text(left(), static_cast<int16_t>(5 * u()), 0, "how much money will be left over?");
        beep(880, 40);
        first_try = 1;
        answer_missed = 0;
        // In dollars the left-over is judged only by its decimal value, and the label shows "$";
        // in cents both readings give the same number.
        if (dollars_)
            answer_entry(money_layout, only_the_decimal_decides, left_ / 100.0, "Yes Yes !", "  left over");
        else
            answer_entry(plain_layout, static_cast<int16_t>(left_), static_cast<double>(left_), "     Yes !",
                         left_ == 1 ? "        cent left over" : "       cents left over");
        if (answer_missed != 1) return;
        worked_lines(amount(p_) + " x " + n(count_) + " = " + amount(spent_) + "  and  ",
                     amount(t_) + " - " + amount(spent_) + " = " + amount(left_), dollars_ ? cents_text(left_) : n(left_));
    }

private:
    std::string amount(int64_t value) const { return dollars_ ? money(value) : n(value); }

    bool dollars_;
    std::string first_, second_;
    std::string_view thing_;
    int64_t c1_ = 0, c2_ = 0, t_ = 0, p_ = 1, count_ = 0, spent_ = 0, left_ = 0;
};

// Do the children have enough for what they both want? Cents, or dollars
// kept in thousandths (the prices carry three decimals).
class EnoughMoney {
public:
    EnoughMoney(int16_t range, int16_t base, std::string_view first, std::string_view second, std::string_view thing1,
                std::string_view thing2)
        : dollars_(range > 900), first_(first), second_(second), thing1_(thing1), thing2_(thing2) {
        range = std::max<int16_t>(range, 1);
        if (!dollars_) {
            m1_ = base + random_mod(range);
            m2_ = base + random_mod(range);
            // need_ minus have_ is the second draw minus the first. m1 = 30, m2 = 45 with draws 4
            // and 7 give need 78 against have 75, so not enough, with a gap of 3.
            q1_ = m2_ - random_mod(10);
            q2_ = m1_ + random_mod(15);
        } else {
            // In dollars, amounts are multiples of 1030 thousandths and the offsets steps of 13.
            // Amounts are shown rounded to cents, and answer_right's 0.01 tolerance covers the
            // third decimal: a gap of 0.013 accepts 0.01.
            m1_ = (base + random_mod(range) / 100) * 1030;
            m2_ = (base + random_mod(range) / 100) * 1030;
            q1_ = m2_ - random_mod(1000) * 13;
            q2_ = m1_ + random_mod(1500) * 13;
        }
        have_ = m1_ + m2_;
        need_ = q1_ + q2_;
        // Equal totals are enough in cents and not in dollars.
        enough_ = dollars_ ? have_ > need_ : have_ >= need_;
        gap_ = std::llabs(have_ - need_);
    }

    void run() {
        gfx::settextjustify(gfx::LEFT_TEXT, gfx::BOTTOM_TEXT);
        const std::array<std::string, 6> lines = {
            first_ + " has " + amount(m1_) + unit(),
            second_ + " has " + amount(m2_) + unit(),
            second_ + " wants some " + std::string(thing1_) + " for " + amount(q1_) + unit(),
            first_ + " wants some " + std::string(thing2_) + " for " + amount(q2_) + unit(),
            "If they share, do they have enough",
            "money to buy what they both want?",
        };
        for (size_t i = 0; i < lines.size(); ++i) {
            story_line(static_cast<int>(i + 1) * u(), lines[i]);
            gfx::settextjustify(gfx::LEFT_TEXT, gfx::BOTTOM_TEXT);
        }
        draw_thick_text(static_cast<int16_t>(U() / 3), static_cast<int16_t>(9 * u()), 0, "y  =  yes,   n  =  no.");
        // Any key other than y or n ends the problem with nothing judged or explained.
        const int key = platform::getch(platform::choice("y n"));
        first_try = 1;
        const bool said_yes = key == 'y', said_no = key == 'n';
        if (!said_yes && !said_no) return;
        // A wrong yes or no gets the explanation with its verdict and ends there, with no
        // follow-up question.
        if (said_yes != enough_) {
            explain(enough_ ? "No ?" : "???", enough_ ? "DO" : "do not");
            pause(40 * pace);
            press_space_prompt(3);
            return;
        }
        gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::THICK_WIDTH);
        set_hue(58);
        gfx::rectangle(max_x - U() / 4 - U() / 20, 5 * u() + u() / 4, max_x - U() / 20, 6 * u() + u() / 7);
        gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::NORM_WIDTH);
        draw_thick_text(static_cast<int16_t>(max_x - U() / 4), static_cast<int16_t>(6 * u()), 0, enough_ ? "YES!" : "NO !");
        use_pen_colour();
        follow_up(enough_ ? "Very Good !" : "Correct !");
    }

private:
    std::string unit() const { return dollars_ ? "" : " cents."; }
    // Dollar amounts are kept in thousandths and shown rounded to cents.
    std::string amount(int64_t value) const { return dollars_ ? money(cents_of_thousandths(value)) : n(value); }

    void follow_up(std::string_view praise) const {
        clear_box(0, static_cast<int16_t>(7 * u()), max_x, max_y);
        set_hue(static_cast<int16_t>(57 + random_mod(6)));
        gfx::outtextxy(U(), 8 * u(), praise);
        use_pen_colour();
        beep(660, 80);
        beep(880, 80);
        pause(30 * pace);
        // Picks one of the first twelve praise_words as the praise for the follow-up answer.
        const std::string& word = praise_words[static_cast<size_t>(random_mod(12))];
        clear_box(static_cast<int16_t>(U() - U() / 4), static_cast<int16_t>(7 * u() - u() / 4), max_x, max_y);
        if (enough_) {
            beep(660, 80);
            beep(880, 80);
        }
        set_hue(62);
        gfx::outtextxy(left(), 8 * u() - u() / 3, enough_ ? "How much EXTRA do they have?" : "How much do they still NEED?");
        use_pen_colour();
        // The dollar case uses whole answer -100 rather than no_dollar_sign, so the "$" label is
        // shown and only the decimal gap decides. The cents case judges only the whole number.
        if (dollars_)
            answer_entry(money_layout, -100, gap_ / 1000.0, word, "");
        else
            answer_entry(plain_layout, static_cast<int16_t>(gap_), only_the_whole_decides, word, "cents");
        if (enough_) pause(20 * pace);
        if (answer_missed != 1) return;
        // Empty mark and verdict make explain show the subtraction instead of a verdict.
        explain("", "");
        pause(40 * pace);
        press_space_prompt(3);
    }

    // How the totals compare; after a wrong yes or no the verdict, after
    // a missed difference the subtraction.
    void explain(std::string_view mark, std::string_view verdict) const {
        clear_box(0, static_cast<int16_t>(7 * u() - u() / 4), max_x, max_y);
        if (!mark.empty()) draw_thick_text(static_cast<int16_t>(max_x - U() / 4), static_cast<int16_t>(6 * u()), 4, mark);
        set_text_size(4);
        beep(230, 80);
        pause(5 * pace);
        beep(180, 80);
        pause(5 * pace);
        const std::string have = "They have " + amount(m1_) + " + " + amount(m2_) + " =      " + amount(have_);
        const std::string need = "They need " + amount(q1_) + " + " + amount(q2_) + " =      " + amount(need_);
        const int right_edge = max_x - U() / 3;
        gfx::settextjustify(gfx::RIGHT_TEXT, gfx::BOTTOM_TEXT);
        // The larger total is written first, so the subtraction below reads larger minus smaller;
        // both lines are fitted against the right edge because they are right-justified.
        const std::string& first = enough_ ? have : need;
        fit_text_size(right_edge, first, true);
        draw_thick_text(static_cast<int16_t>(right_edge), static_cast<int16_t>(7 * u()), 0, first);
        beep(880, 80);
        pause(20 * pace);
        const std::string& second = enough_ ? need : have;
        fit_text_size(right_edge, second, true);
        gfx::outtextxy(right_edge, 8 * u(), second);
        beep(880, 80);
        pause(20 * pace);
        set_text_size(4);
        if (!verdict.empty()) {
            gfx::outtextxy(right_edge, 9 * u(), "So they " + std::string(verdict) + " have enough.");
        } else {
            // Rules a line under the second total and draws a minus sign, then gives the
            // difference below it.
            pause(20 * pace);
            gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::THICK_WIDTH);
            const int x = U() + 4 * (U() / 10);
            gfx::line(x, 8 * u() + u() / 5, x + U() / 3, 8 * u() + u() / 5);
            gfx::setlinestyle(gfx::SOLID_LINE, 0, gfx::NORM_WIDTH);
            draw_bold_text(static_cast<int16_t>(U() + 20 * (U() / 42)), static_cast<int16_t>(8 * u()), 0, "-");
            set_text_size(4);
            gfx::settextjustify(gfx::RIGHT_TEXT, gfx::BOTTOM_TEXT);
            gfx::outtextxy(right_edge, 9 * u(), std::string(enough_ ? "extra =       " : "still need =       ") + amount(gap_));
        }
        gfx::settextjustify(gfx::LEFT_TEXT, gfx::BOTTOM_TEXT);
    }

    bool dollars_;
    std::string first_, second_;
    std::string_view thing1_, thing2_;
    int64_t m1_ = 0, m2_ = 0, q1_ = 0, q2_ = 0, have_ = 0, need_ = 0, gap_ = 0;
    bool enough_ = false;
};

}  // namespace

// Rounds to the nearest cent, halves away from zero: 3.456 gives "$3.46".
std::string dollars_text(double dollars) { return money(std::llround(dollars * 100)); }
std::string two_decimals(double dollars) { return cents_text(std::llround(dollars * 100)); }

void story_line(int y, std::string_view text) {
    fit_text_size(left(), text);
    gfx::outtextxy(left(), y, text);
    set_text_size(4);
}

void word_problem(int16_t money_scale, int16_t kind, std::string_view first_name, std::string_view second_name,
                  std::string_view thing) {
    gfx::cleardevice();
    platform::seed_random_from_clock();
    answer_missed = 0;
    // Money stories show the pencil notice first. Other stories pick on kind: above 1 for the
    // times story, otherwise the fraction or percent story.
    if (money_scale > 0) {
        standard_grid();
        pencil_notice();
    }
    const Story story = money_scale > 0 ? money_story(money_scale, kind, first_name, second_name)
                        : kind > 1      ? times_story(first_name, second_name, thing)
                                        : part_story(kind, first_name, second_name, thing);
    set_text_size(4);
    gfx::settextjustify(gfx::LEFT_TEXT, gfx::CENTER_TEXT);
    standard_grid();
    for (size_t i = 0; i < story.lines.size(); ++i) {
        story_line(static_cast<int>(i + 2) * u(), story.lines[i]);
        gfx::settextjustify(gfx::LEFT_TEXT, gfx::CENTER_TEXT);
    }
    first_try = 1;
    // thing is passed as the units; the money layout does not show it.
    answer_entry(story.layout, story.whole, story.exact, "Correct !", thing);
    if (answer_missed != 1) return;
    // After two misses, rows switch to tenths of the screen height for the worked line and the
    // answer.
    unit_y = static_cast<int16_t>(max_y / 10);
    fit_text_size(left(), story.worked);
    draw_thick_text(left(), static_cast<int16_t>(7 * u()), 0, story.worked);
    set_text_size(4);
    beep(880, 40);
    pause(20 * pace);
    draw_thick_text(static_cast<int16_t>(U() * 5 / 9), static_cast<int16_t>(9 * u()), 0, story.answer);
    beep(880, 40);
    pause(20 * pace);
    press_space_prompt(3);
}

void buy_together_problem(int16_t range, int16_t base, std::string_view first_child, std::string_view second_child,
                          std::string_view thing) {
    // Clears answer_missed and reseeds before the story object draws its numbers in its
    // constructor.
    money_problem_start();
    BuyTogether(range, base, first_child, second_child, thing).run();
}

void enough_money_problem(int16_t range, int16_t base, std::string_view first_child, std::string_view second_child,
                          std::string_view first_thing, std::string_view second_thing) {
    money_problem_start();
    EnoughMoney(range, base, first_child, second_child, first_thing, second_thing).run();
}

}  // namespace nb
