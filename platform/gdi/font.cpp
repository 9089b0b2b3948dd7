#include "gdi/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "gdi/font_mapper.h"
#include "kernel/codepage.h"

namespace w32::gdi {

namespace {

FT_Library library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        return FT_Init_FreeType(&l) == 0 ? l : nullptr;
    }();
    return lib;
}

// The Unicode character of each ANSI byte, through the code page's own conversion.
char32_t unicode_of_ansi(unsigned char c) {
    static const std::array<char32_t, 256> table = [] {
        std::array<char32_t, 256> t{};
        for (int i = 0; i < 256; ++i) {
            char byte = char(i);
            std::string u = w32::kernel::utf8_from_ansi(std::string_view(&byte, 1));
            const auto* s = reinterpret_cast<const unsigned char*>(u.data());
            char32_t cp = '?';
            if (u.size() == 1) cp = s[0];
            else if (u.size() == 2) cp = char32_t(s[0] & 0x1F) << 6 | (s[1] & 0x3F);
            else if (u.size() == 3) cp = char32_t(s[0] & 0x0F) << 12 | char32_t(s[1] & 0x3F) << 6 | (s[2] & 0x3F);
            t[i] = cp;
        }
        return t;
    }();
    return table[c];
}

struct FaceMetrics {
    double units_per_em = 2048;
    double ascent = 0;   // font units, Windows' ascent and descent
    double descent = 0;
    double average_width = 0;
    double max_width = 0;
    double line_gap = 0;
    double underline_position = 0;
    double underline_thickness = 0;
    double strikeout_position = 0;
};

FaceMetrics face_metrics(FT_Face face) {
    FaceMetrics m;
    m.units_per_em = face->units_per_EM ? face->units_per_EM : 2048;
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
        m.ascent = os2->usWinAscent;
        m.descent = os2->usWinDescent;
        m.average_width = os2->xAvgCharWidth;
        m.strikeout_position = os2->yStrikeoutPosition;
    } else {
        m.ascent = face->ascender;
        m.descent = -face->descender;
    }
    if (m.average_width <= 0) m.average_width = m.units_per_em / 2;
    if (m.strikeout_position <= 0) m.strikeout_position = m.ascent / 3;
    m.max_width = face->bbox.xMax - face->bbox.xMin;
    auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
    if (hhea) m.line_gap = std::max<double>(0, hhea->Line_Gap + hhea->Ascender - hhea->Descender - m.ascent - m.descent);
    m.underline_position = -face->underline_position;
    m.underline_thickness = face->underline_thickness;
    return m;
}

constexpr int default_cell_height = 16;
// Larger requests are drawn at this size, which keeps one glyph's bitmap within a few MB.
constexpr LONG largest_size = 2048;
constexpr int antialias_above_ppem = 18;

// A face set to the size a LOGFONT asks for, in pixels.
struct Sizing {
    double x_ppem = 0;
    double y_ppem = 0;
    int ascent = 0;
    int descent = 0;
    int internal_leading = 0;
    int average = 1;
    int max_width = 0;
    bool strike = false;
};

// A strike carries no em height; Windows' raster faces reserve their descent again above the
// capitals for accents (MS Sans Serif 13, 16 and 20: 2, 3 and 4 pixels), so the character height,
// the cell less that internal leading, is the ascent.
int strike_height(const FT_Size_Metrics& m, LONG requested) {
    int ascent = int(m.ascender >> 6), descent = int(-m.descender >> 6);
    return requested < 0 ? ascent : ascent + descent;
}

// Bitmap faces are drawn at the strike nearest the request, the smaller one of two as near,
// as Windows' font mapper chooses among raster sizes; they are never scaled.
Sizing strike_sizing(FT_Face face, const LOGFONTA& lf) {
    int wanted = lf.lfHeight == 0 ? default_cell_height : std::abs(int(lf.lfHeight));
    int best = 0;
    int best_distance = INT_MAX;
    for (int i = 0; i < face->num_fixed_sizes; ++i) {
        FT_Select_Size(face, i);
        int distance = std::abs(strike_height(face->size->metrics, lf.lfHeight) - wanted);
        if (distance < best_distance) best = i, best_distance = distance;
    }
    FT_Select_Size(face, best);
    const FT_Size_Metrics& m = face->size->metrics;
    Sizing s;
    s.strike = true;
    s.y_ppem = face->available_sizes[best].y_ppem / 64.0;
    s.x_ppem = face->available_sizes[best].x_ppem / 64.0;
    s.ascent = int(m.ascender >> 6);
    s.descent = int(-m.descender >> 6);
    s.internal_leading = s.descent;
    // A raster font's average width is that of its x.
    for (int c = 0; c < 256; ++c) {
        FT_UInt index = FT_Get_Char_Index(face, unicode_of_ansi((unsigned char)c));
        if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0) continue;
        int advance = int((face->glyph->advance.x + 32) >> 6);
        s.max_width = std::max(s.max_width, advance);
        if (c == 'x') s.average = advance;
    }
    return s;
}

Sizing outline_sizing(FT_Face face, const FaceMetrics& fm, const FaceChoice& choice, const LOGFONTA& lf) {
    Sizing s;
    double cell_units = fm.ascent + fm.descent;
    if (lf.lfHeight >= 0) {
        int cell = lf.lfHeight > 0 ? int(lf.lfHeight) : default_cell_height;
        s.y_ppem = cell * fm.units_per_em / cell_units;
        s.ascent = int(std::lround(fm.ascent * s.y_ppem / fm.units_per_em));
        s.descent = cell - s.ascent;
    } else {
        s.y_ppem = -double(lf.lfHeight);
        // Rounded up, as Windows does, so that no glyph reaches past the cell.
        s.ascent = int(std::ceil(fm.ascent * s.y_ppem / fm.units_per_em - 1e-6));
        s.descent = int(std::ceil(fm.descent * s.y_ppem / fm.units_per_em - 1e-6));
    }
    s.internal_leading = std::max(0, int(s.ascent + s.descent - std::lround(s.y_ppem)));
    s.x_ppem = s.y_ppem * choice.width_scale;
    double natural_average = fm.average_width * s.x_ppem / fm.units_per_em;
    s.average = std::max(1, int(std::lround(natural_average)));
    if (lf.lfWidth > 0 && natural_average > 0) {
        s.x_ppem = s.x_ppem * lf.lfWidth / natural_average;
        s.average = lf.lfWidth;
    }
    FT_Set_Char_Size(face, FT_F26Dot6(std::lround(s.x_ppem * 64)), FT_F26Dot6(std::lround(s.y_ppem * 64)), 72, 72);
    s.max_width = int(std::lround(fm.max_width * s.x_ppem / fm.units_per_em));
    return s;
}

class FreeTypeFont final : public RealFont {
public:
    FreeTypeFont(FT_Face face, const FaceChoice& choice, const LOGFONTA& requested) : face_(face) {
        LOGFONTA lf = requested;
        lf.lfHeight = std::clamp(lf.lfHeight, -largest_size, largest_size);
        lf.lfWidth = std::clamp(lf.lfWidth, LONG(0), largest_size);
        FaceMetrics fm = face_metrics(face);
        Sizing size = FT_IS_SCALABLE(face) ? outline_sizing(face, fm, choice, lf) : strike_sizing(face, lf);
        strike_ = size.strike;
        symbol_ = face->charmap && face->charmap->encoding == FT_ENCODING_MS_SYMBOL;

        int requested_weight = lf.lfWeight <= 0 ? FW_NORMAL : int(lf.lfWeight);
        int missing_weight = requested_weight - choice.weight;
        // A bitmap is emboldened as Windows does a raster font: drawn again one pixel to the right.
        if (missing_weight >= 150)
            embolden_ = strike_ ? 64 : FT_Pos(std::lround(size.x_ppem * 64 * missing_weight / 100.0 / 24.0));
        slant_ = lf.lfItalic && !choice.italic;
        // Full hinting keeps the face's own widths however narrow it is scaled: a narrowed face is
        // hinted only vertically, and its crisp glyphs keep the advances of its new width.
        scaled_width_ = choice.width_scale != 1.0;
        mono_ = strike_ || lf.lfQuality == NONANTIALIASED_QUALITY ||
                (lf.lfQuality != ANTIALIASED_QUALITY && size.y_ppem <= antialias_above_ppem);

        double scale = size.y_ppem / fm.units_per_em;
        int extra_width = int((embolden_ + 63) >> 6);
        tm_.tmHeight = size.ascent + size.descent;
        tm_.tmAscent = size.ascent;
        tm_.tmDescent = size.descent;
        tm_.tmInternalLeading = size.internal_leading;
        tm_.tmExternalLeading = int(std::lround(fm.line_gap * scale));
        tm_.tmAveCharWidth = size.average;
        tm_.tmMaxCharWidth = size.max_width + extra_width;
        tm_.tmWeight = std::max(requested_weight, choice.weight);
        tm_.tmOverhang = 0;
        tm_.tmDigitizedAspectX = 96;
        tm_.tmDigitizedAspectY = 96;
        tm_.tmFirstChar = 0x1E;
        tm_.tmLastChar = 0xFF;
        tm_.tmDefaultChar = 0x1F;
        tm_.tmBreakChar = 0x20;
        tm_.tmItalic = lf.lfItalic ? 1 : 0;
        tm_.tmUnderlined = lf.lfUnderline ? 1 : 0;
        tm_.tmStruckOut = lf.lfStrikeOut ? 1 : 0;
        bool fixed = FT_IS_FIXED_WIDTH(face_);
        int family = lf.lfPitchAndFamily & 0xF0;
        // TMPF_FIXED_PITCH (bit 0) is set for variable pitch; 0x06: a TrueType vector font.
        tm_.tmPitchAndFamily = BYTE((fixed ? 0 : 0x01) | (strike_ ? 0 : 0x06) | family);
        tm_.tmCharSet = symbol_ ? SYMBOL_CHARSET : ANSI_CHARSET;

        underline_offset_ = std::max(1, int(std::lround(fm.underline_position * scale)));
        thickness_ = std::max(1, int(std::lround(fm.underline_thickness * scale)));
        strikeout_offset_ = std::max(1, int(std::lround(fm.strikeout_position * scale)));
    }
    ~FreeTypeFont() override { FT_Done_Face(face_); }

    const TEXTMETRICA& metrics() const override { return tm_; }
    bool antialiased() const override { return !mono_; }
    int underline_offset() const override { return underline_offset_; }
    int line_thickness() const override { return thickness_; }
    int strikeout_offset() const override { return strikeout_offset_; }

    const Glyph& glyph(unsigned char ansi) override {
        std::optional<Glyph>& slot = cache_[ansi];
        if (!slot) slot = render(symbol_ ? 0xF000 | ansi : unicode_of_ansi(ansi));
        return *slot;
    }

private:
    Glyph render(char32_t cp) {
        Glyph g;
        FT_UInt index = FT_Get_Char_Index(face_, cp);
        if (index == 0 && cp != ' ') index = FT_Get_Char_Index(face_, '?');
        if (slant_) {
            FT_Matrix shear{0x10000, 0x3800, 0, 0x10000};
            FT_Set_Transform(face_, &shear, nullptr);
        }
        FT_Int32 flags = mono_ && !scaled_width_ ? (FT_LOAD_DEFAULT | FT_LOAD_TARGET_MONO)
                                                 : (FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT);
        bool loaded = FT_Load_Glyph(face_, index, flags) == 0;
        if (slant_) FT_Set_Transform(face_, nullptr, nullptr);
        if (!loaded) return g;
        FT_GlyphSlot slot = face_->glyph;
        if (embolden_ && slot->format == FT_GLYPH_FORMAT_OUTLINE)
            FT_Outline_EmboldenXY(&slot->outline, embolden_, embolden_ / 4);
        g.advance = int((slot->advance.x + 32) >> 6) + int((embolden_ + 32) >> 6);
        if (FT_Render_Glyph(slot, mono_ ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) != 0) return g;
        const FT_Bitmap& bm = slot->bitmap;
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        g.width = int(bm.width);
        g.height = int(bm.rows);
        g.coverage.assign(size_t(g.width) * g.height, 0);
        for (int y = 0; y < g.height; ++y) {
            const unsigned char* src = bm.buffer + ptrdiff_t(y) * bm.pitch;
            uint8_t* dst = g.coverage.data() + size_t(y) * g.width;
            for (int x = 0; x < g.width; ++x)
                dst[x] = bm.pixel_mode == FT_PIXEL_MODE_MONO ? ((src[x >> 3] >> (7 - (x & 7))) & 1) * 255 : src[x];
        }
        if (strike_ && embolden_) embolden_strike(g);
        return g;
    }

    static void embolden_strike(Glyph& g) {
        if (g.width == 0) return;
        std::vector<uint8_t> bold(size_t(g.width + 1) * g.height, 0);
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x) {
                uint8_t c = g.coverage[size_t(y) * g.width + x];
                uint8_t* row = bold.data() + size_t(y) * (g.width + 1);
                row[x] = std::max(row[x], c);
                row[x + 1] = c;
            }
        g.width += 1;
        g.coverage = std::move(bold);
    }

    FT_Face face_;
    TEXTMETRICA tm_{};
    FT_Pos embolden_ = 0;
    bool slant_ = false;
    bool mono_ = true;
    bool scaled_width_ = false;
    bool strike_ = false;
    bool symbol_ = false;
    int underline_offset_ = 1;
    int thickness_ = 1;
    int strikeout_offset_ = 1;
    std::array<std::optional<Glyph>, 256> cache_;
};

// LOGFONTs that differ only after the face name's terminator are the same font.
std::string font_key(const LOGFONTA& lf) {
    LOGFONTA copy = lf;
    size_t n = strnlen(lf.lfFaceName, LF_FACESIZE);
    std::memset(copy.lfFaceName + n, 0, LF_FACESIZE - n);
    return std::string(reinterpret_cast<const char*>(&copy), sizeof copy);
}

}  // namespace

std::shared_ptr<RealFont> realize_font(const LOGFONTA& lf) {
    static std::map<std::string, std::shared_ptr<RealFont>> realized;
    std::string key = font_key(lf);
    auto it = realized.find(key);
    if (it != realized.end()) return it->second;
    std::shared_ptr<RealFont> font;
    if (FT_Library lib = library()) {
        if (auto choice = match_face(lf)) {
            FT_Face face = nullptr;
            if (FT_New_Face(lib, choice->file.c_str(), choice->index, &face) == 0) {
                // Symbol faces such as Marlett have no Unicode map: their characters are the bytes.
                if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) FT_Select_Charmap(face, FT_ENCODING_MS_SYMBOL);
                font = std::make_shared<FreeTypeFont>(face, *choice, lf);
            }
        }
    }
    if (font) realized.emplace(key, font);
    return font;
}

SIZE text_extent(RealFont& font, const char* text, int count) {
    SIZE size{0, font.metrics().tmHeight};
    for (int i = 0; i < count; ++i) size.cx += font.glyph(static_cast<unsigned char>(text[i])).advance;
    return size;
}

}  // namespace w32::gdi
