// DeleteObject and GetObjectA over every kind of GDI object.
#include <windows.h>

#include <algorithm>
#include <cstring>

#include "gdi/bitmap.h"
#include "gdi/font.h"
#include "gdi/objects.h"
#include "gdi/paint.h"
#include "gdi/palette.h"

using namespace w32::gdi;

namespace {

template <class T>
int copy_out(const T& value, int size, void* out) {
    if (!out) return int(sizeof value);
    int n = std::min<int>(size, int(sizeof value));
    if (n <= 0) return 0;
    std::memcpy(out, &value, size_t(n));
    return n;
}

LOGBRUSH logbrush_of(const Brush& b) {
    LOGBRUSH lb{};
    lb.lbStyle = b.hollow ? BS_NULL : b.pattern.empty() ? BS_SOLID : BS_PATTERN;
    lb.lbColor = b.color;
    return lb;
}

LOGPEN logpen_of(const Pen& p) {
    LOGPEN lp{};
    lp.lopnStyle = UINT(p.style);
    lp.lopnWidth = POINT{p.width, 0};
    lp.lopnColor = p.color;
    return lp;
}

}  // namespace

extern "C" {

// An object still selected into a DC is not deleted, as Windows documents; stock objects
// are never deleted, and deleting one is harmless.
BOOL WINAPI DeleteObject(HGDIOBJ ho) {
    Object* o = find_object(ho);
    if (!o || o->kind == Kind::dc || o->kind == Kind::icon) return FALSE;
    if (o->stock) return TRUE;
    if (o->selections > 0) return FALSE;
    if (o->kind == Kind::bitmap && static_cast<Bitmap*>(o)->selected_into) return FALSE;
    return remove_object(ho);
}

int WINAPI GetObjectA(HANDLE h, int c, LPVOID pv) {
    Object* o = find_object(h);
    if (!o || (pv && c <= 0)) return 0;
    switch (o->kind) {
    case Kind::bitmap: return get_bitmap_object(*static_cast<Bitmap*>(o), c, pv);
    case Kind::brush: return copy_out(logbrush_of(*static_cast<Brush*>(o)), c, pv);
    case Kind::pen: return copy_out(logpen_of(*static_cast<Pen*>(o)), c, pv);
    case Kind::font: return copy_out(static_cast<Font*>(o)->logfont, c, pv);
    case Kind::palette: return copy_out(WORD(static_cast<Palette*>(o)->entries.size()), c, pv);
    default: return 0;
    }
}

}  // extern "C"
