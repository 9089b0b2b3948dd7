// The trace lines written while a test has channels on, to a file of its own; addresses, which
// differ from run to run, read as ADDR.
#pragma once
#include "kernel/trace.h"

#include <gtest/gtest.h>

#include <winbase.h>

#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

class TraceLog {
public:
    TraceLog(std::string path, const char* channels) : path_(std::move(path)) {
        std::string reason;
        EXPECT_TRUE(w32::trace::configure(channels, path_, reason)) << reason;
    }
    ~TraceLog() {
        std::string ignored;
        w32::trace::configure("", "", ignored);
    }
    std::vector<std::string> lines() const {
        static const std::regex address("0x[0-9a-f]{9,}");
        std::ifstream in(path_);
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) out.push_back(std::regex_replace(line, address, "ADDR"));
        return out;
    }

private:
    std::string path_;
};

// A call and the line it writes; a call of two traced functions writes two lines.
struct TracedCall {
    std::function<void()> call;
    std::string lines;
};

// Makes the calls with the channel named `channel` on, then with every other channel on: they
// write their lines, then nothing.
inline void expect_trace(const std::string& log_path, const std::string& channel,
                         const std::vector<TracedCall>& calls) {
    for (const bool on : {true, false}) {
        const std::string channels = on ? "+" + channel : "+all,-" + channel;
        const TraceLog log(log_path, channels.c_str());
        SetLastError(0);
        std::string expected, written;
        for (const TracedCall& row : calls) {
            row.call();
            if (on) expected += row.lines + "\n";
        }
        for (const std::string& line : log.lines()) written += line + "\n";
        EXPECT_EQ(written, expected) << channels;
    }
}
