// The reference pictures presented at scale 2 by the SDL host on a 2048x1536 X server: what
// `import` captures is each picture with every pixel doubled both ways, and nothing of it spills.
#include <gtest/gtest.h>
#include <windows.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "display/host.h"
#include "installed_host.h"
#include "png_reader.h"
#include "scoped_env.h"
#include "xvfb.h"

namespace w32::display {
namespace {

namespace fs = std::filesystem;

constexpr int scale = 2;
constexpr int server_width = 1024 * scale;
constexpr int server_height = 768 * scale;
constexpr uint32_t around = 0x123456;  // the screen outside the picture

std::vector<fs::path> reference_pictures() {
    std::vector<fs::path> pictures;
    for (const auto& entry : fs::directory_iterator(REFERENCE_DIR))
        if (entry.path().extension() == ".png") pictures.push_back(entry.path());
    std::sort(pictures.begin(), pictures.end());
    return pictures;
}

// What a width x height corner of the server must show: the picture's pixel for each block of it,
// the colour around it beyond.
std::vector<uint32_t> pixel_doubled(const display_test::Picture& picture, int width, int height) {
    std::vector<uint32_t> doubled;
    doubled.reserve(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int pixel_x = x / scale, pixel_y = y / scale;
            const bool inside = pixel_x < picture.width && pixel_y < picture.height;
            doubled.push_back(inside ? picture.at(pixel_x, pixel_y) : around);
        }
    return doubled;
}

// One X server and host for the cases that run in this process: the suite deals the pictures out
// over a few processes (googletest's sharding), so that they are checked side by side.
class ScaledPictures : public testing::TestWithParam<fs::path> {
protected:
    static void SetUpTestSuite() {
        if (!display_test::program_installed("import")) {
            why_not_ = "import is not installed";
            return;
        }
        server_ = display_test::Xvfb::start(server_width, server_height, why_not_);
        if (!server_) return;
        char folder[] = "/tmp/display-scaled-XXXXXX";
        if (mkdtemp(folder)) dir_ = folder;
        display_test::use_sdl_on(env_, server_->display());
        env_.set("W32_SCALE", std::to_string(scale));
        host_installed_ = display_test::install_host_from_environment();
    }
    static void TearDownTestSuite() {
        if (host_installed_) set_host(nullptr, 0, 0);
        server_.reset();
        if (!dir_.empty()) fs::remove_all(dir_);
    }
    void SetUp() override {
        if (!server_) GTEST_SKIP() << why_not_;
        ASSERT_FALSE(dir_.empty());
        ASSERT_TRUE(host_installed_);
        ASSERT_EQ(gdi::screen().width, server_width / scale);
        ASSERT_EQ(gdi::screen().height, server_height / scale);
    }

    // The picture in the screen's top left corner, the rest of the screen in another colour.
    static void show(const display_test::Picture& picture) {
        gdi::Screen& s = gdi::screen();
        std::fill(s.pixels.begin(), s.pixels.end(), around);
        for (int y = 0; y < picture.height; ++y)
            std::copy_n(picture.pixels.begin() + static_cast<ptrdiff_t>(y) * picture.width, picture.width,
                        s.pixels.begin() + static_cast<ptrdiff_t>(y) * s.width);
        host().present(s.pixels.data(), s.width, s.height, RECT{0, 0, s.width, s.height});
    }

    // The server's pixels from the top left corner, a block wider and higher than the picture.
    static display_test::Picture captured(int width, int height) {
        const std::string path = dir_ / "captured.png";
        const std::string crop = std::to_string(width) + "x" + std::to_string(height) + "+0+0";
        display_test::Picture picture;
        EXPECT_EQ(display_test::run_program({"import", "-display", server_->display(), "-window", "root", "-crop", crop, "-quality", "10", path}), 0);
        EXPECT_TRUE(display_test::read_png(path, picture));
        return picture;
    }

    static inline std::unique_ptr<display_test::Xvfb> server_;
    static inline std::string why_not_;
    static inline fs::path dir_;
    static inline display_test::ScopedEnv env_;
    static inline bool host_installed_ = false;
};

TEST_P(ScaledPictures, IsShownPixelDoubled) {
    display_test::Picture reference;
    ASSERT_TRUE(display_test::read_png(GetParam(), reference));
    ASSERT_LE(reference.width * scale, server_width);
    ASSERT_LE(reference.height * scale, server_height);
    show(reference);
    const int width = std::min(server_width, (reference.width + 1) * scale);
    const int height = std::min(server_height, (reference.height + 1) * scale);
    const display_test::Picture shown = captured(width, height);
    ASSERT_EQ(shown.width, width);
    ASSERT_EQ(shown.height, height);
    const std::vector<uint32_t> doubled = pixel_doubled(reference, width, height);
    const auto [differs, _] = std::mismatch(shown.pixels.begin(), shown.pixels.end(), doubled.begin());
    if (differs != shown.pixels.end()) {
        const auto at = static_cast<int>(differs - shown.pixels.begin());
        ADD_FAILURE() << "the pixel " << at % width << "," << at / width << " is " << std::hex << *differs
                      << ", not " << doubled[static_cast<size_t>(at)];
    }
}

// Each picture a case named after its file, letters and digits kept.
std::string picture_name(const testing::TestParamInfo<fs::path>& info) {
    std::string name = info.param.stem().string();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}
INSTANTIATE_TEST_SUITE_P(References, ScaledPictures, testing::ValuesIn(reference_pictures()), picture_name);

}  // namespace
}  // namespace w32::display
