/*
 * Turns text with colour tags into coloured spans in one left-to-right scan. Parse keeps a stack
 * of open colours and the start of the text not yet emitted; each tag it understands flushes that
 * text through Push in the colour then in force, before the stack changes. Strip reuses the same
 * scan, so the plain text and the drawn spans agree on what counts as a tag.
 */
#include "engine/ui/RichText.h"

#include <cctype>

namespace eng {

namespace {
bool IEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void Push(std::vector<TextSpan>& out, std::string_view piece, Color c, bool tinted) {
    if (piece.empty()) return;
    if (!out.empty() && out.back().color == c && out.back().tinted == tinted) {
        out.back().text.append(piece);
        return;
    }
    out.push_back({std::string(piece), c, tinted});
}
}  // namespace

bool RichText::ParseColor(std::string_view s, Color* out) {
    if (!s.empty() && s.front() == '#') s.remove_prefix(1);
    if (s.size() != 6 && s.size() != 8) return false;
    int v[8];
    for (size_t i = 0; i < s.size(); ++i)
        if ((v[i] = HexDigit(s[i])) < 0) return false;
    // Two hex digits make one channel: "8C" gives 8 * 16 + 12 = 140, and 140 / 255 is about 0.549.
    auto byte = [&](int i) { return (v[i] * 16 + v[i + 1]) / 255.f; };
    *out = {byte(0), byte(2), byte(4), s.size() == 8 ? byte(6) : 1.f};
    return true;
}

std::vector<TextSpan> RichText::Parse(std::string_view text, Color base) {
    std::vector<TextSpan> out;
    std::vector<Color> stack;  // open runs, innermost last
    size_t plain = 0;          // start of the text not yet emitted
    auto current = [&] { return stack.empty() ? base : stack.back(); };
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '<') continue;
        size_t close = text.find('>', i);
        // With no '>' ahead, no later '<' can close either, so the rest goes out as literal text
        // in the final Push.
        if (close == std::string_view::npos) break;
        std::string_view tag = text.substr(i + 1, close - i - 1);
        bool understood = false;
        Color c;
        if (IEquals(tag, "/color")) {
            if (!stack.empty()) {
                // Pushed before the pop, so the text takes the colour of the run being closed.
                Push(out, text.substr(plain, i - plain), current(), !stack.empty());
                stack.pop_back();
                understood = true;
            }
        } else if (tag.size() > 6 && IEquals(tag.substr(0, 6), "color=")) {
            std::string_view v = tag.substr(6);
            if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
                v = v.substr(1, v.size() - 2);
            if (ParseColor(v, &c)) {
                Push(out, text.substr(plain, i - plain), current(), !stack.empty());
                // Only the base alpha is applied, not the enclosing run's, so nested runs don't
                // fade twice.
                c.a *= base.a;
                stack.push_back(c);
                understood = true;
            }
        }
        // A tag not understood moves neither index, so it stays literal and the scan resumes just
        // after its '<'. In "<b<color=#FF0000>" the inner tag is still found.
        if (understood) {
            plain = close + 1;
            i = close;
        }
    }
    Push(out, text.substr(plain), current(), !stack.empty());
    return out;
}

std::string RichText::Strip(std::string_view text) {
    std::string s;
    for (const TextSpan& sp : Parse(text, Color())) s += sp.text;
    return s;
}

}  // namespace eng
