# Included from resources/CMakeLists.txt, where the resource compiler is set up: the platform's
# icons and cursor become part of w32_resource.
set(system_pictures application error question exclamation information)
list(TRANSFORM system_pictures PREPEND ${CMAKE_CURRENT_LIST_DIR}/pictures/)
list(TRANSFORM system_pictures APPEND .ico)
w32_embedded_resources(w32_system_resources ${CMAKE_CURRENT_LIST_DIR}/system.rc w32_system_res
    DEPENDS ${system_pictures} ${CMAKE_CURRENT_LIST_DIR}/pictures/arrow.cur)
target_link_libraries(w32_resource PUBLIC w32_system_resources)
