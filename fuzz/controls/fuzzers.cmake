# The controls' destroy-in-notification table, on the whole platform built with the sanitizers,
# so that a control touching its state after its parent destroyed it fails here.
w32_sanitized_test(controls_lifetime_test
    SOURCES ${ROOT}/tests/controls_lifetime/destroy_in_notification_test.cpp ${sanitized_platform_sources}
    LIBS ${sanitized_platform_libs})
