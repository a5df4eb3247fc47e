// SPDX-License-Identifier: GPL-3.0-or-later
// The SDL host.
#include "platform/sdl/sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <iostream>
#include <optional>

#include "platform/sdl/sdl_screen.h"
#include "platform/sdl/sdl_speaker.h"

namespace platform::sdl {
namespace {

// The window's size when it first opens; 960 by 720 has the same 4:3 shape the picture is drawn
// in.
constexpr int default_width = 960, default_height = 720;

// Maps an SDL key to the scan code that push_extended sends after a 0.
struct ScanKey {
    SDL_Keycode key;
    int scan;
};

// Extended keys: 0, then the scan code.
constexpr ScanKey extended_keys[] = {
    {SDLK_UP, 72},     {SDLK_DOWN, 80},   {SDLK_LEFT, 75},     {SDLK_RIGHT, 77},     {SDLK_HOME, 71},
    {SDLK_END, 79},    {SDLK_PAGEUP, 73}, {SDLK_PAGEDOWN, 81}, {SDLK_INSERT, 82},    {SDLK_DELETE, 83},
};

// The number pad without Num Lock moves like the grey keys.
constexpr ScanKey keypad_moves[] = {
    {SDLK_KP_8, 72}, {SDLK_KP_2, 80}, {SDLK_KP_4, 75}, {SDLK_KP_6, 77}, {SDLK_KP_7, 71},
    {SDLK_KP_1, 79}, {SDLK_KP_9, 73}, {SDLK_KP_3, 81}, {SDLK_KP_0, 82}, {SDLK_KP_PERIOD, 83},
};

// SDL turns SIGTERM and SIGINT into a quit event; the end of the terminal
// session that started the program is handed to it as a SIGTERM.
void on_hang_up(int) { std::raise(SIGTERM); }

}  // namespace

// Members initialise in declaration order, so start_ms is set before the speaker's clock captures
// it; tone changes, close_at_ms and now_ms therefore share one clock that starts at zero when the
// host opens.
struct SdlHost::Impl {
    SDL_Window* window = nullptr;
    std::optional<SdlScreen> screen;
    std::deque<int> keys;
    Uint64 start_ms = SDL_GetTicks64();
    std::optional<SdlSpeaker> speaker{std::in_place, [start = start_ms] {
        return static_cast<int64_t>(SDL_GetTicks64() - start);
    }};

    // The speaker goes first because closing it shuts its audio device and subsystem, which has to
    // happen before SDL_Quit ends everything else.
    ~Impl() {
        speaker.reset();
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }

    int64_t now_ms() const { return static_cast<int64_t>(SDL_GetTicks64() - start_ms); }

    // Waits for one event until the deadline (-1: none), meanwhile closing
    // the sound device once it has been silent long enough; false when the
    // deadline passed first.
    bool wait_event(SDL_Event& e, int64_t deadline_ms) {
        for (;;) {
            const int64_t close_at = speaker->close_at_ms();
            // The wait ends at whichever of the two times is set, or the earlier when both are; -1
            // means wait forever. For example, close_at 1500 with no deadline gives until 1500.
            const int64_t until = close_at < 0 ? deadline_ms : deadline_ms < 0 ? close_at : std::min(close_at, deadline_ms);
            if (until < 0) {
                // A failed wait means the window system has gone away.
                if (!SDL_WaitEvent(&e)) throw HostClosed();
                return true;
            }
            const int64_t left = until - now_ms();
            // The timeout is clamped to 2^30 ms so it fits an int; when the time is already up
            // (left <= 0), the wait is skipped and the checks below run at once.
            if (left > 0 && SDL_WaitEventTimeout(&e, static_cast<int>(std::min<int64_t>(left, 1 << 30)))) return true;
            // The sound device is closed once its time has come, and the loop then works out the
            // wait again, so the caller's own deadline is still kept.
            if (close_at >= 0 && now_ms() >= close_at) {
                speaker->close_if_idle();
                continue;
            }
            // When the wait timed out early, or woke only for the sound device, the loop waits
            // again.
            if (deadline_ms >= 0 && now_ms() >= deadline_ms) return false;
        }
    }

    void toggle_full_screen() {
        // Switches between desktop full screen and a window, depending on which one it is in now.
        const bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    }

    // An extended key reaches read_key as two codes, one per call: first 0, then the scan code.
    void push_extended(int scan) {
        keys.push_back(0);
        keys.push_back(scan);
    }

    void key_down(const SDL_Keysym& k) {
        const bool alt = k.mod & KMOD_ALT, ctrl = k.mod & KMOD_CTRL, shift = k.mod & KMOD_SHIFT;
        if (k.sym == SDLK_F11) return toggle_full_screen();
        if (k.sym >= SDLK_F1 && k.sym <= SDLK_F10) {
            const int n = static_cast<int>(k.sym - SDLK_F1);
            // Alt wins over Ctrl, and Ctrl over Shift. Plain F1 to F10 give 59 to 68, Shift 84 to
            // 93, Ctrl 94 to 103 and Alt 104 to 113; for example, Ctrl+F3 gives 94 + 2 = 96.
            return push_extended((alt ? 104 : ctrl ? 94 : shift ? 84 : 59) + n);
        }
        switch (k.sym) {
            case SDLK_RETURN:
            case SDLK_KP_ENTER: return keys.push_back(13);
            case SDLK_ESCAPE: return keys.push_back(27);
            case SDLK_BACKSPACE: return keys.push_back(8);
            case SDLK_TAB: return keys.push_back(9);
            default: break;
        }
        for (const ScanKey& e : extended_keys)
            if (e.key == k.sym) return push_extended(e.scan);
        // With Num Lock on, the number pad is not mapped here, so its digits come through text
        // input.
        if (!(k.mod & KMOD_NUM))
            for (const ScanKey& e : keypad_moves)
                if (e.key == k.sym) return push_extended(e.scan);
        // Ctrl with a letter gives 1 to 26, for example Ctrl+C gives 3.
        if (ctrl && k.sym >= SDLK_a && k.sym <= SDLK_z) keys.push_back(static_cast<int>(k.sym - SDLK_a) + 1);
        // Every other key arrives as text, in the keyboard's own layout.
    }

    // Typed text, one Latin-1 code per character.
    void text_input(const char* utf8) {
        // Decodes UTF-8 by hand. The lead byte gives the number of continuation bytes, and
        // decoding stops early at a byte that is not a continuation. For example, C3 A9 gives
        // (0x03 << 6) | 0x29 = 0xE9; code points of 256 and above are dropped.
        for (const auto* p = reinterpret_cast<const unsigned char*>(utf8); *p;) {
            unsigned cp = *p;
            int extra = cp >= 0xF0 ? 3 : cp >= 0xE0 ? 2 : cp >= 0xC0 ? 1 : 0;
            // Keeps the lead byte's payload bits: the mask is 0x1F, 0x0F or 0x07 for one, two or
            // three continuation bytes.
            if (extra) cp &= 0x3F >> extra;
            for (++p; extra > 0 && (*p & 0xC0) == 0x80; --extra, ++p) cp = (cp << 6) | (*p & 0x3F);
            if (cp < 256) keys.push_back(static_cast<int>(cp));
        }
    }

    void handle(const SDL_Event& e) {
        switch (e.type) {
            // HostClosed leaves through read_key, key_waiting or wait_until_ms, whichever is
            // handling the event.
            case SDL_QUIT: throw HostClosed();
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) throw HostClosed();
                // When the window is uncovered or resized, the whole picture is drawn again.
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    screen->redraw();
                break;
            case SDL_KEYDOWN: key_down(e.key.keysym); break;
            case SDL_TEXTINPUT: text_input(e.text.text); break;
            default: break;
        }
    }
};

std::unique_ptr<SdlHost> SdlHost::open(const std::string& title, std::string& error) {
    const auto no_display = [&](const std::string& why) {
        error = "cannot open a window: " + why +
                ".\nStart Numbrook on a desktop, or run it with --headless to drive it from a script.";
        return nullptr;
    };
    // Returns before SDL_Init when neither display variable is set, so the user gets a plain
    // message.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        return no_display("no display found (DISPLAY and WAYLAND_DISPLAY are not set)");
    // The picture goes straight to the window's own surface: no graphics
    // library to load, so the window opens fast and stays small.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return no_display(SDL_GetError());
    // This is set after SDL_Init, whose own handlers turn the raised SIGTERM into a quit event.
    std::signal(SIGHUP, on_hang_up);
    // Impl is made after SDL_Init because its members read SDL_GetTicks64. When the window fails
    // below, Impl's destructor still calls SDL_Quit.
    auto impl = std::make_unique<Impl>();
    impl->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, default_width,
                                    default_height, SDL_WINDOW_RESIZABLE);
    if (!impl->window) return no_display(SDL_GetError());
    SDL_SetWindowMinimumSize(impl->window, 320, 240);
    // Turns on SDL_TEXTINPUT events, which bring every key that key_down does not map.
    SDL_StartTextInput();
    impl->screen.emplace(impl->window);
    return std::unique_ptr<SdlHost>(new SdlHost(std::move(impl)));
}

SdlHost::SdlHost(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SdlHost::~SdlHost() = default;

void SdlHost::present(const Frame& frame) { impl_->screen->show(frame); }

// Blocks with no deadline until one event or more have queued a code. An event may queue none, one
// or two codes, and they are handed out one per call.
int SdlHost::read_key() {
    Impl& m = *impl_;
    SDL_Event e;
    while (m.keys.empty())
        if (m.wait_event(e, -1)) m.handle(e);
    const int code = m.keys.front();
    m.keys.pop_front();
    return code;
}

// Handles every event already pending without waiting, then reports whether any code is queued.
bool SdlHost::key_waiting() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) impl_->handle(e);
    return !impl_->keys.empty();
}

int64_t SdlHost::now_ms() { return impl_->now_ms(); }

// Events that arrive during the wait are still handled, so keys pressed meanwhile are queued for
// read_key.
void SdlHost::wait_until_ms(int64_t t) {
    SDL_Event e;
    while (now_ms() < t)
        if (impl_->wait_event(e, t)) impl_->handle(e);
}

// Wall-clock seconds since the epoch, unlike now_ms, which counts from when the host opened.
int64_t SdlHost::time_of_day_s() { return static_cast<int64_t>(std::time(nullptr)); }

void SdlHost::set_tone(int hz) { impl_->speaker->change(hz); }

// Flushed so that each line appears at once.
void SdlHost::console_line(const std::string& line) { std::cout << line << '\n' << std::flush; }

}  // namespace platform::sdl
