zeph_add_test(NAME test_platform_web
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_PlatformWeb.cpp
          ${CMAKE_CURRENT_LIST_DIR}/LoopbackServer.h ${CMAKE_CURRENT_LIST_DIR}/LoopbackServer.cpp)
