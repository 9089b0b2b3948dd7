# COM and the shell link object, C caller included, under the sanitizers. ShellExecuteA needs the
# display's host and stays out.
file(GLOB shell_link_sources CONFIGURE_DEPENDS ${ROOT}/platform/shell/*.cpp ${ROOT}/platform/kernel/*.cpp)
list(FILTER shell_link_sources EXCLUDE REGEX "shell_execute\\.cpp$")
w32_sanitized_test(shell_link_test
    SOURCES ${ROOT}/tests/shell/com_test.cpp ${ROOT}/tests/shell/link_test.cpp ${ROOT}/tests/shell/c_caller.c
            ${shell_link_sources})
if(TARGET shell_link_test)
    target_include_directories(shell_link_test PRIVATE ${ROOT}/tests/kernel)
endif()
