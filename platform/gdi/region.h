// A region as a set of disjoint rectangles: the window manager's visible and update regions and
// GDI's clip regions.
#pragma once
#include <windef.h>

#include <vector>

namespace w32 {

class Region {
public:
    Region() = default;
    explicit Region(const RECT& r);

    bool empty() const { return rects_.empty(); }
    const std::vector<RECT>& rects() const { return rects_; }
    RECT bounds() const;
    bool contains(int x, int y) const;

    void add(const RECT& r);
    void add(const Region& other);
    void subtract(const RECT& r);
    void subtract(const Region& other);
    void intersect(const RECT& r);
    void intersect(const Region& other);
    void offset(int dx, int dy);
    void clear() { rects_.clear(); }

private:
    std::vector<RECT> rects_;
};

bool rect_empty(const RECT& r);
RECT rect_intersection(const RECT& a, const RECT& b);

}  // namespace w32
