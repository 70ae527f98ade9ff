# The settings file and its credential scrambler, shared by the splash and main windows.
add_library(vendril_settings STATIC
    ${CMAKE_CURRENT_LIST_DIR}/login_check.cpp
    ${CMAKE_CURRENT_LIST_DIR}/scrambler.cpp
    ${CMAKE_CURRENT_LIST_DIR}/settings_file.cpp
    ${CMAKE_CURRENT_LIST_DIR}/settings_hold.cpp
)
target_include_directories(vendril_settings PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(vendril_settings PUBLIC Qt6::Core PRIVATE vendril_platform)

vendril_add_gtest(settings_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/tests/scrambler_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/tests/settings_file_test.cpp
    LIBS vendril_settings vendril_platform vendril_platform_testing vendril_ui Qt6::Core
)
