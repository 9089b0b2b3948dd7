// A screenshot compared pixel for pixel with the reference picture of the same name, so that a
// change of look fails a test.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "testing/harness.h"

namespace picture_test {

// Takes the screenshot `name`.png of the window (or of the whole screen) into the screenshots
// folder and compares it with reference/`name`.png. When they differ, or the reference is
// missing, it writes diff-`name`.png beside the screenshot: the reference, the screenshot, and
// the pixels that differ in red.
::testing::AssertionResult looks_as_before(const w32::testing::Harness& harness, const std::string& name,
                                           HWND hwnd = nullptr);

}  // namespace picture_test
