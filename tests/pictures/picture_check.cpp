#include "picture_check.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "display/host.h"
#include "gdi/screen.h"
#include "png_reader.h"

namespace picture_test {
namespace {

using display_test::Picture;

constexpr uint32_t kDifferent = 0xFF0000;

bool inside(const Picture& p, int x, int y) { return x < p.width && y < p.height; }

// Unchanged pixels of the reference, faded so that the red ones stand out.
uint32_t faded(uint32_t rgb) {
    uint32_t out = 0;
    for (int shift : {0, 8, 16}) out |= ((((rgb >> shift) & 0xFF) + 3 * 0xFF) / 4) << shift;
    return out;
}

uint32_t difference_at(const Picture& reference, const Picture& shot, int x, int y) {
    if (!inside(reference, x, y) || !inside(shot, x, y)) return kDifferent;
    return reference.at(x, y) == shot.at(x, y) ? faded(reference.at(x, y)) : kDifferent;
}

// The reference, the screenshot and their difference side by side; a red frame around the pixels
// that differ makes even a single one easy to find.
bool save_diff(const std::string& path, const Picture& reference, const Picture& shot) {
    const int panel_width = std::max(reference.width, shot.width), gap = 4, margin = 3;
    w32::gdi::Screen diff;
    diff.width = 3 * panel_width + 2 * gap;
    diff.height = std::max(reference.height, shot.height);
    diff.pixels.assign(static_cast<size_t>(diff.width) * diff.height, 0x000000);
    auto put = [&](int panel, int x, int y, uint32_t rgb) {
        diff.pixels[static_cast<size_t>(y) * diff.width + panel * (panel_width + gap) + x] = rgb;
    };
    int min_x = panel_width, min_y = diff.height, max_x = -1, max_y = -1;  // of the pixels that differ
    for (int y = 0; y < diff.height; ++y)
        for (int x = 0; x < panel_width; ++x) {
            if (inside(reference, x, y)) put(0, x, y, reference.at(x, y));
            if (inside(shot, x, y)) put(1, x, y, shot.at(x, y));
            const uint32_t marked = difference_at(reference, shot, x, y);
            put(2, x, y, marked);
            if (marked != kDifferent) continue;
            min_x = std::min(min_x, x), min_y = std::min(min_y, y);
            max_x = std::max(max_x, x), max_y = std::max(max_y, y);
        }
    const int left = std::max(min_x - margin, 0), right = std::min(max_x + margin, panel_width - 1);
    const int top = std::max(min_y - margin, 0), bottom = std::min(max_y + margin, diff.height - 1);
    for (int x = left; x <= right; ++x) put(2, x, top, kDifferent), put(2, x, bottom, kDifferent);
    for (int y = top; y <= bottom; ++y) put(2, left, y, kDifferent), put(2, right, y, kDifferent);
    return w32::display::save_png(path, diff);
}

std::string hex(uint32_t rgb) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%06X", rgb);
    return text;
}

// Empty when the pictures are the same.
std::string how_they_differ(const Picture& reference, const Picture& shot) {
    if (reference.width != shot.width || reference.height != shot.height)
        return "is " + std::to_string(shot.width) + "x" + std::to_string(shot.height) + ", its reference " +
               std::to_string(reference.width) + "x" + std::to_string(reference.height);
    size_t count = 0, first = 0;
    for (size_t i = shot.pixels.size(); i-- > 0;)
        if (shot.pixels[i] != reference.pixels[i]) ++count, first = i;
    if (count == 0) return {};
    const int x = static_cast<int>(first % shot.width), y = static_cast<int>(first / shot.width);
    return "differs from its reference in " + std::to_string(count) + " pixel(s), first at (" +
           std::to_string(x) + "," + std::to_string(y) + "): " + hex(shot.at(x, y)) + ", the reference " +
           hex(reference.at(x, y));
}

}  // namespace

::testing::AssertionResult looks_as_before(const w32::testing::Harness& harness, const std::string& name,
                                           HWND hwnd) {
    const std::string shot_path = std::string(SCREENSHOT_DIR) + "/" + name + ".png";
    const std::string diff_path = std::string(SCREENSHOT_DIR) + "/diff-" + name + ".png";
    const std::string reference_path = std::string(REFERENCE_DIR) + "/" + name + ".png";
    Picture shot, reference;
    if (!harness.screenshot(shot_path, hwnd) || !display_test::read_png(shot_path, shot))
        return ::testing::AssertionFailure() << "no screenshot in " << shot_path;
    std::string fault = display_test::read_png(reference_path, reference) ? how_they_differ(reference, shot)
                                                                          : "has no reference " + reference_path;
    if (fault.empty()) {
        std::filesystem::remove(diff_path);
        return ::testing::AssertionSuccess();
    }
    save_diff(diff_path, reference, shot);
    return ::testing::AssertionFailure() << shot_path << " " << fault << "; see " << diff_path
                                         << "; scripts/accept-pictures.sh takes it as the new reference";
}

}  // namespace picture_test
