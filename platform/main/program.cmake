# w32_program(<name> SOURCES <file.c>... RESOURCES <script.rc>) builds a Win32 program against the
# platform: <name>_program holds its code (WinMain and the rest, C sources as C11), <name>_resources
# its compiled resource script, and the executable <name> both with the platform's entry point.
# Tests link <name>_program and <name>_resources and run WinMain under the harness.
include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/../../resources/rc.cmake)

function(w32_program name)
    cmake_parse_arguments(P "" "RESOURCES" "SOURCES" ${ARGN})
    add_library(${name}_program STATIC ${P_SOURCES})
    set_target_properties(${name}_program PROPERTIES C_STANDARD 11 C_STANDARD_REQUIRED ON C_EXTENSIONS OFF)
    target_link_libraries(${name}_program PUBLIC w32 m)
    w32_embedded_resources(${name}_resources ${P_RESOURCES} w32_module_res)
    add_executable(${name})
    target_link_libraries(${name} PRIVATE w32main ${name}_program ${name}_resources)
endfunction()
