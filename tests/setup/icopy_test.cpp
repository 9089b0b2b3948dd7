// The decompressing-status dialog on the real medium: a whole run, its faults and its cancels,
// and what each leaves under the prefix.
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "lz_test_support.h"
#include "manifest.h"
#include "program.h"
#include "setup.h"
#include "picture_check.h"
#include "setup_resources.h"

namespace {

namespace fs = std::filesystem;
using lz_test::read_bytes;
using setup_test::client_on_screen;
using setup_test::message_box;

const char* const kCopyDialog = "Quenvale - Decompressing status";
constexpr int kRows = 14;
const char* const kErrorStepText = "An error was ocured.\nYou can send me an email on: " SETUP_SUPPORT_EMAIL
                                   "\nwith your error message for a instruction how to setup this progam";
constexpr uint32_t kBlue = 0x0000FF, kBlack = 0x000000, kGrey = 0xC2C2C2;

using Row = manifest::Row;

// What the program copies is checked against the product's manifest, row by row.
const std::vector<Row> kManifest = manifest::rows();

// The names rows n down to 1 install: the order in which a rollback of n rows deletes them.
std::vector<std::string> last_first(int n) {
    std::vector<std::string> names;
    for (int i = n - 1; i >= 0; --i) names.push_back(kManifest[i].installed);
    return names;
}

// The deletions in a folder, in the order they happen.
class DeleteWatch {
public:
    explicit DeleteWatch(const std::string& dir) : fd_(inotify_init1(IN_NONBLOCK)) {
        inotify_add_watch(fd_, dir.c_str(), IN_DELETE);
    }
    ~DeleteWatch() { ::close(fd_); }
    std::vector<std::string> deleted() {
        std::vector<std::string> names;
        alignas(inotify_event) char buffer[16384];
        for (ssize_t got; (got = ::read(fd_, buffer, sizeof buffer)) > 0;)
            for (char* p = buffer; p < buffer + got; p += sizeof(inotify_event) + reinterpret_cast<inotify_event*>(p)->len)
                if (const auto* event = reinterpret_cast<inotify_event*>(p); event->mask & IN_DELETE)
                    names.push_back(event->name);
        return names;
    }

private:
    int fd_;
};

class CopyTest : public ::testing::Test {
protected:
    explicit CopyTest(w32::testing::Options options = {}) : harness(options), source(options.current_dir) {}

    void SetUp() override {
        for (const Row& row : kManifest) fs::copy_file(fs::path(MEDIUM_DIR) / row.source, host_source(row.source));
    }

public:
    std::string c(const std::string& relative) const { return harness.drive_c() + "/" + relative; }
    std::string host_source(const std::string& name) const { return c(source.empty() ? name : source + "/" + name); }
    std::string installed(const std::string& name) const { return c("Quenvale/" + name); }

    // An installation folder that is there before the setup starts, with a file of the user's.
    void make_install_dir() {
        fs::create_directories(c("Quenvale"));
        std::ofstream(installed("user.txt")) << "the user's own";
        existing_dir = true;
    }

protected:
    // Every file and folder under the prefix, relative to it.
    std::set<std::string> prefix_tree() const {
        std::set<std::string> tree;
        for (const auto& entry : fs::recursive_directory_iterator(harness.prefix_dir()))
            tree.insert(fs::relative(entry.path(), harness.prefix_dir()).string());
        return tree;
    }

    // Through the agreement and the directory dialog with their defaults, into C:\Quenvale.
    void open_dialog() {
        before = prefix_tree();
        setup_test::start_through_the_directory(harness);
        if (existing_dir) {
            ASSERT_NE(message_box(harness, "Error",
                                  "Directory allready exsist or disk isn't writeable.\nContinue with installation anyway"),
                      nullptr);
            harness.press(VK_RETURN);  // Yes
        }
        harness.advance(100);
        dialog = harness.window(kCopyDialog);
        ASSERT_NE(dialog, nullptr);
        watch = std::make_unique<DeleteWatch>(c("Quenvale"));
    }

    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) harness.advance(50);
    }

    int installed_count() const {
        int n = 0;
        for (const Row& row : kManifest) n += fs::exists(installed(row.installed));
        return n;
    }

    void expect_end(const char* caption, const std::string& text) { setup_test::expect_end(harness, caption, text); }

    // The finishing tick hands over to the shortcut dialog, which has written nothing yet.
    void expect_handed_over() {
        harness.run_until_idle();
        EXPECT_EQ(harness.window(kCopyDialog), nullptr);
        EXPECT_NE(harness.window("Quenvale - Start menu - shortcuts"), nullptr);
    }

    // What the prefix holds after the run: what it held before, with these additions.
    void expect_tree(std::vector<std::string> added) const {
        std::set<std::string> want = before;
        for (const std::string& name : added) want.insert(name);
        EXPECT_EQ(prefix_tree(), want);
    }

    void expect_all_installed() const {
        std::vector<std::string> added = {"drive_c/Quenvale"};
        for (const Row& row : kManifest) {
            added.push_back(std::string("drive_c/Quenvale/") + row.installed);
            std::string oracle = harness.prefix_dir() + "/expected";
            ASSERT_EQ(lz_test::run_program({"msexpand"}, host_source(row.source), oracle), 0);
            EXPECT_EQ(read_bytes(installed(row.installed)), read_bytes(oracle)) << row.installed;
            fs::remove(oracle);
        }
        expect_tree(added);
    }

    int count(RECT area, uint32_t colour) const { return setup_test::count_colour(harness, area, colour); }

    w32::testing::Harness harness;
    std::string source;
    bool existing_dir = false;
    std::set<std::string> before;
    HWND dialog = nullptr;
    std::unique_ptr<DeleteWatch> watch;
};

TEST_F(CopyTest, ExpandsOneRowPerTickAndFillsTheBar) {
    open_dialog();
    RECT frame;
    GetWindowRect(dialog, &frame);
    EXPECT_NEAR((frame.left + frame.right) / 2, 512, 1);
    EXPECT_NEAR((frame.top + frame.bottom) / 2, 384, 1);
    EXPECT_FALSE(GetWindowLongA(dialog, GWL_STYLE) & WS_SYSMENU);
    EXPECT_EQ(harness.focus(), harness.control(dialog, IDCANCEL));
    EXPECT_EQ(installed_count(), 0);
    // The timer of the first tick goes on firing: one row every 50 ms.
    for (int row = 1; row <= kRows; ++row) {
        tick();
        EXPECT_EQ(installed_count(), row);
        if (row == 7) {
            EXPECT_TRUE(picture_test::looks_as_before(harness, "copy"));
        }
    }
    // The bar's last advance came with the 14th row: every column of rows 2 to 17 is blue, and
    // nothing else in the dialog.
    HWND bar = harness.control(dialog, IDC_COPY_BAR);
    RECT box = client_on_screen(bar);
    ASSERT_EQ(box.bottom - box.top, 18);
    RECT fill = {box.left, box.top + 2, box.right, box.top + 18};
    EXPECT_EQ(count(fill, kBlue), (fill.right - fill.left) * 16);
    EXPECT_EQ(count(frame, kBlue), (fill.right - fill.left) * 16);
    EXPECT_EQ(count(RECT{box.left, box.top, box.right, box.top + 2}, kBlack), (box.right - box.left) * 2);
    tick();
    EXPECT_EQ(harness.window(kCopyDialog), nullptr);
    expect_handed_over();
    expect_all_installed();
}

// The line of the row being copied, in black over the grey of the previous one; drawn outside
// painting, so a repaint of the dialog leaves no line.
TEST_F(CopyTest, TheStatusLineNamesTheRowBeingCopied) {
    open_dialog();
    RECT client = client_on_screen(dialog);
    HDC dc = GetDC(dialog);
    SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(dialog, WM_GETFONT, 0, 0)));
    auto line_area = [&](const std::string& text) {
        SIZE size;
        GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
        return RECT{client.left + 10, client.top + 10, client.left + 10 + size.cx, client.top + 10 + size.cy};
    };
    RECT first = line_area("FROM: tarvin.vd_  TO: \\tarvin.vdt");
    RECT second = line_area("FROM: moslen.vd_  TO: \\moslen.vdt");
    ReleaseDC(dialog, dc);
    RECT around = {client.left, client.top, client.right, client.top + 30};

    tick();
    int black = count(first, kBlack);
    EXPECT_GT(black, 100);
    EXPECT_EQ(count(around, kBlack), black) << "nothing black outside the line";
    EXPECT_EQ(count(around, kGrey), 0) << "no previous line on the first tick";
    tick();
    EXPECT_GT(count(second, kBlack), 100);
    EXPECT_EQ(count(around, kBlack), count(second, kBlack));
    EXPECT_GT(count(first, kGrey), 0) << "what the new line leaves of the old one";
    InvalidateRect(dialog, nullptr, TRUE);
    harness.run_until_idle();
    EXPECT_EQ(count(around, kBlack) + count(around, kGrey), 0);
}

// A failing row: the message names both paths, the rows installed so far and the failing
// row's own emptied destination go, last first, and the run ends through the error step.
struct Fault {
    const char* name;
    std::function<void(CopyTest&)> arrange;
    int row;           // the failing row, from 1
    int rolled_back;   // rows deleted: those before it, and it when its destination was opened
    std::vector<std::string> kept;  // files of the user's that stay in the folder
};

void PrintTo(const Fault& f, std::ostream* os) { *os << f.name; }

class FaultTest : public CopyTest, public ::testing::WithParamInterface<Fault> {
public:
    // A folder made read-only goes back to normal, so that the harness can remove it.
    ~FaultTest() override {
        std::error_code ignored;
        fs::permissions(c("Quenvale"), fs::perms::owner_write, fs::perm_options::add, ignored);
    }
    std::optional<lz_test::FileSizeLimit> limit;
};

void remove_source(CopyTest& t, const char* name) { fs::remove(t.host_source(name)); }

TEST_P(FaultTest, RollsBackAndEndsWithTheErrorStep) {
    const Fault& f = GetParam();
    f.arrange(*this);
    if (HasFatalFailure() || IsSkipped()) return;
    std::map<std::string, lz_test::Bytes> kept_before;
    for (const std::string& name : f.kept) kept_before[name] = read_bytes(installed(name));
    open_dialog();
    tick(f.row);
    const Row& failing = kManifest[f.row - 1];
    std::string text = std::string("Unable to copy a file:\nFrom=C:\\SETUP\\") + failing.source + "\nTo=C:\\Quenvale\\" +
                       failing.installed + "\nProgram will exit";
    HWND box = message_box(harness, "Error", text);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(GetWindow(box, GW_OWNER), dialog);
    EXPECT_EQ(installed_count() - (fs::exists(installed(failing.installed)) ? 1 : 0), f.row - 1);
    harness.press(VK_RETURN);
    EXPECT_EQ(watch->deleted(), last_first(f.rolled_back));
    EXPECT_EQ(harness.window(kCopyDialog), nullptr);
    expect_end("Setup error", kErrorStepText);
    std::vector<std::string> kept;
    for (const std::string& name : f.kept) kept.push_back("drive_c/Quenvale/" + name);
    if (!kept.empty()) kept.push_back("drive_c/Quenvale");
    expect_tree(kept);
    for (const auto& [name, bytes] : kept_before) EXPECT_EQ(read_bytes(installed(name)), bytes) << name;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FaultTest,
    ::testing::Values(
        Fault{"MissingFirstSource", [](CopyTest& t) { remove_source(t, "tarvin.vd_"); }, 1, 1, {}},
        Fault{"MissingMiddleSource", [](CopyTest& t) { remove_source(t, "skarnel.dl_"); }, 7, 7, {}},
        Fault{"MissingLastSource", [](CopyTest& t) { remove_source(t, "remove~1.ex_"); }, 14, 14, {}},
        Fault{"TruncatedSource",
              [](CopyTest& t) { fs::resize_file(t.host_source("quenvale.ex_"), fs::file_size(t.host_source("quenvale.ex_")) / 2); },
              9, 9, {}},
        Fault{"ReadOnlyInstallFolder",
              [](CopyTest& t) {
                  t.make_install_dir();
                  fs::permissions(t.c("Quenvale"), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                                  fs::perm_options::remove);
                  if (std::ofstream(t.installed("probe"))) {
                      fs::remove(t.installed("probe"));
                      GTEST_SKIP() << "this user writes into read-only folders (the superuser does)";
                  }
              },
              1, 0, {"user.txt"}},
        Fault{"ReadOnlyDestination",
              [](CopyTest& t) {
                  t.make_install_dir();
                  std::ofstream(t.installed("quenvale.cfg")) << "the user's settings";
                  fs::permissions(t.installed("quenvale.cfg"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
              },
              3, 2, {"user.txt", "quenvale.cfg"}},
        Fault{"FullDisk", [](CopyTest& t) { static_cast<FaultTest&>(t).limit.emplace(100000); }, 9, 9, {}}),
    [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

// Cancel between two ticks: the next tick asks. "Yes" deletes what was installed, the last row
// first, and the folder the setup made; "No" goes on from the same row, a tick every 100 ms.
struct Cancel {
    const char* name;
    int ticks;  // rows copied before Cancel
    UINT answer;
};

void PrintTo(const Cancel& c, std::ostream* os) { *os << c.name; }

class CancelTest : public CopyTest, public ::testing::WithParamInterface<Cancel> {};

TEST_P(CancelTest, TheNextTickAsks) {
    const Cancel& c = GetParam();
    open_dialog();
    tick(c.ticks);
    harness.click(harness.control(dialog, IDCANCEL));
    EXPECT_EQ(installed_count(), c.ticks);
    tick();
    HWND question = message_box(harness, "Question",
                                "Are you sure you want to cancel the setup?\nAll installed files will be removed.");
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(GetWindow(question, GW_OWNER), dialog);
    EXPECT_EQ(installed_count(), c.ticks);
    harness.advance(500);  // the copy timer stopped while the question is open
    EXPECT_EQ(installed_count(), c.ticks);
    harness.click(harness.control(question, c.answer));
    if (c.answer == IDYES) {
        EXPECT_EQ(watch->deleted(), last_first(c.ticks));
        EXPECT_EQ(harness.window(kCopyDialog), nullptr);
        expect_end("Setup canceled", "Program will exit");
        expect_tree({});
        return;
    }
    for (int row = c.ticks + 1; row <= kRows; ++row) {
        tick();
        EXPECT_EQ(installed_count(), row - 1) << "no tick after 50 ms";
        tick();
        EXPECT_EQ(installed_count(), row);
    }
    harness.advance(100);
    EXPECT_EQ(harness.window(kCopyDialog), nullptr);
    expect_handed_over();
    EXPECT_TRUE(watch->deleted().empty());
    expect_all_installed();
}

INSTANTIATE_TEST_SUITE_P(Moments, CancelTest,
                         ::testing::Values(Cancel{"BeforeTheFirstTickYes", 0, IDYES}, Cancel{"BeforeTheFirstTickNo", 0, IDNO},
                                           Cancel{"AtAMiddleTickYes", 7, IDYES}, Cancel{"AtAMiddleTickNo", 7, IDNO},
                                           Cancel{"AfterTheLastRowYes", kRows, IDYES},
                                           Cancel{"AfterTheLastRowNo", kRows, IDNO}),
                         [](const ::testing::TestParamInfo<Cancel>& info) { return std::string(info.param.name); });

// Installing over what the folder already holds: the setup's files are written anew, the
// user's other files stay, and the folder stays after the run.
TEST_F(CopyTest, AnExistingDestinationIsOverwritten) {
    make_install_dir();
    std::ofstream(installed("tarvin.vdt")) << "an older version";
    open_dialog();
    tick(kRows + 1);
    expect_handed_over();
    std::ifstream user(installed("user.txt"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(user), {}), "the user's own");
    expect_all_installed();
}

class RootSourceTest : public CopyTest {
protected:
    RootSourceTest() : CopyTest(setup_test::started_in("")) {}
};

// The medium at the root of a drive: the source paths have two backslashes in a row and
// still name the files.
TEST_F(RootSourceTest, TheFilesAreFoundThroughADoubleBackslash) {
    EXPECT_EQ(read_bytes(host_source("tarvin.vd_")).size(), fs::file_size(fs::path(MEDIUM_DIR) / "tarvin.vd_"));
    fs::remove(host_source("notes.wr_"));
    open_dialog();
    EXPECT_STREQ(workdir, "C:\\");
    tick(11);
    EXPECT_NE(message_box(harness, "Error",
                          "Unable to copy a file:\nFrom=C:\\\\notes.wr_\nTo=C:\\Quenvale\\notes.wri\nProgram will exit"),
              nullptr);
    EXPECT_EQ(installed_count(), 11);
    harness.press(VK_RETURN);
    EXPECT_EQ(watch->deleted(), last_first(11));
    expect_end("Setup error", kErrorStepText);
    expect_tree({});
}

}  // namespace
