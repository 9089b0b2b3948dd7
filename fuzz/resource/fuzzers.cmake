# The resource parser, seeded with the compiled resource images and a corpus minimised from the
# inputs of up to 4 KB that a long run found (small seeds); the byte-level resource tests also run
# sanitized, with the program's real resources compiled in this tree too.
set(resource_parser_sources
    ${ROOT}/platform/resource/reader.cpp ${ROOT}/platform/resource/res_file.cpp
    ${ROOT}/platform/resource/module.cpp ${ROOT}/platform/resource/dialog.cpp
    ${ROOT}/platform/resource/strings.cpp ${ROOT}/platform/resource/icons.cpp
    ${ROOT}/platform/resource/dib.cpp ${ROOT}/platform/resource/text.cpp
    ${ROOT}/platform/kernel/codepage.cpp ${ROOT}/platform/kernel/ansichar.cpp)

w32_fuzzer(resource_fuzzer
    SOURCES ${ROOT}/fuzz/resource/res_fuzzer.cpp ${resource_parser_sources}
    SEEDS ${CMAKE_CURRENT_LIST_DIR}/seeds RUNS 2000)

w32_sanitized_test(resource_parser_test
    SOURCES ${ROOT}/tests/resource/real_module.cpp ${ROOT}/tests/resource/res_builder.cpp
            ${ROOT}/tests/resource/res_file_test.cpp ${ROOT}/tests/resource/dialog_test.cpp
            ${ROOT}/tests/resource/strings_test.cpp ${ROOT}/tests/resource/find_resource_test.cpp
            ${ROOT}/platform/resource/load_string.cpp ${ROOT}/platform/resource/find_resource.cpp
            ${ROOT}/platform/resource/accelerators.cpp
            ${ROOT}/platform/kernel/errors.cpp ${ROOT}/platform/kernel/bounded_copy.cpp ${resource_parser_sources}
    LIBS setup_resources)
if(TARGET resource_parser_test)
    target_compile_definitions(resource_parser_test PRIVATE SOURCE_ROOT="${ROOT}")
endif()
