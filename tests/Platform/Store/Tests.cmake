zeph_add_test(NAME test_platform_store SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_ObjectStore.cpp)
