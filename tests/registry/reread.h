// Makes the registry read a store from disk again.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "kernel/atomic_file.h"
#include "kernel/store_file.h"

// Replaces the file with a copy of itself, as another process saving it does.
inline void replace_with_copy(const std::string& path) {
    const auto text = w32::kernel::read_whole_file(path);
    ASSERT_TRUE(text);
    ASSERT_EQ(w32::kernel::write_file_atomically(path, *text), 0);
}
