#include <gtest/gtest.h>

#include "display/clipboard_text.h"

namespace w32::display {
namespace {

struct ClipboardCase {
    const char* name;
    std::string ansi;       // the program's side
    std::string host_utf8;  // the host's side
};

const ClipboardCase round_trips[] = {
    {"plain", "setup", "setup"},
    {"empty", "", ""},
    {"line ends", "one\r\ntwo\r\n", "one\ntwo\n"},
    {"accented", "caf\xE9", "caf\xC3\xA9"},
    {"euro sign", "\x80 5", "\xE2\x82\xAC 5"},
    {"lone carriage return stays", "a\rb", "a\rb"},
};

class ClipboardRoundTrip : public testing::TestWithParam<ClipboardCase> {};

TEST_P(ClipboardRoundTrip, ConvertsBothWays) {
    const ClipboardCase& c = GetParam();
    EXPECT_EQ(host_clipboard_from_ansi(c.ansi), c.host_utf8) << c.name;
    EXPECT_EQ(ansi_from_host_clipboard(c.host_utf8), c.ansi) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, ClipboardRoundTrip, testing::ValuesIn(round_trips));

TEST(ClipboardFromHost, KeepsWindowsLineEndsAndMarksWhatCp1252CannotHold) {
    EXPECT_EQ(ansi_from_host_clipboard("a\r\nb\nc"), "a\r\nb\r\nc");
    EXPECT_EQ(ansi_from_host_clipboard("\n\n"), "\r\n\r\n");
    EXPECT_EQ(ansi_from_host_clipboard("\xE6\x97\xA5"), "?");
}

}  // namespace
}  // namespace w32::display
