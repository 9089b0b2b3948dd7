# The controls' destroy-in-notification table, on the whole platform built with the sanitizers,
# so that a control touching its state after its parent destroyed it fails here.
if(COMMAND w32_sanitize)
    w32_embedded_resources(w32_system_resources ${ROOT}/platform/resource/system.rc w32_system_res)
    foreach(module sdl2 freetype2 fontconfig libpng dbus-1)
        if(NOT TARGET PkgConfig::${module})
            pkg_check_modules(${module} REQUIRED IMPORTED_TARGET ${module})
        endif()
    endforeach()
    file(GLOB sanitized_platform_sources CONFIGURE_DEPENDS ${ROOT}/platform/*/*.cpp)
    list(FILTER sanitized_platform_sources EXCLUDE REGEX "/platform/main/")
endif()
w32_sanitized_test(controls_lifetime_test
    SOURCES ${ROOT}/tests/controls_lifetime/destroy_in_notification_test.cpp ${CMAKE_CURRENT_LIST_DIR}/leak_suppressions.cpp
            ${sanitized_platform_sources}
    LIBS setup_resources w32_system_resources PkgConfig::sdl2 PkgConfig::freetype2 PkgConfig::fontconfig
         PkgConfig::libpng PkgConfig::dbus-1)
