// SPDX-License-Identifier: GPL-3.0-or-later
// Scoring a round and the level screens.
#include "progress/scoring.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/devices.h"
#include "platform/graphics.h"
#include "toolkit/entry.h"
#include "toolkit/screen.h"
#include "toolkit/sound.h"

namespace nb {
namespace {

// The ceiling of every count kept in a category tally: 65535, the largest uint16_t.
constexpr uint16_t tally_limit = std::numeric_limits<uint16_t>::max();

// A count that stops at its limit instead of wrapping around.
uint16_t add_capped(uint16_t count, int added) {
    // The sum is taken in int, so it cannot wrap before the cap applies. For example, 65533 + 4
    // gives 65537, which is held at 65535.
    return static_cast<uint16_t>(std::min<int>(count + added, tally_limit));
}

// The panel and the question of the h and e keys; returns the level typed.
int32_t ask_new_level(int16_t box_top, const char* question, int16_t hint_y) {
    const int16_t u = unit_x, v = unit_y;
    clear_box(static_cast<int16_t>(u / 3 + u / 20), box_top, static_cast<int16_t>(7 * (u / 12) + u),
              static_cast<int16_t>(8 * v + v / 4));
    gfx::outtextxy(u, 7 * v, question);
    set_hue(62);
    gfx::outtextxy(u, 8 * v, "(new level =      )");
    use_pen_colour();
    set_text_size(3);
    gfx::outtextxy(u, hint_y, "(Enter new level, then choose menu item again.)");
    set_text_size(4);
    beep(660, 40);
    beep(880, 40);
    return whole_number_value(read_line(static_cast<int16_t>(u / 5 + u), static_cast<int16_t>(8 * v), 0, 3));
}

// The white panel of the two notices, on the standard grid.
void notice_panel() {
    // Shared by highest_level_notice and easier_first_advice, so both notices sit in the same
    // rectangle on the unit_x/unit_y grid.
    const int16_t u = unit_x, v = unit_y;
    draw_hued_panel(static_cast<int16_t>(u / 3), v, static_cast<int16_t>(2 * (u / 3) + u), static_cast<int16_t>(9 * v),
                    1, 63);
}

}  // namespace

int16_t percent_of(uint32_t correct, uint32_t attempted) {
    if (attempted == 0) return 0;
    // The product is formed in 64 bits, so it cannot overflow however large the stored counts are.
    // For example, 3 of 4 gives 75, and a damaged 5 of 4 gives 125, which is held at 100.
    return static_cast<int16_t>(std::min<uint64_t>(uint64_t{correct} * 100 / attempted, 100));
}

int16_t lesson_level(int32_t stored, int16_t lowest, int16_t highest) {
    // For example, a stored 0 with lowest 1 gives level 1, and a stored 7 with highest 5 gives
    // level 5.
    return static_cast<int16_t>(std::clamp<int32_t>(stored, lowest, highest));
}

// The index is w/3, so word index 21 selects tallies[7]. The tally always belongs to the pupil in
// records_image[current_student].
category_tally& tally_of(int16_t w) { return records_image[current_student].tallies[w / 3]; }

void score_round(int16_t w) {
    category_tally& tally = tally_of(w);
    // With four problems, 3 right gives 75% and raises the level by one; 2 right gives 50% and
    // leaves it unchanged.
    if (percent_of(round_correct, round_total) >= pass_mark_percent) tally.level = add_capped(tally.level, 1);
    // Counts stop at the word's limit and never go down, whatever the file
    // held. Once the attempts can no longer count a whole round, the right
    // answers stop counting too, so the two stay in proportion.
    const bool round_fits = tally.attempted <= tally_limit - round_total;
    tally.attempted = add_capped(tally.attempted, round_total);
    if (round_fits) tally.correct = add_capped(tally.correct, round_correct);
    // The totals shown already include this round, so the all-time line counts it.
    show_round_score(tally.attempted, tally.correct);
    // The round reaches the file while the pupil reads the score.
    pause_during(50 * pace, save_records_quietly);
}

void show_round_score(uint16_t attempted, uint16_t stored_correct) {
    // show_round_score also sets round_percent and all_time_percent. The weak() and passed()
    // checks in the menus and steps read these values after score_round returns.
    const auto correct = static_cast<uint16_t>(shown_correct(stored_correct, attempted));
    platform::seed_random_from_clock();
    const int r = platform::random_mod(4);
    // The grid is reset to tenths of the screen for the panel. unit_x is then changed to half the
    // width to centre the text, and it is left at that value on return.
    unit_x = static_cast<int16_t>(max_x / 10);
    unit_y = static_cast<int16_t>(max_y / 10);
    const int16_t u = unit_x, v = unit_y;
    all_time_percent = percent_of(correct, attempted);
    set_text_size(3);
    gfx::settextjustify(gfx::CENTER_TEXT, gfx::CENTER_TEXT);
    draw_hued_panel(static_cast<int16_t>(u + u / 3), static_cast<int16_t>(7 * v + v / 5),
                    static_cast<int16_t>(9 * u - u / 3), static_cast<int16_t>(max_y - v / 4), 7, 57);
    unit_x = static_cast<int16_t>(max_x / 2);
    round_percent = percent_of(round_correct, round_total);
    set_hue(58);
    gfx::outtextxy(unit_x, 8 * v,
                   std::to_string(round_correct) + " out of " + std::to_string(round_total) +
                       " correct this time = " + std::to_string(round_percent) + "%");
    set_hue(59);
    gfx::outtextxy(unit_x, 9 * v,
                   std::to_string(correct) + " out of " + std::to_string(attempted) + " correct all-time = " +
                       std::to_string(all_time_percent) + "%");
    use_pen_colour();
    // A pass plays title_tune when r is 0, which is one chance in four, and praise_tune otherwise.
    // A failed round plays nothing.
    if (round_percent >= pass_mark_percent) play_tune(r == 0 ? title_tune : praise_tune);
}

void level_screen(int16_t level, int16_t lowest, int16_t highest, int16_t w) {
    current_level = level;
    // At or above the highest level, only the notice appears, and the stored level is not touched.
    if (level >= highest) return highest_level_notice();
    const int16_t u = unit_x, v = unit_y;
    draw_hued_panel(static_cast<int16_t>(u / 4), v, static_cast<int16_t>(3 * (u / 4) + u), static_cast<int16_t>(9 * v),
                    1, 60);
    gfx::settextjustify(gfx::CENTER_TEXT, gfx::BOTTOM_TEXT);
    set_text_size(4);
    gfx::outtextxy(u, 3 * v, "You are now working at level");
    gfx::outtextxy(u, 4 * v, std::to_string(level) + "  (of " + std::to_string(highest) + " levels).");
    gfx::outtextxy(u, 5 * v, "Do you want to:");
    gfx::outtextxy(u, 6 * v, "s = stay at this level?");
    gfx::outtextxy(u, 7 * v, "h = try a harder level?");
    // The easier option is shown and accepted only above the lowest level. The key choice on the
    // next line matches what is drawn.
    if (level != lowest) gfx::outtextxy(u, 8 * v, "e = try an easier level?");
    const int key = platform::getch(platform::choice(level != lowest ? "s h e" : "s h"));
    if (key == 'h') {
        const int32_t n = ask_new_level(static_cast<int16_t>(5 * v + v / 4), "Move up to which level?",
                                        static_cast<int16_t>(10 * v));
        // A rejected number leaves current_level at the level passed in, and that value is still
        // written to the tally. For example, at level 2 of 5, typing 4 stores 4, while typing 9 or
        // 1 stores 2.
        if (n <= highest && n > current_level) current_level = static_cast<int16_t>(n);
        tally_of(w).level = static_cast<uint16_t>(current_level);
    } else if (key == 'e') {
        const int32_t n = ask_new_level(static_cast<int16_t>(5 * v + v / 6), "Move down to which level?",
                                        static_cast<int16_t>(9 * v + v / 2));
        // The range is between lowest and just below the current level. A rejected entry stores
        // the unchanged level, as with the harder path.
        if (n >= lowest && n < current_level) current_level = static_cast<int16_t>(n);
        tally_of(w).level = static_cast<uint16_t>(current_level);
    }
}

void highest_level_notice() {
    const int16_t u = unit_x, v = unit_y;
    notice_panel();
    gfx::settextjustify(gfx::CENTER_TEXT, gfx::BOTTOM_TEXT);
    set_text_size(4);
    gfx::outtextxy(u, 3 * v, "You are working at");
    gfx::outtextxy(u, 4 * v, "the highest level");
    gfx::outtextxy(u, 5 * v, "for this section.");
    gfx::outtextxy(u, 6 * v, "These problems will be");
    gfx::outtextxy(u, 7 * v, "for practice only.");
    press_space_prompt(3);
}

void easier_first_advice(int16_t level, int16_t lowest, int16_t highest, int16_t w) {
    const int16_t u = unit_x, v = unit_y;
    notice_panel();
    beep(440, 40);
    beep(380, 40);
    gfx::settextjustify(gfx::CENTER_TEXT, gfx::BOTTOM_TEXT);
    set_text_size(4);
    gfx::outtextxy(u, 3 * v - v / 2, "It would be better to");
    gfx::outtextxy(u, 4 * v - v / 2, "practice easier problems");
    gfx::outtextxy(u, 5 * v - v / 2, "on this menu first.");
    pause(20 * pace);
    set_text_size(3);
    set_hue(63);
    gfx::outtextxy(u, 6 * v, "BUT, if you REALLY want to");
    gfx::outtextxy(u, 7 * v, "try harder ones, press 'h'");
    use_pen_colour();
    gfx::outtextxy(u, 8 * v, "otherwise press space-bar.");
    const int key = platform::getch(platform::choice("h Space"));
    // Either case of h reopens the full level screen with the same arguments. Any other key leaves
    // without changing the level.
    if (key == 'h' || key == 'H') level_screen(level, lowest, highest, w);
}

}  // namespace nb
