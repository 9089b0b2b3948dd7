# Included from resources/CMakeLists.txt, where the resource compiler is set up: the platform's
# icons and cursor become part of w32_resource.
w32_embedded_resources(w32_system_resources ${CMAKE_CURRENT_LIST_DIR}/system.rc w32_system_res)
target_link_libraries(w32_resource PUBLIC w32_system_resources)
