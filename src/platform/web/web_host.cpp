// SPDX-License-Identifier: GPL-3.0-or-later
// The browser host. The page's script (web/numbrook-page.js) owns the key
// queue, the canvas, the sound and the storage; this side calls it.
#include "platform/web/web_host.h"

#include <emscripten.h>

#include <algorithm>
#include <string>

#include "platform/file_access.h"

// clang-format off
EM_JS(int, js_next_key, (), { return Module.numbrook.nextKey(); });
EM_JS(int, js_key_queued, (), { return Module.numbrook.keyQueued() ? 1 : 0; });
// Sleeps until a key arrives or ms pass, whichever is first.
EM_JS(void, js_wait, (int ms, int wake_on_key), {
    Asyncify.handleSleep(function(wakeUp) { Module.numbrook.sleep(ms, wake_on_key, wakeUp); });
});
// The keys named arrive as one text, a page key a line.
EM_JS(void, js_keys_wanted, (const char* takes, const char* board, const char* named), {
    const keys = UTF8ToString(named);
    Module.numbrook.keysWanted(UTF8ToString(takes), UTF8ToString(board), keys ? keys.split("\n") : []);
});
EM_JS(void, js_present, (const uint8_t* rgba, int width, int height), {
    Module.numbrook.present(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
});
EM_JS(void, js_tone, (int hz), { Module.numbrook.tone(hz); });
EM_JS(void, js_console_line, (const char* line), { Module.numbrook.consoleLine(UTF8ToString(line)); });
EM_JS(void, js_text_drawn, (const char* text), { Module.numbrook.textDrawn(UTF8ToString(text)); });
EM_JS(void, js_keep_file, (const char* name), { Module.numbrook.keepRecords(UTF8ToString(name)); });
EM_JS(void, js_keep_version, (const char* path, const char* made), {
    Module.numbrook.keepVersion(UTF8ToString(path), UTF8ToString(made));
});
EM_JS(double, js_seconds_of_day, (), {
    const now = new Date();
    return now.getHours() * 3600 + now.getMinutes() * 60 + now.getSeconds();
});
// clang-format on

namespace platform::web {

WebHost::WebHost(std::optional<int64_t> clock_start_s, bool fast)
    : start_ms_(emscripten_get_now()), clock_start_s_(clock_start_s), fast_(fast) {}

void WebHost::present(const Frame& frame) {
    if (frame.pixels == nullptr || frame.generation == shown_generation_) return;
    shown_generation_ = frame.generation;
    const size_t count = static_cast<size_t>(frame.width) * frame.height;
    rgba_.resize(count * 4);
    for (size_t i = 0; i < count; ++i) {
        const Rgb& c = (*frame.palette)[frame.pixels[i]];
        rgba_[4 * i] = c.r, rgba_[4 * i + 1] = c.g, rgba_[4 * i + 2] = c.b, rgba_[4 * i + 3] = 255;
    }
    js_present(rgba_.data(), frame.width, frame.height);
}

// The on-screen keys follow the screen: the page hears of each new wait.
void WebHost::keys_wanted(const KeyWait& wait) {
    if (told_ == wait) return;
    told_ = wait;
    std::string named;
    for_each_token(wait.keys, [&](std::string_view token) { named += (named.empty() ? "" : "\n") + page_key(token); });
    js_keys_wanted(std::string(takes_name(wait.takes)).c_str(), std::string(board_for(wait).name).c_str(), named.c_str());
}

int WebHost::read_key() {
    polling_ = false;
    for (;;) {
        if (const int key = js_next_key(); key >= 0) return key;
        js_wait(1000, 1);
    }
}

bool WebHost::key_waiting() {
    polling_ = js_key_queued() == 0;
    return !polling_;
}

int64_t WebHost::now_ms() { return static_cast<int64_t>(emscripten_get_now() - start_ms_) + skipped_ms_; }

// A screen that blinks until a key comes keeps its pace, and goes on as
// soon as a key comes rather than at the end of its blink; every other
// wait passes at once when fast.
void WebHost::wait_until_ms(int64_t t) {
    if (fast_ && !polling_) {
        skipped_ms_ += std::max<int64_t>(0, t - now_ms());
        return;
    }
    for (int64_t left = t - now_ms(); left > 0; left = t - now_ms()) {
        js_wait(static_cast<int>(left), polling_ ? 1 : 0);
        if (polling_ && js_key_queued()) return;
    }
}

int64_t WebHost::time_of_day_s() {
    if (clock_start_s_) return *clock_start_s_ + now_ms() / 1000;
    return static_cast<int64_t>(js_seconds_of_day());
}

void WebHost::set_tone(int hz) { js_tone(hz); }

void WebHost::console_line(const std::string& line) { js_console_line(line.c_str()); }

// The page follows the texts drawn (its tests read them), keeps the
// records file whenever the program has written it, and keeps each copy
// the program made of it among its earlier versions.
void WebHost::trace(std::string_view ev, std::initializer_list<TraceField> fields) {
    const auto text_of = [&](std::string_view name) -> std::string {
        for (const TraceField& f : fields)
            if (f.name == name && std::holds_alternative<std::string>(f.value)) return std::get<std::string>(f.value);
        return "";
    };
    const auto number_of = [&](std::string_view name) -> int64_t {
        for (const TraceField& f : fields)
            if (f.name == name && std::holds_alternative<int64_t>(f.value)) return std::get<int64_t>(f.value);
        return -1;
    };
    if (ev == "text" && number_of("colour") != 0) js_text_drawn(text_of("s").c_str());
    if (ev != "file" || number_of("ok") != 1) return;
    const std::string op = text_of("op");
    if (op == "write") keep_records_file(text_of("name"));
    if (op == "backup" || op == "damaged") {
        const auto copies =
            kept_copies(text_of("name"), op == "backup" ? CopyKind::backup : CopyKind::damaged);
        if (!copies.empty()) js_keep_version(copies.front().path.c_str(), copies.front().made.c_str());
    }
}

void keep_records_file(const std::string& name) { js_keep_file(name.c_str()); }

}  // namespace platform::web
