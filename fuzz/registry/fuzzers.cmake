# The REGEDIT4 parser, seeded with a store; the registry and profile tests also run sanitized.
w32_fuzzer(registry_regedit4_fuzzer
    SOURCES ${ROOT}/fuzz/registry/regedit4_fuzzer.cpp ${ROOT}/platform/registry/regedit4.cpp
            ${ROOT}/platform/registry/key_tree.cpp ${ROOT}/platform/registry/value_list.cpp ${ROOT}/platform/registry/byte_arena.cpp
            ${ROOT}/platform/kernel/ansichar.cpp
    SEEDS ${CMAKE_CURRENT_LIST_DIR}/seeds RUNS 2000)

file(GLOB registry_services_sources CONFIGURE_DEPENDS ${ROOT}/platform/registry/*.cpp ${ROOT}/platform/profile/*.cpp
    ${ROOT}/platform/kernel/*.cpp)
w32_sanitized_test(registry_services_test
    SOURCES ${ROOT}/tests/registry/regedit4_test.cpp ${ROOT}/tests/registry/registry_api_test.cpp
            ${ROOT}/tests/registry/store_file_test.cpp ${ROOT}/tests/registry/profile_test.cpp
            ${ROOT}/tests/registry/value_list_test.cpp
            ${registry_services_sources})
if(TARGET registry_services_test)
    target_include_directories(registry_services_test PRIVATE ${ROOT}/tests/kernel)
endif()
