#include "gdi/stock.h"

#include <array>
#include <cstring>
#include <memory>

#include "gdi/bitmap.h"
#include "gdi/font.h"
#include "gdi/paint.h"
#include "gdi/palette.h"

namespace w32::gdi {

namespace {

constexpr int stock_count = DEFAULT_GUI_FONT + 1;

template <class T>
HGDIOBJ add_stock(std::unique_ptr<T> object) {
    object->stock = true;
    return add_object(std::move(object));
}

HGDIOBJ stock_brush(COLORREF color, bool hollow) {
    auto b = std::make_unique<Brush>();
    b->color = color;
    b->hollow = hollow;
    return add_stock(std::move(b));
}

HGDIOBJ stock_pen(COLORREF color, int style) {
    auto p = std::make_unique<Pen>();
    p->color = color;
    p->style = style;
    return add_stock(std::move(p));
}

HGDIOBJ stock_font(LONG height, LONG weight, BYTE pitch_family, const char* face) {
    auto f = std::make_unique<Font>();
    f->logfont.lfHeight = height;
    f->logfont.lfWeight = weight;
    f->logfont.lfCharSet = ANSI_CHARSET;
    f->logfont.lfPitchAndFamily = pitch_family;
    std::strncpy(f->logfont.lfFaceName, face, LF_FACESIZE - 1);
    return add_stock(std::move(f));
}

// The twenty static colours of the default palette.
constexpr PALETTEENTRY default_colors[20] = {
    {0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},     {128, 128, 0, 0},   {0, 0, 128, 0},
    {128, 0, 128, 0},   {0, 128, 128, 0},   {192, 192, 192, 0}, {192, 220, 192, 0}, {166, 202, 240, 0},
    {255, 251, 240, 0}, {160, 160, 164, 0}, {128, 128, 128, 0}, {255, 0, 0, 0},     {0, 255, 0, 0},
    {255, 255, 0, 0},   {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0},   {255, 255, 255, 0},
};

HGDIOBJ stock_palette() {
    auto p = std::make_unique<Palette>();
    p->entries.assign(std::begin(default_colors), std::end(default_colors));
    return add_stock(std::move(p));
}

std::array<HGDIOBJ, stock_count> make_stock() {
    std::array<HGDIOBJ, stock_count> s{};
    s[WHITE_BRUSH] = stock_brush(RGB(255, 255, 255), false);
    s[LTGRAY_BRUSH] = stock_brush(RGB(192, 192, 192), false);
    s[GRAY_BRUSH] = stock_brush(RGB(128, 128, 128), false);
    s[DKGRAY_BRUSH] = stock_brush(RGB(64, 64, 64), false);
    s[BLACK_BRUSH] = stock_brush(RGB(0, 0, 0), false);
    s[NULL_BRUSH] = stock_brush(0, true);
    s[WHITE_PEN] = stock_pen(RGB(255, 255, 255), PS_SOLID);
    s[BLACK_PEN] = stock_pen(RGB(0, 0, 0), PS_SOLID);
    s[NULL_PEN] = stock_pen(0, PS_NULL);
    s[OEM_FIXED_FONT] = stock_font(12, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Terminal");
    s[ANSI_FIXED_FONT] = stock_font(12, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Courier");
    s[ANSI_VAR_FONT] = stock_font(13, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
    s[SYSTEM_FONT] = stock_font(16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, "System");
    s[DEVICE_DEFAULT_FONT] = stock_font(16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, "System");
    s[DEFAULT_PALETTE] = stock_palette();
    s[SYSTEM_FIXED_FONT] = stock_font(16, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Fixedsys");
    s[DEFAULT_GUI_FONT] = stock_font(-11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
    return s;
}

const std::array<HGDIOBJ, stock_count>& stock() {
    static const std::array<HGDIOBJ, stock_count> s = make_stock();
    return s;
}

}  // namespace

HGDIOBJ keep_object_for_process(HGDIOBJ object) {
    if (Object* o = find_object(object)) o->stock = true;
    return object;
}

HGDIOBJ stock_object(int index) {
    if (index < 0 || index >= stock_count) return nullptr;
    return stock()[size_t(index)];
}

HBITMAP default_bitmap() {
    static const HBITMAP bitmap = [] {
        auto b = make_mono_bitmap(1, 1);
        b->stock = true;
        return add<HBITMAP>(std::move(b));
    }();
    return bitmap;
}

}  // namespace w32::gdi

extern "C" HGDIOBJ WINAPI GetStockObject(int i) { return w32::gdi::stock_object(i); }
