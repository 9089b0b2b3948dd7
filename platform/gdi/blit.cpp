// Bit-block transfers: BitBlt, StretchBlt, PatBlt and the DIB-to-device copies.
#include <windows.h>

#include <algorithm>
#include <optional>
#include <cstring>
#include <vector>

#include "gdi/bitmap.h"
#include "gdi/dc.h"
#include "gdi/paint.h"
#include "gdi/raster.h"

namespace w32::gdi {

namespace {

constexpr uint8_t code_srccopy = 0xCC;
constexpr uint8_t code_patcopy = 0xF0;

struct Source {
    Canvas canvas;
    uint32_t back_rgb = 0xFFFFFF;  // colours equal to it become 1 in a monochrome copy
};

// Which source pixel feeds each destination pixel along one axis: nearest neighbour, mirrored
// when exactly one of the two extents is negative.
struct Axis {
    int dst_start = 0;
    int dst_len = 0;
    int src_start = 0;
    int src_len = 0;
    bool mirrored = false;

    static Axis make(int dst, int dst_ext, int src, int src_ext) {
        Axis a;
        bool flip_dst = dst_ext < 0, flip_src = src_ext < 0;
        a.dst_start = flip_dst ? dst + dst_ext + 1 : dst;
        a.dst_len = flip_dst ? -dst_ext : dst_ext;
        a.src_start = flip_src ? src + src_ext + 1 : src;
        a.src_len = flip_src ? -src_ext : src_ext;
        a.mirrored = flip_dst != flip_src;
        return a;
    }
    bool identity() const { return dst_len == src_len && !mirrored; }
    int source_of(int d) const {
        int rel = d - dst_start;
        int s = int((int64_t(rel) * 2 + 1) * src_len / (int64_t(dst_len) * 2));
        return src_start + (mirrored ? src_len - 1 - s : s);
    }
    // The destination span inside [0, dst_limit) whose sources lie inside [0, limit).
    void clip_to_source(int limit, int dst_limit, int& first, int& last) const {
        int from = std::max(dst_start, 0), to = int(std::min<int64_t>(int64_t(dst_start) + dst_len, dst_limit));
        first = to;
        last = from;
        for (int d = from; d < to; ++d) {
            int s = source_of(d);
            if (s < 0 || s >= limit) continue;
            first = std::min(first, d);
            last = std::max(last, d + 1);
        }
    }
};

// Converts source raw values to destination raw values, the way Windows moves colours
// between monochrome and colour bitmaps.
class Converter {
public:
    Converter(DrawTarget& dst, const Source& src) : dst_(dst.canvas), src_(src.canvas) {
        if (src_.mono_device && !dst_.mono_device) {
            mono_lut_[0] = raw_of_rgb(dst_, resolve_color(dst.dc, dst.dc.state.text_color));
            mono_lut_[1] = raw_of_rgb(dst_, resolve_color(dst.dc, dst.dc.state.bk_color));
            mode_ = Mode::mono_to_color;
        } else if (dst_.mono_device && !src_.mono_device) {
            back_ = src.back_rgb;
            mode_ = Mode::color_to_mono;
        } else if (src_.indexed()) {
            lut_.resize(size_t(1) << src_.bpp);
            for (size_t i = 0; i < lut_.size(); ++i)
                lut_[i] = src_.mono_device ? uint32_t(i) : raw_of_rgb(dst_, rgb_of_raw(src_, uint32_t(i)));
            mode_ = Mode::table;
        }
    }
    uint32_t operator()(uint32_t raw) {
        switch (mode_) {
        case Mode::mono_to_color: return mono_lut_[raw & 1];
        case Mode::color_to_mono: return rgb_of_raw(src_, raw) == back_ ? 1 : 0;
        case Mode::table: return lut_[raw];
        default:
            if (raw != last_raw_ || !have_last_) {
                last_raw_ = raw;
                last_value_ = raw_of_rgb(dst_, raw);
                have_last_ = true;
            }
            return last_value_;
        }
    }
    const std::vector<uint32_t>& table() const { return lut_; }
    bool is_table() const { return mode_ == Mode::table; }

private:
    enum class Mode { direct, table, mono_to_color, color_to_mono };
    const Canvas& dst_;
    const Canvas& src_;
    Mode mode_ = Mode::direct;
    uint32_t mono_lut_[2] = {0, 0};
    uint32_t back_ = 0;
    std::vector<uint32_t> lut_;
    uint32_t last_raw_ = 0, last_value_ = 0;
    bool have_last_ = false;
};

// The 8-bit picture onto the 32-bit screen, the hot path of every full repaint. Pictures
// are mostly runs of one colour (the backdrop's bands are whole rows), so eight equal
// indices become one colour stored eight times.
void lookup_row(const uint8_t* s, uint32_t* d, int n, const uint32_t* table) {
    constexpr uint64_t ones = 0x0101010101010101ull;
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t eight;
        std::memcpy(&eight, s + i, sizeof eight);
        if (eight == (eight & 0xFF) * ones) {
            uint64_t pair = uint64_t(table[eight & 0xFF]) * 0x100000001ull;
            std::memcpy(d + i, &pair, 8);
            std::memcpy(d + i + 2, &pair, 8);
            std::memcpy(d + i + 4, &pair, 8);
            std::memcpy(d + i + 6, &pair, 8);
            continue;
        }
        for (int k = 0; k < 8; ++k) d[i + k] = table[s[i + k]];
    }
    for (; i < n; ++i) d[i] = table[s[i]];
}

void copy_indexed8_to_32(const Canvas& dst, const RECT& r, const Canvas& src, int sx, int sy, const uint32_t* lut) {
    uint32_t table[256];
    std::memcpy(table, lut, sizeof table);
    int n = r.right - r.left;
    for (int y = r.top; y < r.bottom; ++y)
        lookup_row(src.row(sy + (y - r.top)) + sx, reinterpret_cast<uint32_t*>(dst.row(y)) + r.left, n, table);
}

void copy_32_to_32(const Canvas& dst, const RECT& r, const Canvas& src, int sx, int sy) {
    int n = r.right - r.left;
    for (int y = r.top; y < r.bottom; ++y) {
        const uint32_t* s = reinterpret_cast<const uint32_t*>(src.row(sy + (y - r.top))) + sx;
        uint32_t* d = reinterpret_cast<uint32_t*>(dst.row(y)) + r.left;
        for (int i = 0; i < n; ++i) d[i] = s[i] & 0xFFFFFF;
    }
}

bool fast_copy(DrawTarget& dst, const RECT& piece, const Canvas& src, int sx, int sy, Converter& convert) {
    const Canvas& d = dst.canvas;
    if (d.bpp != 32 || src.mono_device) return false;
    if (src.bpp == 8 && convert.is_table()) {
        copy_indexed8_to_32(d, piece, src, sx, sy, convert.table().data());
        return true;
    }
    if (src.bpp == 32) {
        copy_32_to_32(d, piece, src, sx, sy);
        return true;
    }
    return false;
}

// A snapshot of the source area when it shares pixels with the destination.
struct Snapshot {
    std::vector<uint8_t> bytes;
    Canvas canvas;
};

Snapshot snapshot(const Canvas& c) {
    Snapshot s;
    ptrdiff_t stride = ptrdiff_t((int64_t(c.width) * c.bpp + 31) / 32 * 4);
    s.bytes.resize(size_t(stride) * size_t(c.height));
    for (int y = 0; y < c.height; ++y) std::memcpy(s.bytes.data() + y * stride, c.row(y), size_t(stride));
    s.canvas = c;
    s.canvas.top = s.bytes.data();
    s.canvas.pitch = stride;
    return s;
}

bool transfer(DrawTarget& dst, const Axis& ax, const Axis& ay, Source src, uint8_t code) {
    Paint pattern = rop_uses_pattern(code) ? paint_of_brush(dst, dst.dc.state.brush) : Paint{};
    if (!rop_uses_source(code)) {
        RECT area{ax.dst_start, ay.dst_start, ax.dst_start + ax.dst_len, ay.dst_start + ay.dst_len};
        raster(dst, area, &pattern, nullptr, code);
        return true;
    }
    Snapshot copy;
    if (src.canvas.top == dst.canvas.top) {
        copy = snapshot(src.canvas);
        src.canvas = copy.canvas;
    }
    int x0, x1, y0, y1;
    ax.clip_to_source(src.canvas.width, dst.canvas.width, x0, x1);
    ay.clip_to_source(src.canvas.height, dst.canvas.height, y0, y1);
    RECT area{x0, y0, x1, y1};
    if (rect_empty(area)) return true;
    Converter convert(dst, src);
    const Canvas& s = src.canvas;
    if (code == code_srccopy && ax.identity() && ay.identity()) {
        bool all_fast = true;
        for (const RECT& clip : dst.clip) {
            RECT piece = rect_intersection(area, clip);
            if (rect_empty(piece)) continue;
            int sx = ax.source_of(piece.left), sy = ay.source_of(piece.top);
            if (!fast_copy(dst, piece, s, sx, sy, convert)) {
                all_fast = false;
                break;
            }
            dst.touched(piece);
        }
        if (all_fast) return true;
    }
    SourceRow row = [&](int y, int x, int n, uint32_t* out) {
        const uint8_t* line = s.row(ay.source_of(y));
        for (int i = 0; i < n; ++i) out[i] = convert(read_raw(line, ax.source_of(x + i), s.bpp));
    };
    raster(dst, area, &pattern, &row, code);
    return true;
}

std::optional<Source> source_of_dc(HDC hdc, DrawTarget*& holder, std::optional<DrawTarget>& storage) {
    Dc* dc = find_dc(hdc);
    if (!dc) return std::nullopt;
    storage.emplace(*dc);
    holder = &*storage;
    Source s;
    s.canvas = holder->canvas;
    s.back_rgb = resolve_color(*dc, dc->state.bk_color);
    return s;
}

bool stretch(HDC hdcDest, int xDest, int yDest, int wDest, int hDest, HDC hdcSrc, int xSrc, int ySrc, int wSrc,
             int hSrc, DWORD rop) {
    Dc* dc = find_dc(hdcDest);
    if (!dc) return false;
    uint8_t code = rop_code(rop);
    DrawTarget dst(*dc);
    if (rop == BLACKNESS || rop == WHITENESS) {
        Paint p = solid_paint(dst, rop == BLACKNESS ? RGB(0, 0, 0) : RGB(255, 255, 255));
        RECT area = dst.to_canvas_box(RECT{xDest, yDest, xDest + wDest, yDest + hDest});
        raster(dst, area, &p, nullptr, code_patcopy);
        return true;
    }
    if (wDest == 0 || hDest == 0) return true;
    // Both corners go through the mapping, so a mapped width or a flipped axis stretches or mirrors.
    POINT d0 = dst.to_canvas(POINT{xDest, yDest}), d1 = dst.to_canvas(POINT{xDest + wDest, yDest + hDest});
    Axis ax = Axis::make(d0.x, d1.x - d0.x, 0, wSrc);
    Axis ay = Axis::make(d0.y, d1.y - d0.y, 0, hSrc);
    if (!rop_uses_source(code)) return transfer(dst, ax, ay, Source{}, code);
    if (wSrc == 0 || hSrc == 0) return false;
    DrawTarget* holder = nullptr;
    std::optional<DrawTarget> storage;
    std::optional<Source> src = source_of_dc(hdcSrc, holder, storage);
    if (!src) return false;
    POINT s0 = holder->to_canvas(POINT{xSrc, ySrc}), s1 = holder->to_canvas(POINT{xSrc + wSrc, ySrc + hSrc});
    ax = Axis::make(d0.x, d1.x - d0.x, s0.x, s1.x - s0.x);
    ay = Axis::make(d0.y, d1.y - d0.y, s0.y, s1.y - s0.y);
    return transfer(dst, ax, ay, *src, code);
}

// A DIB's rows as a source canvas, with the row of the first scan it holds.
struct DibSource {
    std::vector<uint32_t> colors;
    Source source;
};

std::optional<DibSource> dib_source(Dc& dc, const BITMAPINFO* bmi, const void* bits, UINT usage, int rows) {
    if (!bmi || !bits || !dib_header_ok(bmi->bmiHeader)) return std::nullopt;
    DibSource d;
    d.colors = dib_colors(bmi, usage, dc.state.palette);
    BITMAPINFOHEADER h = bmi->bmiHeader;
    if (rows >= 0) h.biHeight = h.biHeight < 0 ? -rows : rows;
    d.source.canvas = dib_canvas(h, bits, d.colors);
    d.source.canvas.colors = d.colors.data();
    return d;
}

}  // namespace

}  // namespace w32::gdi

using namespace w32::gdi;

extern "C" {

BOOL WINAPI BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop) {
    if (cx < 0 || cy < 0) return find_dc(hdc) != nullptr;
    return stretch(hdc, x, y, cx, cy, hdcSrc, x1, y1, cx, cy, rop);
}

BOOL WINAPI StretchBlt(HDC hdcDest, int xDest, int yDest, int wDest, int hDest, HDC hdcSrc, int xSrc, int ySrc,
                       int wSrc, int hSrc, DWORD rop) {
    return stretch(hdcDest, xDest, yDest, wDest, hDest, hdcSrc, xSrc, ySrc, wSrc, hSrc, rop);
}

BOOL WINAPI PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop) {
    if (rop_uses_source(rop_code(rop))) return FALSE;
    return stretch(hdc, x, y, w, h, nullptr, 0, 0, w, h, rop);
}

int WINAPI StretchDIBits(HDC hdc, int xDest, int yDest, int DestWidth, int DestHeight, int xSrc, int ySrc,
                         int SrcWidth, int SrcHeight, const VOID* lpBits, const BITMAPINFO* lpbmi, UINT iUsage,
                         DWORD rop) {
    Dc* dc = find_dc(hdc);
    if (!dc) return 0;
    std::optional<DibSource> dib = dib_source(*dc, lpbmi, lpBits, iUsage, -1);
    if (!dib || SrcWidth == 0 || SrcHeight == 0) return 0;
    int height = dib->source.canvas.height;
    // A bottom-up DIB counts source rows from its bottom edge.
    int top = lpbmi->bmiHeader.biHeight > 0 ? height - ySrc - SrcHeight : ySrc;
    DrawTarget dst(*dc);
    POINT d0 = dst.to_canvas(POINT{xDest, yDest}), d1 = dst.to_canvas(POINT{xDest + DestWidth, yDest + DestHeight});
    Axis ax = Axis::make(d0.x, d1.x - d0.x, xSrc, SrcWidth);
    Axis ay = Axis::make(d0.y, d1.y - d0.y, top, SrcHeight);
    transfer(dst, ax, ay, dib->source, rop_code(rop));
    return SrcHeight < 0 ? -SrcHeight : SrcHeight;
}

int WINAPI SetDIBitsToDevice(HDC hdc, int xDest, int yDest, DWORD w, DWORD h, int xSrc, int ySrc, UINT StartScan,
                             UINT cLines, const VOID* lpvBits, const BITMAPINFO* lpbmi, UINT ColorUse) {
    Dc* dc = find_dc(hdc);
    if (!dc || !lpbmi || cLines == 0) return 0;
    std::optional<DibSource> dib = dib_source(*dc, lpbmi, lpvBits, ColorUse, int(cLines));
    if (!dib) return 0;
    bool bottom_up = lpbmi->bmiHeader.biHeight > 0;
    // The buffer holds scans StartScan .. StartScan + cLines - 1, counted from the bottom.
    int top = bottom_up ? int(StartScan + cLines) - ySrc - int(h) : ySrc - int(StartScan);
    DrawTarget dst(*dc);
    // The DIB is copied pixel for pixel: only its position is mapped.
    POINT at = dst.to_canvas(POINT{xDest, yDest});
    Axis ax = Axis::make(at.x, int(w), xSrc, int(w));
    Axis ay = Axis::make(at.y, int(h), top, int(h));
    transfer(dst, ax, ay, dib->source, rop_code(SRCCOPY));
    return int(cLines);
}

}  // extern "C"
