/*
 * Loads a TrueType font through stb_truetype and packs its glyphs into a one-channel distance
 * atlas. Get looks a glyph up or has Bake measure it, reserve its cell and queue it; atlas() later
 * renders the queued cells. Get, Kerning and atlas() fill caches without a lock, so calls on one
 * font must not overlap across threads.
 */
#include "engine/render/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>

#include "engine/core/Log.h"

namespace eng {

// `info` keeps a pointer into `ttf`, so the bytes must stay in place for as long as the font is
// used.
struct Font::Impl {
    std::vector<uint8_t> ttf;
    stbtt_fontinfo info{};
};

// Defined here because the unique_ptr needs the complete Impl to delete it.
Font::~Font() = default;

std::shared_ptr<Font> Font::LoadFile(const std::string& path, float bakeSize) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return nullptr;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    return LoadMemory(std::move(bytes), bakeSize);
}

std::shared_ptr<Font> Font::LoadMemory(std::vector<uint8_t> ttf, float bakeSize) {
    // The constructor is private, which rules out make_shared.
    std::shared_ptr<Font> font(new Font());
    if (!font->Init(std::move(ttf), bakeSize)) return nullptr;
    return font;
}

std::string Font::DefaultPath() {
    std::vector<std::string> paths;
    // The environment variable is tried first; if its file cannot be opened, the search goes on
    // with the system paths.
    if (const char* env = std::getenv("COGMILL_FONT")) paths.emplace_back(env);
    paths.insert(paths.end(),
                 {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                  "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf", "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
                  "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"});
    for (const auto& p : paths)
        if (std::ifstream(p, std::ios::binary)) return p;
    return {};
}

std::shared_ptr<Font> Font::Default() {
    static std::mutex m;
    static std::shared_ptr<Font> cached;
    static bool tried = false;
    std::lock_guard lock(m);
    // A failed search is remembered too, so the disk is searched and the error logged only once.
    if (tried) return cached;
    tried = true;
    std::string path = DefaultPath();
    if (!path.empty()) cached = LoadFile(path);
    if (!cached) Log::Error("no font found (install fonts-dejavu-core): texts are not drawn");
    return cached;
}

bool Font::Init(std::vector<uint8_t> ttf, float bakeSize) {
    impl_ = std::make_unique<Impl>();
    impl_->ttf = std::move(ttf);
    // stb_truetype is given no length, so a buffer shorter than the 12-byte table header is
    // refused before it is read.
    if (impl_->ttf.size() < 12) return false;
    int offset = stbtt_GetFontOffsetForIndex(impl_->ttf.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&impl_->info, impl_->ttf.data(), offset)) return false;
    bakeSize_ = bakeSize;
    // An eighth of the em: 48 gives 6 texels. Small sizes are held at 2.
    spread_ = std::max(2.f, std::round(bakeSize / 8.f));
    scale_ = stbtt_ScaleForMappingEmToPixels(&impl_->info, bakeSize);
    int asc, desc, gap;
    stbtt_GetFontVMetrics(&impl_->info, &asc, &desc, &gap);
    ascent_ = static_cast<float>(asc) * scale_;
    descent_ = -static_cast<float>(desc) * scale_;
    lineGap_ = static_cast<float>(gap) * scale_;
    atlas_.assign(static_cast<size_t>(atlasW_) * static_cast<size_t>(atlasH_), 0);
    // Placing printable ASCII needs the scale, spread and atlas set above.
    for (uint32_t c = 32; c < 127; ++c) Get(c);
    return true;
}

// False means only that the font lacks the code point. A blank glyph, or one that finds no room,
// returns true with `visible` off and its advance kept, so text spacing still holds.
bool Font::Bake(uint32_t cp, Glyph& g) {
    auto* info = &impl_->info;
    int index = stbtt_FindGlyphIndex(info, static_cast<int>(cp));
    if (index == 0 && cp != 0) return false;
    int adv, lsb;
    stbtt_GetGlyphHMetrics(info, index, &adv, &lsb);
    g.advance = static_cast<float>(adv) * scale_;
    // The box stbtt_GetGlyphSDF gives its pixels: the glyph's bitmap box grown by the padding.
    const int pad = static_cast<int>(spread_);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBoxSubpixel(info, index, scale_, scale_, 0.f, 0.f, &x0, &y0, &x1, &y1);
    if (x0 == x1 || y0 == y1) {
        g.visible = false;
        return true;
    }
    const int w = x1 - x0 + 2 * pad, h = y1 - y0 + 2 * pad, xoff = x0 - pad, yoff = y0 - pad;
    // Shelf packing with a one-texel gap: at x = 1000 a glyph 30 wide would need 1031 of 1024, so
    // a new row starts below the tallest glyph of this one.
    if (shelfX_ + w + 1 > atlasW_) {
        shelfX_ = 1;
        shelfY_ += shelfH_ + 1;
        shelfH_ = 0;
    }
    if (shelfY_ + h + 1 > atlasH_) {
        Log::Error("font atlas full, glyph {} not drawn", cp);
        g.visible = false;
        return true;
    }
    pending_.push_back({index, shelfX_, shelfY_, w, h});
    g.x0 = static_cast<float>(xoff);
    g.y0 = static_cast<float>(yoff);
    g.x1 = static_cast<float>(xoff + w);
    g.y1 = static_cast<float>(yoff + h);
    g.u0 = static_cast<float>(shelfX_) / static_cast<float>(atlasW_);
    g.v0 = static_cast<float>(shelfY_) / static_cast<float>(atlasH_);
    g.u1 = static_cast<float>(shelfX_ + w) / static_cast<float>(atlasW_);
    g.v1 = static_cast<float>(shelfY_ + h) / static_cast<float>(atlasH_);
    g.visible = true;
    shelfX_ += w + 1;
    shelfH_ = std::max(shelfH_, h);
    // Raised at placement; the pixels follow when the caller reads atlas().
    ++version_;
    return true;
}

const std::vector<uint8_t>& Font::atlas() const {
    for (const Pending& p : pending_) {
        int w = 0, h = 0, xoff = 0, yoff = 0;
        // The edge is 128 and each texel changes it by 128 / spread, so with a spread of 6 the
        // value reaches 0 six texels outside.
        unsigned char* sdf = stbtt_GetGlyphSDF(&impl_->info, scale_, p.index, static_cast<int>(spread_), 128,
                                               128.f / spread_, &w, &h, &xoff, &yoff);
        if (!sdf) continue;
        const int cw = std::min(w, p.w), ch = std::min(h, p.h);  // the same box as placed
        for (int y = 0; y < ch; ++y)
            for (int x = 0; x < cw; ++x)
                atlas_[static_cast<size_t>(p.y + y) * static_cast<size_t>(atlasW_) +
                       static_cast<size_t>(p.x + x)] = sdf[y * w + x];
        stbtt_FreeSDF(sdf, nullptr);
    }
    pending_.clear();
    return atlas_;
}

const Font::Glyph& Font::Get(uint32_t cp) {
    auto it = glyphs_.find(cp);
    if (it != glyphs_.end()) return it->second;
    Glyph g;
    if (!Bake(cp, g)) {
        // Caching an empty glyph when '?' itself is missing ends the recursion below.
        if (cp == '?') return glyphs_[cp] = g;
        return glyphs_[cp] = Get('?');
    }
    return glyphs_[cp] = g;
}

float Font::Kerning(uint32_t a, uint32_t b) const {
    // The pair is ordered: the first code point fills the high 32 bits, the second the low.
    const uint64_t key = (static_cast<uint64_t>(a) << 32) | b;
    if (auto it = kerning_.find(key); it != kerning_.end()) return it->second;
    const float k = static_cast<float>(stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(a),
                                                                     static_cast<int>(b))) *
                    scale_;
    return kerning_[key] = k;
}

}  // namespace eng
