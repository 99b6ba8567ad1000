zeph_add_test(NAME test_content_records SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_ContentRecords.cpp LIBS ZephAppCore)
