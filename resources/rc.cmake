# Compiling resource scripts, for the main build and the sanitizer build alike.
include_guard(GLOBAL)
find_program(W32_LLVM_RC NAMES llvm-rc llvm-rc-19 llvm-rc-18 llvm-rc-17 llvm-rc-16 llvm-rc-15 llvm-rc-14 REQUIRED)

# w32_embedded_resources(<target> <script.rc> <symbol>) makes a static library defining
# `const unsigned char <symbol>[]` and `size_t <symbol>_size`. The pictures a script names lie
# beside it or in its pictures/ folder.
#
# The script is run through the C compiler's preprocessor here rather than by llvm-rc itself:
# llvm-rc only finds a preprocessor named exactly `clang` on PATH. Our headers hold C
# declarations a resource compiler cannot read; llvm-rc drops every line that the line markers
# attribute to a header, so only the scripts' own lines reach it (hence /no-preprocess).
# llvm-rc reads any argument that starts with '/' as an option, so an absolute input path such
# as /check/... would be taken for /C (code page); `--` ends the options before it.
function(w32_embedded_resources target script symbol)
    # Found here rather than when the file is included, so that the function works from any folder.
    get_filename_component(W32_RC_ROOT ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/.. ABSOLUTE)
    # The compiled images also seed the resource parser's fuzz target.
    set(W32_RES_DIR ${CMAKE_BINARY_DIR}/resources/compiled)
    file(MAKE_DIRECTORY ${W32_RES_DIR})
    get_filename_component(name ${script} NAME_WE)
    get_filename_component(script_dir ${script} DIRECTORY)
    set(preprocessed ${CMAKE_CURRENT_BINARY_DIR}/${name}.rc.i)
    set(res ${W32_RES_DIR}/${name}.res)
    set(source ${CMAKE_CURRENT_BINARY_DIR}/${name}_res.cpp)
    file(GLOB pictures CONFIGURE_DEPENDS ${script_dir}/*.ico ${script_dir}/*.cur ${script_dir}/*.bmp
         ${script_dir}/pictures/*)
    add_custom_command(OUTPUT ${preprocessed}
        COMMAND ${CMAKE_C_COMPILER} -E -x c -DRC_INVOKED -I ${W32_RC_ROOT}/platform/include -I ${script_dir}
                -MD -MF ${preprocessed}.d -MT ${preprocessed} ${script} -o ${preprocessed}
        DEPENDS ${script}
        DEPFILE ${preprocessed}.d
        COMMENT "Preprocessing ${name}.rc" VERBATIM)
    add_custom_command(OUTPUT ${res}
        COMMAND ${W32_LLVM_RC} /no-preprocess /I ${script_dir} /FO ${res} -- ${preprocessed}
        DEPENDS ${preprocessed} ${pictures}
        COMMENT "Compiling ${name}.rc" VERBATIM)
    add_custom_command(OUTPUT ${source}
        COMMAND ${CMAKE_COMMAND} -DINPUT=${res} -DOUTPUT=${source} -DSYMBOL=${symbol}
                -P ${W32_RC_ROOT}/resources/embed.cmake
        DEPENDS ${res} ${W32_RC_ROOT}/resources/embed.cmake
        COMMENT "Embedding ${name}.res" VERBATIM)
    add_library(${target} STATIC ${source})
endfunction()

