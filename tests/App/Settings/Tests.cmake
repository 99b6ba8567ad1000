zeph_add_test(NAME test_settings_records SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_SettingsRecords.cpp LIBS ZephAppCore)
zeph_add_test(NAME test_settings_derived SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_SettingsDerived.cpp LIBS ZephAppCore)
zeph_add_test(NAME test_settings_store SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_SettingsStore.cpp LIBS ZephAppCore)
