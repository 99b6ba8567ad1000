zeph_add_test(NAME test_content_records SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_ContentRecords.cpp LIBS ZephAppCore)
zeph_add_test(NAME test_account_rows SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_AccountRows.cpp LIBS ZephAppCore)
