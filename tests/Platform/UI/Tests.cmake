zeph_add_test(NAME test_platform_ui_controllers SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_UiControllers.cpp)
zeph_add_test(NAME test_platform_ui_views SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_UiViews.cpp)
zeph_add_test(NAME test_platform_ui_collection SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_UiCollection.cpp)
