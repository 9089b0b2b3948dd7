// The trace lines written while a test has channels on, to a file of its own; addresses, which
// differ from run to run, read as ADDR.
#pragma once
#include "kernel/trace.h"

#include <gtest/gtest.h>

#include <fstream>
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
