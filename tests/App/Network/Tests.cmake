zeph_add_test(NAME test_api_router SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_APIRouter.cpp LIBS ZephAppCore)
zeph_add_test(NAME test_network_decisions SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_NetworkDecisions.cpp LIBS ZephAppCore)
zeph_add_test(NAME test_network_service
              SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_NetworkService.cpp ${CMAKE_CURRENT_LIST_DIR}/CannedServer.cpp
                      ${CMAKE_CURRENT_LIST_DIR}/CannedServer.h
              LIBS ZephAppCore)
