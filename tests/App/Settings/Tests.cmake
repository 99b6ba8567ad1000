zeph_add_test(NAME test_settings_records SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_SettingsRecords.cpp LIBS ZephAppCore)
