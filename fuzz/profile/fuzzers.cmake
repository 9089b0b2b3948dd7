# The .ini text, fed arbitrary files.
w32_fuzzer(profile_ini_fuzzer
    SOURCES ${ROOT}/fuzz/profile/ini_fuzzer.cpp ${ROOT}/platform/profile/ini_text.cpp
            ${ROOT}/platform/kernel/ansichar.cpp
    SEEDS ${CMAKE_CURRENT_LIST_DIR}/seeds RUNS 2000)
