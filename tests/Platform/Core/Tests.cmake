zeph_add_test(NAME test_platform_core SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_PlatformCore.cpp)
