// DrawTextA: formatted text in a rectangle, with line breaks, word wrapping, tabs, mnemonic
// underlines and ellipses.
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "gdi/dc.h"
#include "gdi/font.h"
#include "gdi/paint.h"
#include "gdi/raster.h"

namespace w32::gdi {

namespace {

struct Line {
    std::string text;
    std::vector<bool> underline;  // per character
    int width = 0;
};

class Layout {
public:
    Layout(RealFont& font, UINT format) : font_(font), format_(format) {
        tab_width_ = 8 * std::max<int>(1, font.metrics().tmAveCharWidth);
    }

    // The x position after each character, tabs expanded to their stops.
    std::vector<int> positions(const std::string& s) const {
        std::vector<int> xs(s.size());
        int x = 0;
        for (size_t i = 0; i < s.size(); ++i) {
            unsigned char c = static_cast<unsigned char>(s[i]);
            if (c == '\t' && (format_ & DT_EXPANDTABS)) x = (x / tab_width_ + 1) * tab_width_;
            else x += font_.glyph(c).advance;
            xs[i] = x;
        }
        return xs;
    }
    int width(const std::string& s) const { return s.empty() ? 0 : positions(s).back(); }

    std::vector<Line> lines(const std::string& text, int max_width) const {
        std::vector<Line> out;
        for (const std::string& paragraph : paragraphs(text)) {
            Line whole = without_prefixes(paragraph);
            if ((format_ & DT_WORDBREAK) && !(format_ & DT_SINGLELINE)) wrap(whole, max_width, out);
            else out.push_back(whole);
        }
        for (Line& l : out) {
            if ((format_ & DT_END_ELLIPSIS) && width(l.text) > max_width) add_ellipsis(l, max_width);
            l.width = width(l.text);
        }
        return out;
    }

private:
    std::vector<std::string> paragraphs(const std::string& text) const {
        if (format_ & DT_SINGLELINE) return {text};
        std::vector<std::string> out(1);
        for (size_t i = 0; i < text.size(); ++i) {
            char c = text[i];
            if (c == '\r' || c == '\n') {
                if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
                out.emplace_back();
            } else {
                out.back() += c;
            }
        }
        return out;
    }

    // "&x" underlines x, "&&" shows one ampersand.
    Line without_prefixes(const std::string& s) const {
        Line l;
        bool prefix = !(format_ & DT_NOPREFIX);
        for (size_t i = 0; i < s.size(); ++i) {
            bool mark = false;
            if (prefix && s[i] == '&' && i + 1 < s.size()) {
                ++i;
                mark = s[i] != '&';
            } else if (prefix && s[i] == '&') {
                continue;
            }
            l.text += s[i];
            l.underline.push_back(mark);
        }
        return l;
    }

    static Line slice(const Line& l, size_t from, size_t to) {
        Line out;
        out.text = l.text.substr(from, to - from);
        out.underline.assign(l.underline.begin() + ptrdiff_t(from), l.underline.begin() + ptrdiff_t(to));
        return out;
    }

    // Breaks after the last space that still fits; a word wider than the line stands alone
    // (broken between characters only in edit-control mode).
    void wrap(const Line& l, int max_width, std::vector<Line>& out) const {
        const std::string& s = l.text;
        size_t pos = 0;
        if (s.empty()) out.push_back(l);
        while (pos < s.size()) {
            std::vector<int> xs = positions(s.substr(pos));
            size_t n = xs.size(), end = n;
            size_t last_break = std::string::npos;
            for (size_t i = 0; i < n; ++i) {
                if (s[pos + i] == ' ') last_break = i;
                if (xs[i] > max_width) {
                    end = i;
                    break;
                }
            }
            size_t take, next;
            if (end == n) {
                take = next = n;
            } else if (last_break != std::string::npos && s[pos + end] == ' ') {
                take = end;
                next = end;
            } else if (last_break != std::string::npos) {
                take = last_break;
                next = last_break;
            } else if (format_ & DT_EDITCONTROL) {
                take = next = std::max<size_t>(end, 1);
            } else {
                size_t word_end = s.find(' ', pos);
                take = next = word_end == std::string::npos ? n : word_end - pos;
            }
            while (take > 0 && s[pos + take - 1] == ' ') --take;
            while (next < n && s[pos + next] == ' ') ++next;
            out.push_back(slice(l, pos, pos + take));
            pos += next;
        }
    }

    void add_ellipsis(Line& l, int max_width) const {
        while (!l.text.empty() && width(l.text + "...") > max_width) {
            l.text.pop_back();
            l.underline.pop_back();
        }
        l.text += "...";
        l.underline.resize(l.text.size(), false);
    }

    RealFont& font_;
    UINT format_;
    int tab_width_;
};

void draw_line(HDC hdc, Dc& dc, const Layout& layout, const Line& line, int x, int y, const RECT& clip, UINT format,
               const TEXTMETRICA& tm) {
    UINT options = (format & DT_NOCLIP) ? 0 : ETO_CLIPPED;
    std::vector<int> xs = layout.positions(line.text);
    size_t start = 0;
    for (size_t i = 0; i <= line.text.size(); ++i) {
        if (i < line.text.size() && !(line.text[i] == '\t' && (format & DT_EXPANDTABS))) continue;
        int seg_x = x + (start == 0 ? 0 : xs[start - 1]);
        if (i > start) ExtTextOutA(hdc, seg_x, y, options, &clip, line.text.data() + start, UINT(i - start), nullptr);
        start = i + 1;
    }
    DrawTarget t(dc);
    Paint ink = solid_paint(t, dc.state.text_color);
    RECT limit = t.to_canvas(clip);
    for (size_t i = 0; i < line.text.size(); ++i) {
        if (!line.underline[i]) continue;
        int left = x + (i == 0 ? 0 : xs[i - 1]);
        RECT u = t.to_canvas(RECT{left, y + tm.tmAscent + 1, x + xs[i], y + tm.tmAscent + 2});
        if (!(format & DT_NOCLIP)) u = rect_intersection(u, limit);
        raster(t, u, &ink, nullptr, 0xF0);
    }
}

int draw_text(HDC hdc, const char* text, int count, RECT& rc, UINT format) {
    Dc* dc = find_dc(hdc);
    RealFont* font = dc ? font_of(*dc) : nullptr;
    if (!font || !text) return 0;
    std::string s(text, count < 0 ? std::strlen(text) : size_t(count));
    const TEXTMETRICA& tm = font->metrics();
    Layout layout(*font, format);
    int max_width = std::max<LONG>(0, rc.right - rc.left);
    std::vector<Line> lines = layout.lines(s, max_width);
    int height = int(lines.size()) * tm.tmHeight;
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const Line& l : lines) widest = std::max(widest, l.width);
        rc.right = rc.left + widest;
        rc.bottom = rc.top + height;
        return height;
    }
    int y = rc.top;
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER) y = rc.top + (rc.bottom - rc.top - tm.tmHeight) / 2;
        else if (format & DT_BOTTOM) y = rc.bottom - tm.tmHeight;
    }
    UINT saved_align = SetTextAlign(hdc, TA_LEFT | TA_TOP);
    for (const Line& l : lines) {
        if ((format & DT_EDITCONTROL) && y + tm.tmHeight > rc.bottom && !(format & DT_NOCLIP)) break;
        int x = rc.left;
        if (format & DT_CENTER) x = rc.left + (max_width - l.width) / 2;
        else if (format & DT_RIGHT) x = rc.right - l.width;
        draw_line(hdc, *dc, layout, l, x, y, rc, format, tm);
        y += tm.tmHeight;
    }
    SetTextAlign(hdc, saved_align);
    if ((format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM))) return y - rc.top;
    return height;
}

}  // namespace

}  // namespace w32::gdi

extern "C" int WINAPI DrawTextA(HDC hdc, LPCSTR lpchText, int cchText, LPRECT lprc, UINT format) {
    if (!lprc) return 0;
    return w32::gdi::draw_text(hdc, lpchText, cchText, *lprc, format);
}
