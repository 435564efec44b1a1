#pragma once
// A TrueType font baked into a signed-distance atlas (one byte per texel, 128 = the glyph's edge),
// so one atlas draws crisp text at any size and can draw outlines. Glyphs missing from the atlas
// are added on first use; `version()` changes whenever the atlas pixels do. A glyph's place and
// metrics are known at once; its pixels are made when the atlas is first read after it was added
// (measuring text, as a run without drawing does, makes none).
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class Font {
  public:
    struct Glyph {
        // Quad corners relative to the pen on the baseline, in atlas pixels (y down).
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        float advance = 0;
        bool visible = false;  // has pixels (space has none)
    };

    ~Font();
    // Null when the file cannot be read or is not a font.
    static std::shared_ptr<Font> LoadFile(const std::string& path, float bakeSize = 48.f);
    static std::shared_ptr<Font> LoadMemory(std::vector<uint8_t> ttf, float bakeSize = 48.f);
    // DejaVu Sans Bold from the system fonts (or $COGMILL_FONT); null when none is installed.
    static std::shared_ptr<Font> Default();
    // The file Default() loads from; empty when none is installed.
    static std::string DefaultPath();

    float bakeSize() const { return bakeSize_; }  // em size the atlas is baked at, pixels
    float ascent() const { return ascent_; }      // at bake size, pixels above the baseline
    float descent() const { return descent_; }    // at bake size, pixels below (positive)
    float lineHeight() const { return ascent_ + descent_ + lineGap_; }
    float sdfSpread() const { return spread_; }  // atlas pixels from the edge to value 0 or 255

    // The glyph of a code point; a code point the font lacks gives its '?' glyph.
    const Glyph& Get(uint32_t codepoint);
    float Kerning(uint32_t a, uint32_t b) const;  // at bake size

    int atlasWidth() const { return atlasW_; }
    int atlasHeight() const { return atlasH_; }
    const std::vector<uint8_t>& atlas() const;
    uint64_t version() const { return version_; }

  private:
    Font() = default;
    bool Init(std::vector<uint8_t> ttf, float bakeSize);
    bool Bake(uint32_t codepoint, Glyph& out);
    struct Pending {  // a placed glyph whose pixels are not made yet
        int index, x, y, w, h;
    };
    struct Impl;
    std::unique_ptr<Impl> impl_;
    float bakeSize_ = 48, scale_ = 1, ascent_ = 0, descent_ = 0, lineGap_ = 0, spread_ = 6;
    int atlasW_ = 1024, atlasH_ = 1024;
    int shelfX_ = 1, shelfY_ = 1, shelfH_ = 0;
    mutable std::vector<uint8_t> atlas_;
    mutable std::vector<Pending> pending_;
    std::unordered_map<uint32_t, Glyph> glyphs_;
    mutable std::unordered_map<uint64_t, float> kerning_;  // by code point pair
    uint64_t version_ = 0;
};

}  // namespace eng
