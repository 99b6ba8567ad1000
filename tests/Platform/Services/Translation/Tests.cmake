zeph_add_test(NAME test_translation_engine SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_TranslationEngine.cpp)
zeph_add_test(NAME test_translation_apertium SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_ApertiumTranslation.cpp)
