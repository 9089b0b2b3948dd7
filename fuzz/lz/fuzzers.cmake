# The SZDD expander: alone, and against libmspack's decompressor. The LZ services' fault and
# handle tests also run sanitized.
if(NOT TARGET PkgConfig::MSPACK)
    pkg_check_modules(MSPACK REQUIRED IMPORTED_TARGET libmspack)
endif()

set(lz_expander_sources
    ${ROOT}/platform/lz/szdd_decoder.cpp
    ${ROOT}/platform/lz/szdd_format.cpp)

w32_fuzzer(lz_decoder_fuzzer
    SOURCES ${ROOT}/fuzz/lz/decoder_fuzzer.cpp ${lz_expander_sources}
    SEEDS ${CMAKE_CURRENT_LIST_DIR}/seeds RUNS 600)

w32_fuzzer(lz_differential_fuzzer
    SOURCES ${ROOT}/fuzz/lz/differential_fuzzer.cpp ${lz_expander_sources}
    LIBS PkgConfig::MSPACK
    SEEDS ${CMAKE_CURRENT_LIST_DIR}/seeds RUNS 800)

file(GLOB lz_services_sources CONFIGURE_DEPENDS ${ROOT}/platform/lz/*.cpp ${ROOT}/platform/kernel/*.cpp)
w32_sanitized_test(lz_services_test
    SOURCES ${ROOT}/tests/lz/lz_faults_test.cpp ${ROOT}/tests/lz/lz_api_test.cpp ${ROOT}/tests/lz/lz_test_support.cpp
            ${ROOT}/tools/lzcompress/szdd_encoder.cpp ${lz_services_sources})
if(TARGET lz_services_test)
    target_include_directories(lz_services_test PRIVATE ${ROOT}/tools/lzcompress)
endif()
