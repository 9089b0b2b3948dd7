# The platform's stop on the whole platform built with the sanitizers: a program ended while it
# holds something of every folder loses no memory.
w32_sanitized_test(platform_stop_test
    SOURCES ${ROOT}/tests/platform_stop/stop_test.cpp ${sanitized_platform_sources}
    LIBS ${sanitized_platform_libs})
