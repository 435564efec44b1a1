/*
 * Scans marked-up text once, collecting plain characters and closing a run whenever an understood
 * colour or size tag changes the look. Open tags live on two independent stacks, one for colour
 * and one for size, so closing tags need not nest across the two kinds. A tag that cannot be
 * understood leaves both stacks alone and is copied out as text.
 */
#include "engine/render/TextMarkup.h"

#include <cstdlib>
#include <cstring>
#include <optional>

namespace eng {

namespace {

// Accepts the value with or without a matching pair of quotes. Names are compared exactly, so
// "Red" is not a colour, and nullopt makes the caller keep the tag as text.
std::optional<Color> ParseColor(std::string v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    if (!v.empty() && v[0] == '#') {
        std::string hex = v.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        for (char c : hex)
            if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
        unsigned long x = std::strtoul(hex.c_str(), nullptr, 16);
        if (hex.size() == 6) return Color::FromHex(static_cast<unsigned>(x));
        // The lowest byte is alpha: a final 80 gives 128 / 255, about 0.5.
        return Color::FromHex(static_cast<unsigned>(x >> 8), static_cast<float>(x & 255) / 255.f);
    }
    struct Named {
        const char* name;
        unsigned rgb;
    };
    static const Named kNames[] = {{"white", 0xFFFFFF},  {"black", 0x000000}, {"red", 0xFF0000},
                                   {"green", 0x00FF00},  {"blue", 0x0000FF},  {"yellow", 0xFFFF00},
                                   {"orange", 0xFFA500}, {"grey", 0x808080},  {"gray", 0x808080}};
    for (const auto& n : kNames)
        if (v == n.name) return Color::FromHex(n.rgb);
    return std::nullopt;
}

struct State {
    Color color;
    float size = 0;
    float scale = 1;
};

}  // namespace

std::vector<TextRun> TextMarkup::Parse(const std::string& text, const Color& base) {
    std::vector<TextRun> runs;
    // The bottom entry of each stack is the base look and is never popped, so back() stays valid
    // and a surplus closing tag does no harm.
    std::vector<Color> colors{base};
    std::vector<std::pair<float, float>> sizes{{0.f, 1.f}};
    std::string cur;
    // Must run before a stack changes, since the pending text takes its look from the current
    // tops.
    auto flush = [&] {
        if (cur.empty()) return;
        TextRun r{cur, colors.back(), sizes.back().first, sizes.back().second};
        if (!runs.empty() && runs.back().color == r.color && runs.back().size == r.size &&
            runs.back().scale == r.scale)
            runs.back().text += cur;
        else
            runs.push_back(std::move(r));
        cur.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t close = text.find('>', i + 1);
            if (close != std::string::npos) {
                std::string tag = text.substr(i + 1, close - i - 1);
                bool handled = true;
                if (tag.rfind("color=", 0) == 0) {
                    if (auto c = ParseColor(tag.substr(6))) {
                        flush();
                        colors.push_back(*c);
                    } else
                        handled = false;
                } else if (tag == "/color") {
                    flush();
                    if (colors.size() > 1) colors.pop_back();
                } else if (tag.rfind("size=", 0) == 0) {
                    std::string v = tag.substr(5);
                    char* end = nullptr;
                    float f = std::strtof(v.c_str(), &end);
                    if (end == v.c_str() || f <= 0) {
                        handled = false;
                    } else if (*end == '%' && end[1] == 0) {
                        flush();
                        // Percentages multiply when nested and keep an enclosing pixel size: 50%
                        // inside 80% gives 0.4, and 50% inside size=40 gives {40, 0.5}.
                        sizes.push_back({sizes.back().first, sizes.back().second * f / 100.f});
                    } else if (*end == 0) {
                        flush();
                        // A pixel size starts again at scale 1, ignoring percentages around it.
                        sizes.push_back({f, 1.f});
                    } else
                        handled = false;
                } else if (tag == "/size") {
                    flush();
                    if (sizes.size() > 1) sizes.pop_back();
                } else if (tag != "b" && tag != "/b" && tag != "i" && tag != "/i") {
                    handled = false;
                }
                if (handled) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // Only the "<" of a rejected tag is copied before scanning goes on, so a real tag further
        // in is still found: in "a < b <b>c" the first "<" stays and <b> is removed.
        cur += text[i++];
    }
    flush();
    return runs;
}

std::string TextMarkup::Strip(const std::string& text) {
    std::string out;
    for (const auto& r : Parse(text, Color{})) out += r.text;
    return out;
}

}  // namespace eng
