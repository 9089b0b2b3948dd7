// A key's values against a plain list of them: whatever is set, set again larger or smaller, or
// removed, in whatever case, every value reads back as last set, in the order first set, also
// once the key has copied its values together to drop the space that old ones left.
#include <gtest/gtest.h>
#include <winreg.h>

#include <random>
#include <string>
#include <vector>

#include "kernel/ansichar.h"
#include "registry/value_list.h"

namespace {

using w32::registry::ValueList;

struct Expected {
    std::string name;
    DWORD type;
    std::string data;
};

std::vector<Expected>::iterator named(std::vector<Expected>& values, const std::string& name) {
    return std::find_if(values.begin(), values.end(),
                        [&](const Expected& value) { return w32::kernel::names_equal(value.name, name); });
}

void expect_same(const ValueList& list, const std::vector<Expected>& expected) {
    ASSERT_EQ(list.size(), expected.size());
    size_t position = 0;
    for (const auto value : list) {
        const Expected& want = expected[position++];
        EXPECT_EQ(value.name, want.name);
        EXPECT_EQ(value.type, want.type);
        EXPECT_EQ(value.data, want.data);
        const auto found = list.find(want.name);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->data, want.data);
    }
}

// Names that meet in pairs when case is ignored, data from nothing to a few kilobytes, so that
// values move, shrink in place and leave enough behind for the key to copy them together.
TEST(ValueList, ReadsBackAsAPlainListThroughManyChanges) {
    const std::vector<std::string> names = {"", "A", "a", "Path", "PATH", "Version", "long name of a value", "x"};
    std::mt19937 random(26);
    ValueList list;
    std::vector<Expected> expected;
    for (int step = 0; step < 20000; ++step) {
        const std::string& name = names[random() % names.size()];
        if (random() % 4 == 0) {
            const auto at = named(expected, name);
            EXPECT_EQ(list.remove(name), at != expected.end());
            if (at != expected.end()) expected.erase(at);
        } else {
            const size_t size = random() % 3 == 0 ? random() % 5000 : random() % 40;
            const std::string data(size, static_cast<char>('a' + step % 26));
            const DWORD type = random() % 2 ? REG_SZ : REG_BINARY;
            list.set(name, type, data);
            const auto at = named(expected, name);
            if (at == expected.end())
                expected.push_back({name, type, data});
            else
                *at = {at->name, type, data};  // the first spelling stays
        }
        if (step % 97 == 0) expect_same(list, expected);
    }
    expect_same(list, expected);
    EXPECT_FALSE(list.find("missing"));
}

TEST(ValueList, MarksStayUntilCleared) {
    ValueList list;
    list.set("Loaded", REG_SZ, "1");
    list.set("Set", REG_SZ, "1", true);
    list.set("Loaded", REG_SZ, "2");  // setting without a mark keeps none
    list.set("set", REG_SZ, "2");  // nor takes one away
    EXPECT_FALSE(list.marked(0));
    EXPECT_TRUE(list.marked(1));
    list.unmark_all();
    EXPECT_FALSE(list.marked(1));
}

}  // namespace
