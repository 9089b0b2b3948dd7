# Windows path resolution, fed arbitrary text.
w32_fuzzer(kernel_path_fuzzer
    SOURCES ${ROOT}/fuzz/kernel/path_fuzzer.cpp ${ROOT}/platform/kernel/winpath.cpp
            ${ROOT}/platform/kernel/ansichar.cpp
    SEEDS ${CMAKE_CURRENT_LIST_DIR}/seeds RUNS 4000)
