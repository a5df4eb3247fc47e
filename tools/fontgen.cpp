// SPDX-License-Identifier: GPL-3.0-or-later
// Build-time tool: turns the Hershey Roman Triplex font (.jhf) and the 8x8 VGA
// console font (.psf, gzip-compressed) into a C++ source file of constexpr
// tables, so the program never reads a font file at run time.
//
//   fontgen rowmant.jhf Lat15-VGA8.psf.gz out.cpp
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Glyph {
    int left = 0;
    int right = 0;
    std::vector<std::pair<int, int>> points;  // (-128, -128) lifts the pen
};

// The font's usual room between a glyph's ink and its bounds, in units.
constexpr int side_bearing = 2;

// A glyph whose bounds leave out part of its ink (this font's capital J is
// given no width at all) would be drawn under the next one: its bounds take
// in the ink and the usual room on each side.
void keep_ink_within_bounds(Glyph& g) {
    int ink_left = g.left, ink_right = g.right;
    for (const auto& [x, y] : g.points) {
        if (x == -128) continue;
        ink_left = std::min(ink_left, x);
        ink_right = std::max(ink_right, x);
    }
    if (ink_left < g.left) g.left = ink_left - side_bearing;
    if (ink_right > g.right) g.right = ink_right + side_bearing;
}

// A .jhf glyph line: 5-column number, 3-column vertex count, then one pair of
// characters per vertex (the first pair is the left and right bound). Long
// glyphs may continue on the next lines.
std::vector<Glyph> read_jhf(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::vector<Glyph> glyphs;
    std::string line;
    while (std::getline(in, line)) {
        if (line.size() < 8) continue;
        const int count = std::stoi(line.substr(5, 3));
        std::string data = line.substr(8);
        while (static_cast<int>(data.size()) < 2 * count && std::getline(in, line)) data += line;
        if (static_cast<int>(data.size()) < 2 * count) throw std::runtime_error("truncated glyph in " + path);
        Glyph g;
        g.left = data[0] - 'R';
        g.right = data[1] - 'R';
        for (int i = 1; i < count; ++i) {
            const char a = data[2 * i];
            const char b = data[2 * i + 1];
            if (a == ' ' && b == 'R')
                g.points.emplace_back(-128, -128);
            else
                g.points.emplace_back(a - 'R', b - 'R');
        }
        keep_ink_within_bounds(g);
        glyphs.push_back(std::move(g));
    }
    if (glyphs.size() != 96) throw std::runtime_error(path + ": expected 96 glyphs for ASCII 32..127");
    return glyphs;
}

std::vector<uint8_t> gunzip(const std::string& path) {
    gzFile f = gzopen(path.c_str(), "rb");
    if (!f) throw std::runtime_error("cannot read " + path);
    std::vector<uint8_t> out;
    std::array<uint8_t, 4096> buf{};
    int n;
    while ((n = gzread(f, buf.data(), buf.size())) > 0) out.insert(out.end(), buf.begin(), buf.begin() + n);
    gzclose(f);
    return out;
}

// PSF1: magic 36 04, mode, height; 256 or 512 glyphs; optional Unicode table
// mapping each glyph to the code points it shows. We index glyphs by Latin-1.
std::array<std::array<uint8_t, 8>, 256> read_psf8(const std::string& path) {
    const std::vector<uint8_t> d = gunzip(path);
    if (d.size() < 4 || d[0] != 0x36 || d[1] != 0x04) throw std::runtime_error(path + ": not a PSF1 font");
    const int mode = d[2];
    const int height = d[3];
    if (height != 8) throw std::runtime_error(path + ": glyphs are not 8 rows high");
    const size_t count = (mode & 1) ? 512 : 256;
    const size_t table = 4 + count * 8;
    if (d.size() < table) throw std::runtime_error(path + ": truncated");
    std::array<std::array<uint8_t, 8>, 256> latin1{};
    std::array<bool, 256> found{};
    auto take = [&](size_t glyph, unsigned cp) {
        if (cp < 256 && !found[cp]) {
            found[cp] = true;
            for (int r = 0; r < 8; ++r) latin1[cp][r] = d[4 + glyph * 8 + r];
        }
    };
    if (mode & 2) {
        size_t pos = table;
        for (size_t g = 0; g < count && pos + 1 < d.size(); ++g) {
            bool in_sequence = false;
            while (pos + 1 < d.size()) {
                const unsigned cp = d[pos] | (d[pos + 1] << 8);
                pos += 2;
                if (cp == 0xFFFF) break;
                if (cp == 0xFFFE) in_sequence = true;
                if (!in_sequence) take(g, cp);
            }
        }
    } else {
        for (size_t g = 0; g < 256; ++g) take(g, static_cast<unsigned>(g));
    }
    return latin1;
}

void write_source(const std::string& path, const std::vector<Glyph>& triplex,
                  const std::array<std::array<uint8_t, 8>, 256>& bitmap) {
    size_t total = 0;
    for (const auto& g : triplex) total += 2 * g.points.size();
    std::ostringstream o;
    o << "// Generated at build time by tools/fontgen.cpp; do not edit.\n"
      << "#include \"platform/fonts.h\"\n\nnamespace gfx::fonts {\n\n"
      << "static const std::array<int8_t, " << total << "> triplex_points = {";
    size_t offset = 0;
    std::ostringstream glyphs;
    for (const auto& g : triplex) {
        glyphs << "    {" << g.left << ", " << g.right << ", " << offset << ", " << g.points.size() << "},\n";
        for (const auto& [x, y] : g.points) o << x << "," << y << ",";
        offset += 2 * g.points.size();
    }
    o << "};\n\nconst StrokeFont triplex = {{{\n" << glyphs.str() << "}}, triplex_points.data()};\n\n";
    o << "const std::array<std::array<uint8_t, 8>, 256> bitmap8x8 = {{\n";
    for (const auto& rows : bitmap) {
        o << "    {{";
        for (int r = 0; r < 8; ++r) o << (r ? "," : "") << static_cast<int>(rows[r]);
        o << "}},\n";
    }
    o << "}};\n\n}  // namespace gfx::fonts\n";
    std::ofstream out(path);
    out << o.str();
    if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: fontgen FONT.jhf FONT.psf.gz OUT.cpp\n";
        return 2;
    }
    try {
        write_source(argv[3], read_jhf(argv[1]), read_psf8(argv[2]));
    } catch (const std::exception& e) {
        std::cerr << "fontgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
