// Fonts: a LOGFONT realised as a FreeType face at the size, width and weight it asks for, with
// Windows' metrics and a cache of rendered glyphs for the 256 characters of the code page.
#pragma once
#include <windows.h>

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "gdi/objects.h"

namespace w32::gdi {

struct Glyph {
    int left = 0;    // from the pen position to the first column
    int top = 0;     // from the baseline up to the first row
    int width = 0;
    int height = 0;
    int advance = 0;
    std::vector<uint8_t> coverage;  // width x height, 0 to 255
};

class RealFont {
public:
    virtual ~RealFont() = default;
    virtual const TEXTMETRICA& metrics() const = 0;
    virtual const Glyph& glyph(unsigned char ansi) = 0;
    virtual bool antialiased() const = 0;
    virtual int underline_offset() const = 0;  // below the baseline
    virtual int line_thickness() const = 0;
    virtual int strikeout_offset() const = 0;  // above the baseline
};

// Null when no installed face can serve at all.
std::shared_ptr<RealFont> realize_font(const LOGFONTA& logfont);

struct Font : Object {
    static constexpr Kind kind_tag = Kind::font;
    Font() : Object(Kind::font) {}
    LOGFONTA logfont{};
    std::shared_ptr<RealFont> real;  // made when first drawn or measured
};

RealFont* real_font(HFONT font);
struct Dc;
// The font a DC draws with: its selected one, else the system font; null if none serves.
RealFont* font_of(Dc& dc);

// The text extent of ANSI characters, without overhang.
SIZE text_extent(RealFont& font, const char* text, int count);

}  // namespace w32::gdi
