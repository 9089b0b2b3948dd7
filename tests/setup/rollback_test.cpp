// A reinstall over an installation that its user has changed, stopped at every moment of the
// copy: by Cancel, by a failing row, and by a kill of the process running it. Each time the
// prefix ends as it was before the run, file for file (bytes, times, permissions), with nothing
// extra in it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "lz_test_support.h"
#include "program.h"
#include "setup.h"
#include "setup_resources.h"

namespace {

namespace fs = std::filesystem;
using setup_test::kSources;
using setup_test::message_box;

const char* const kCopyDialog = "Quenvale - Decompressing status";
const char* const kShortcutDialog = "Quenvale - Start menu - shortcuts";
const char* const kExistsQuestion = "Directory allready exsist or disk isn't writeable.\nContinue with installation anyway";
const char* const kRecord = "drive_c/WINDOWS/QVRECOV.INI";
constexpr int kRows = 14;


// What a file is: its bytes, its last write time and its permission bits (the read-only
// attribute among them). A folder is only there.
struct Entry {
    bool folder;
    lz_test::Bytes bytes;
    long long modified_ns;
    mode_t mode;
    bool operator==(const Entry&) const = default;
};
using Tree = std::map<std::string, Entry>;

void PrintTo(const Entry& e, std::ostream* os) {
    *os << (e.folder ? "folder" : "file of " + std::to_string(e.bytes.size()) + " bytes") << ", modified "
        << e.modified_ns << ", mode " << std::oct << e.mode << std::dec;
}

Tree tree_of(const std::string& root) {
    Tree tree;
    for (const auto& item : fs::recursive_directory_iterator(root)) {
        struct stat st;
        if (::lstat(item.path().c_str(), &st) != 0) continue;
        const std::string name = fs::relative(item.path(), root).string();
        // The platform's table of 8.3 aliases remembers every name it has given.
        if (name == "shortnames") continue;
        if (S_ISDIR(st.st_mode)) tree[name] = Entry{true, {}, 0, 0};
        else tree[name] = Entry{false, lz_test::read_bytes(item.path().string()),
                                st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec, st.st_mode & 07777};
    }
    return tree;
}

// A prefix that outlives the harnesses run on it, with the medium in C:\SETUP.
class Prefix {
public:
    Prefix() {
        char pattern[] = "/tmp/rollback-test-XXXXXX";
        dir_ = ::mkdtemp(pattern);
    }
    ~Prefix() {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    const std::string& dir() const { return dir_; }
    std::string c(const std::string& relative) const { return dir_ + "/drive_c/" + relative; }
    std::string installed(const std::string& name) const { return c("Quenvale/" + name); }

    w32::testing::Options options() const {
        w32::testing::Options options;
        options.prefix_dir = dir_;
        return options;
    }

    // The prefix made as a harness makes it, and the medium in it.
    void put_medium() const {
        { w32::testing::Harness made(options()); }
        for (const std::string& name : kSources) fs::copy_file(fs::path(MEDIUM_DIR) / name, c("SETUP/") + name);
    }

private:
    std::string dir_;
};

// Through the agreement and the directory dialog into C:\Quenvale, answering Yes when it exists,
// to the copy dialog before its first tick.
void open_copy_dialog(w32::testing::Harness& harness, bool folder_exists) {
    setup_test::clear_program_globals();
    setup_test::start_through_the_directory(harness);
    if (folder_exists) {
        ASSERT_NE(message_box(harness, "Error", kExistsQuestion), nullptr);
        harness.press(VK_RETURN);  // Yes
    }
    harness.advance(100);
    ASSERT_NE(harness.window(kCopyDialog), nullptr);
}

void tick(w32::testing::Harness& harness, int n) {
    for (int i = 0; i < n; ++i) harness.advance(50);
}

// A whole run to its success message, then the user's own changes: a file edited, one touched
// back to an old time, one made private, one deleted, one file of their own added.
void install_and_change(const Prefix& prefix) {
    prefix.put_medium();
    {
        w32::testing::Harness harness(prefix.options());
        open_copy_dialog(harness, false);
        if (::testing::Test::HasFatalFailure()) return;
        tick(harness, kRows + 1);
        ASSERT_NE(harness.window(kShortcutDialog), nullptr);
        harness.press(VK_RETURN);  // Finish
        setup_test::expect_end(harness, "Setup", "Quenvale was successfully installed");
    }
    std::ofstream(prefix.installed("tarvin.vdt"), std::ios::app) << "the user's edit";
    const timespec old_times[2] = {{978307200, 0}, {978307200, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, prefix.installed("quenvale.cfg").c_str(), old_times, 0), 0);
    fs::permissions(prefix.installed("notes.wri"), fs::perms::owner_read | fs::perms::owner_write);
    fs::remove(prefix.installed("sample.gif"));
    std::ofstream(prefix.installed("user.txt")) << "the user's own";
}

// How a run is stopped.
enum class Stop { cancel, missing_source };

struct Moment {
    const char* name;
    Stop stop;
    int rows;  // cancel: rows copied before Cancel; missing source: the failing row, from 1
};

void PrintTo(const Moment& m, std::ostream* os) { *os << m.name; }

class ReinstallTest : public ::testing::TestWithParam<Moment> {
protected:
    Prefix prefix;
};

TEST_P(ReinstallTest, GivesBackTheInstallationAsItWas) {
    const Moment& m = GetParam();
    install_and_change(prefix);
    if (HasFatalFailure()) return;
    if (m.stop == Stop::missing_source) fs::remove(prefix.c("SETUP/") + kSources[m.rows - 1]);
    const Tree before = tree_of(prefix.dir());
    w32::testing::Harness harness(prefix.options());
    open_copy_dialog(harness, true);
    if (HasFatalFailure()) return;
    if (m.stop == Stop::cancel) {
        tick(harness, m.rows);
        harness.click(harness.control(harness.window(kCopyDialog), IDCANCEL));
        tick(harness, 1);
        HWND question = message_box(harness, "Question",
                                    "Are you sure you want to cancel the setup?\nAll installed files will be removed.");
        ASSERT_NE(question, nullptr);
        harness.click(harness.control(question, IDYES));
        setup_test::expect_end(harness, "Setup canceled", "Program will exit");
    } else {
        tick(harness, m.rows);
        ASSERT_NE(harness.window("Error"), nullptr);
        harness.press(VK_RETURN);
        setup_test::expect_end(harness, "Setup error",
                               "An error was ocured.\nYou can send me an email on: " SETUP_SUPPORT_EMAIL
                               "\nwith your error message for a instruction how to setup this progam");
    }
    EXPECT_EQ(tree_of(prefix.dir()), before);
}

std::vector<Moment> moments() {
    static const char* const cancel_names[kRows + 1] = {
        "CancelBeforeTheFirstTick", "CancelAfterRow1",  "CancelAfterRow2",  "CancelAfterRow3",  "CancelAfterRow4",
        "CancelAfterRow5",          "CancelAfterRow6",  "CancelAfterRow7",  "CancelAfterRow8",  "CancelAfterRow9",
        "CancelAfterRow10",         "CancelAfterRow11", "CancelAfterRow12", "CancelAfterRow13", "CancelAtTheLastRow"};
    std::vector<Moment> all;
    for (int rows = 0; rows <= kRows; ++rows) all.push_back({cancel_names[rows], Stop::cancel, rows});
    all.push_back({"ErrorAtRow1", Stop::missing_source, 1});
    all.push_back({"ErrorAtRow7", Stop::missing_source, 7});
    all.push_back({"ErrorAtRow14", Stop::missing_source, 14});
    return all;
}

INSTANTIATE_TEST_SUITE_P(Moments, ReinstallTest, ::testing::ValuesIn(moments()),
                         [](const ::testing::TestParamInfo<Moment>& info) { return std::string(info.param.name); });

// A process running the real setup killed with SIGKILL, then a start on the same prefix.
enum class KillAt {
    after_rows,   // between two ticks, once `rows` rows are copied
    inside_row,   // in row `rows`, from 1: its source is a FIFO, so the kill comes while the row
                  // waits to read it, after its destination was kept aside
    shortcut_dialog,  // the copy done
};

struct Kill {
    const char* name;
    bool reinstall;
    KillAt at;
    int rows;
};

void PrintTo(const Kill& k, std::ostream* os) { *os << k.name; }

class KillTest : public ::testing::TestWithParam<Kill> {
protected:
    // The child runs the setup to the moment and waits there to be killed. It never returns.
    [[noreturn]] void run_child(int ready_fd) {
        const Kill& k = GetParam();
        {
            w32::testing::Harness harness(prefix.options());
            open_copy_dialog(harness, k.reinstall);
            tick(harness, k.at == KillAt::shortcut_dialog ? kRows + 1 : k.rows);
            const char ready = 1;
            (void)!::write(ready_fd, &ready, 1);
            for (;;) ::pause();
        }
    }

    // Starts the child and kills it once it stands where the case says.
    void kill_child_at_the_moment(const std::string& fifo) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            run_child(ready[1]);
        }
        ::close(ready[1]);
        if (fifo.empty()) {
            char byte;
            ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        } else {
            // A writer's open succeeds once the row is opening its source; a child that died on
            // the way is a failure, not a wait without end.
            int fd;
            while ((fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK)) < 0) {
                ASSERT_EQ(errno, ENXIO);
                int status;
                ASSERT_EQ(::waitpid(child, &status, WNOHANG), 0) << "the child ended before the row";
                ::usleep(1000);
            }
            ::close(fd);
        }
        ::close(ready[0]);
        ::kill(child, SIGKILL);
        int status;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
    }

    Prefix prefix;
};

TEST_P(KillTest, TheNextStartRollsBack) {
    const Kill& k = GetParam();
    if (k.reinstall) install_and_change(prefix);
    else prefix.put_medium();
    if (HasFatalFailure()) return;
    const Tree before = tree_of(prefix.dir());
    std::string fifo;
    if (k.at == KillAt::inside_row) {
        fifo = prefix.c("SETUP/") + kSources[k.rows - 1];
        fs::rename(fifo, fifo + ".aside");
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    }
    kill_child_at_the_moment(fifo);
    if (HasFatalFailure()) return;
    if (!fifo.empty()) fs::rename(fifo + ".aside", fifo);
    EXPECT_EQ(fs::exists(prefix.dir() + "/" + kRecord), k.at != KillAt::shortcut_dialog);
    if (k.reinstall && k.at == KillAt::inside_row) {
        // The kill came after the row had kept its destination aside.
        int kept = 0;
        for (const auto& item : fs::directory_iterator(prefix.c("Quenvale")))
            kept += item.path().filename().string().rfind("QVK", 0) == 0;
        EXPECT_EQ(kept, k.rows - (k.rows > 13 ? 1 : 0));  // sample.gif, row 13, was deleted by the user
    }

    w32::testing::Harness harness(prefix.options());
    setup_test::clear_program_globals();
    harness.start_winmain(WinMain, setup_resources());
    harness.advance(100);
    ASSERT_NE(harness.window("Quenvale - Agreement"), nullptr) << "the setup starts normally";
    const Tree after = tree_of(prefix.dir());
    if (k.at != KillAt::shortcut_dialog) {
        EXPECT_EQ(after, before);
        return;
    }
    // A complete copy stays, with the kept files gone: the installation of this run.
    EXPECT_FALSE(after.count(kRecord));
    Tree folder, folder_before;
    for (const auto& [name, entry] : after)
        if (name.rfind("drive_c/Quenvale/", 0) == 0) folder[name] = entry;
    for (const auto& [name, entry] : before)
        if (name.rfind("drive_c/Quenvale/", 0) == 0) folder_before[name] = entry;
    EXPECT_EQ(folder.size(), size_t(kRows + 1));  // the rows and the user's own file
    EXPECT_EQ(folder.at("drive_c/Quenvale/user.txt"), folder_before.at("drive_c/Quenvale/user.txt"));
    EXPECT_NE(folder.at("drive_c/Quenvale/tarvin.vdt").bytes, folder_before.at("drive_c/Quenvale/tarvin.vdt").bytes);
}

std::vector<Kill> kills() {
    static const char* const after_names[kRows + 1] = {
        "ReinstallBeforeTheFirstTick", "ReinstallAfterRow1",  "ReinstallAfterRow2",  "ReinstallAfterRow3",
        "ReinstallAfterRow4",          "ReinstallAfterRow5",  "ReinstallAfterRow6",  "ReinstallAfterRow7",
        "ReinstallAfterRow8",          "ReinstallAfterRow9",  "ReinstallAfterRow10", "ReinstallAfterRow11",
        "ReinstallAfterRow12",         "ReinstallAfterRow13", "ReinstallAfterTheLastRow"};
    std::vector<Kill> all = {{"FirstInstallBeforeTheFirstTick", false, KillAt::after_rows, 0},
                             {"FirstInstallAfterRow7", false, KillAt::after_rows, 7},
                             {"FirstInstallInsideRow7", false, KillAt::inside_row, 7}};
    for (int rows = 0; rows <= kRows; ++rows) all.push_back({after_names[rows], true, KillAt::after_rows, rows});
    all.push_back({"ReinstallInsideRow1", true, KillAt::inside_row, 1});
    all.push_back({"ReinstallInsideRow7", true, KillAt::inside_row, 7});
    all.push_back({"ReinstallInsideRow14", true, KillAt::inside_row, 14});
    all.push_back({"ReinstallInTheShortcutDialog", true, KillAt::shortcut_dialog, 0});
    return all;
}

INSTANTIATE_TEST_SUITE_P(Moments, KillTest, ::testing::ValuesIn(kills()),
                         [](const ::testing::TestParamInfo<Kill>& info) { return std::string(info.param.name); });

// Records found at start, as a setup stopped at one instant or another leaves them, or as
// something else has made them: what the start does with each, before the agreement appears.
struct Found {
    const char* name;
    const char* record;                   // the record's text
    std::map<std::string, std::string> files;  // the installation folder before the start
    std::map<std::string, std::string> left;   // and after it
    bool acted_on;                        // false: the record does not read, and all stays
};

void PrintTo(const Found& f, std::ostream* os) { *os << f.name; }

class RecordTest : public ::testing::TestWithParam<Found> {
protected:
    std::map<std::string, std::string> folder() const {
        std::map<std::string, std::string> files;
        if (!fs::exists(prefix.c("Quenvale"))) return files;
        for (const auto& item : fs::directory_iterator(prefix.c("Quenvale"))) {
            const lz_test::Bytes bytes = lz_test::read_bytes(item.path().string());
            files[item.path().filename().string()] = std::string(bytes.begin(), bytes.end());
        }
        return files;
    }

    Prefix prefix;
};

TEST_P(RecordTest, IsRolledBackOrLeftAlone) {
    const Found& f = GetParam();
    prefix.put_medium();
    if (!f.files.empty()) fs::create_directories(prefix.c("Quenvale"));
    for (const auto& [name, text] : f.files) std::ofstream(prefix.installed(name)) << text;
    const std::string record = prefix.dir() + "/" + kRecord;
    std::ofstream(record) << f.record;

    setup_test::StderrCapture capture;
    w32::testing::Harness harness(prefix.options());
    setup_test::clear_program_globals();
    harness.start_winmain(WinMain, setup_resources());
    const std::string err = capture.text();
    harness.advance(100);
    ASSERT_NE(harness.window("Quenvale - Agreement"), nullptr) << "the setup starts normally";
    EXPECT_EQ(folder(), f.left);
    if (f.acted_on) {
        EXPECT_FALSE(fs::exists(record));
        EXPECT_EQ(err, "");
        return;
    }
    const lz_test::Bytes kept = lz_test::read_bytes(record);
    EXPECT_EQ(std::string(kept.begin(), kept.end()), f.record);
    EXPECT_EQ(err, "C:\\WINDOWS\\QVRECOV.INI: this record of an unfinished setup does not read as one; it is left as it is\n");
}

const std::map<std::string, std::string> kNewAndKept = {
    {"tarvin.vdt", "new 1"}, {"moslen.vdt", "new 2"}, {"QVK00001.TMP", "old 2"}, {"user.txt", "the user's"}};

INSTANTIATE_TEST_SUITE_P(
    Records, RecordTest,
    ::testing::Values(
        Found{"RowsToRollBack", "[Copy]\nDirectory=C:\\Quenvale\nRow1=new\nRow2=QVK00001.TMP\n", kNewAndKept,
              {{"moslen.vdt", "old 2"}, {"user.txt", "the user's"}}, true},
        // Stopped between the record of a row and its rename: the old file is still in place.
        Found{"AKeptNameNeverMoved", "[Copy]\nDirectory=C:\\Quenvale\nRow1=QVK00001.TMP\n",
              {{"tarvin.vdt", "old 1"}}, {{"tarvin.vdt", "old 1"}}, true},
        Found{"AFolderOfItsOwn", "[Copy]\nDirectory=C:\\Quenvale\nCreated=1\nRow1=new\n", {{"tarvin.vdt", "new 1"}},
              {}, true},
        // Every row in place: only the kept files go.
        Found{"ACompleteCopy", "[Copy]\nDirectory=C:\\Quenvale\nRow1=new\nRow2=QVK00001.TMP\nCopied=1\n",
              kNewAndKept, {{"tarvin.vdt", "new 1"}, {"moslen.vdt", "new 2"}, {"user.txt", "the user's"}}, true},
        Found{"ARowMissingBetween", "[Copy]\nDirectory=C:\\Quenvale\nRow2=QVK00001.TMP\n", kNewAndKept, kNewAndKept,
              false},
        Found{"AKeptNameOutsideTheFolder", "[Copy]\nDirectory=C:\\Quenvale\nRow1=..\\user.txt\n", kNewAndKept,
              kNewAndKept, false},
        Found{"ARelativeDirectory", "[Copy]\nDirectory=Quenvale\nRow1=new\n", kNewAndKept, kNewAndKept, false},
        Found{"NoDirectory", "[Copy]\nRow1=new\n", kNewAndKept, kNewAndKept, false},
        Found{"AFlagOtherThanOne", "[Copy]\nDirectory=C:\\Quenvale\nCreated=yes\nRow1=new\n", kNewAndKept,
              kNewAndKept, false},
        Found{"NotAProfile", "\x01\x02 binary \xff", kNewAndKept, kNewAndKept, false}),
    [](const ::testing::TestParamInfo<Found>& info) { return std::string(info.param.name); });

// While a record that does not read lies in the way, a whole run keeps no record of its own and
// leaves that one as it was.
TEST(ForeignRecord, StaysThroughAWholeRun) {
    Prefix prefix;
    prefix.put_medium();
    const std::string record = prefix.dir() + "/" + kRecord;
    const std::string text = "[Copy]\nRow3=new\n";
    std::ofstream(record) << text;
    setup_test::StderrCapture capture;
    w32::testing::Harness harness(prefix.options());
    open_copy_dialog(harness, false);
    if (::testing::Test::HasFatalFailure()) return;
    tick(harness, 1);
    const lz_test::Bytes during = lz_test::read_bytes(record);
    EXPECT_EQ(std::string(during.begin(), during.end()), text);
    tick(harness, kRows);
    ASSERT_NE(harness.window(kShortcutDialog), nullptr);
    const lz_test::Bytes after = lz_test::read_bytes(record);
    EXPECT_EQ(std::string(after.begin(), after.end()), text);
    EXPECT_NE(capture.text().find("QVRECOV.INI: this record"), std::string::npos);
}

}  // namespace
