// A fresh prefix in a temporary folder, with C:\SETUP as the current directory.
#pragma once
#include "kernel/curdir.h"
#include "kernel/prefix.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class TempPrefix : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kernel-test-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root_ = std::filesystem::canonical(pattern).string();
        saved_cwd_ = std::filesystem::current_path().string();
        prefix_ = root_ + "/prefix";
        std::string reason;
        ASSERT_TRUE(w32::kernel::use_prefix(prefix_, &reason)) << reason;
        make_dir("setup");
        ASSERT_TRUE(w32::kernel::use_current_directory(c("setup")));
    }

    void TearDown() override {
        std::filesystem::current_path(saved_cwd_);
        std::error_code ignored;
        std::filesystem::permissions(root_, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(root_, ignored);
    }

    // The host path of a name relative to drive_c.
    std::string c(const std::string& relative = "") const {
        return relative.empty() ? prefix_ + "/drive_c" : prefix_ + "/drive_c/" + relative;
    }
    void make_dir(const std::string& relative) const { std::filesystem::create_directories(c(relative)); }
    void make_file(const std::string& relative, const std::string& content = "") const {
        std::ofstream(c(relative), std::ios::binary) << content;
    }
    bool exists(const std::string& relative) const {
        struct stat st;
        return ::lstat(c(relative).c_str(), &st) == 0;
    }
    // Rewrites a prefix setting file and loads the prefix again.
    void set_prefix_file(const std::string& name, const std::string& content) const {
        std::ofstream(prefix_ + "/" + name) << content;
        ASSERT_TRUE(w32::kernel::use_prefix(prefix_));
    }

    std::string root_;
    std::string prefix_;
    std::string saved_cwd_;
};
