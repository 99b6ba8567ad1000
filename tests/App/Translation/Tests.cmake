zeph_add_test(NAME test_translation_manager SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_TranslationManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TranslationTestSupport.h ${CMAKE_CURRENT_LIST_DIR}/TranslationTestSupport.cpp
  LIBS ZephAppCore)
zeph_add_test(NAME test_language_setup SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_LanguageSetup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TranslationTestSupport.h ${CMAKE_CURRENT_LIST_DIR}/TranslationTestSupport.cpp
  LIBS ZephAppCore)
zeph_add_test(NAME test_translation_apertium_app SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_AppApertiumTranslation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TranslationTestSupport.h ${CMAKE_CURRENT_LIST_DIR}/TranslationTestSupport.cpp
  LIBS ZephAppCore)
