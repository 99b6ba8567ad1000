zeph_add_test(NAME test_sample_service SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_SampleService.cpp LIBS Qt6::Network Qt6::Sql)
