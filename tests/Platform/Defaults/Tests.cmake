# A helper the tests start as a separate process: it writes, saves in a loop, or reads secrets.
add_executable(defaults_probe ${CMAKE_CURRENT_LIST_DIR}/DefaultsProbe.cpp ${CMAKE_CURRENT_LIST_DIR}/SampleValues.h)
zeph_target_defaults(defaults_probe)
# Started many times over: linked with only the Qt libraries it uses, so it starts quickly.
target_link_libraries(defaults_probe PRIVATE ZephPlatform)
target_link_options(defaults_probe PRIVATE "LINKER:--as-needed")

zeph_add_test(NAME test_platform_defaults
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_Defaults.cpp ${CMAKE_CURRENT_LIST_DIR}/SampleValues.h)
target_compile_definitions(test_platform_defaults PRIVATE ZEPH_DEFAULTS_PROBE="$<TARGET_FILE:defaults_probe>")
add_dependencies(test_platform_defaults defaults_probe)
