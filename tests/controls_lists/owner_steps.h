// Tables of steps for the owner-drawn controls' tests: what each step does through the program,
// and what the parent is asked because of it.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "lists_program.h"

namespace lists_test {

// What the parent of an owner-drawn control was asked since the last call, once the program is idle.
inline std::vector<std::string> owner_requests_since(w32::testing::Harness& harness) {
    harness.run_until_idle();
    std::vector<std::string> lines = program().owner_log;
    program().owner_log.clear();
    return lines;
}

template <typename Fixture>
struct OwnerStep {
    const char* what;
    std::function<void(Fixture&)> act;
    std::vector<std::string> asked;
};

template <typename Fixture>
void run_owner_steps(Fixture& fixture, const std::vector<OwnerStep<Fixture>>& steps) {
    for (const OwnerStep<Fixture>& s : steps) {
        s.act(fixture);
        EXPECT_EQ(owner_requests_since(fixture.harness), s.asked) << s.what;
    }
}

// Adds 5, 2, 9 and 7 to a sorted control without strings, whose parent orders items by their
// data: each new item is compared with the middle of the rest until its place is found, and the
// parent hears it from the control `prefix` names ("" for the list box, "combo ").
inline void expect_placed_by_parent(HWND control, UINT add, UINT get_data, const std::string& prefix) {
    struct Added {
        LPARAM data;
        LRESULT index;
        std::vector<std::string> asked;
    };
    for (const Added& a : std::vector<Added>{{5, 0, {}},
                                             {2, 0, {"compare -1:2 0:5"}},
                                             {9, 2, {"compare -1:9 1:5"}},
                                             {7, 2, {"compare -1:7 1:5", "compare -1:7 2:9"}}}) {
        program().owner_log.clear();
        EXPECT_EQ(SendMessageA(control, add, 0, a.data), a.index) << a.data;
        std::vector<std::string> asked;
        for (const std::string& line : a.asked) asked.push_back(prefix + line);
        EXPECT_EQ(program().owner_log, asked) << a.data;
    }
    std::vector<LPARAM> order;
    for (WPARAM i = 0; i < 4; ++i) order.push_back(SendMessageA(control, get_data, i, 0));
    EXPECT_EQ(order, std::vector<LPARAM>({2, 5, 7, 9}));
}

}  // namespace lists_test
