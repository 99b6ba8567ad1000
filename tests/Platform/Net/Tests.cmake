zeph_add_test(NAME test_platform_net SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_PlatformNet.cpp)
