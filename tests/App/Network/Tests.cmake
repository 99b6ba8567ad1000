zeph_add_test(NAME test_api_router SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_APIRouter.cpp LIBS ZephAppCore)
