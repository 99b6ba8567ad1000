#pragma once

#include "TestSupport/TestHome.h"

#include <QApplication>
#include <QTest>

// Like QTEST_MAIN, but the run gets a fresh app home before anything reads it.
#define ZEPH_TEST_MAIN(TestClass)                                                                            \
    int main(int argc, char* argv[])                                                                         \
    {                                                                                                        \
        zephtest::TestHome home;                                                                             \
        QApplication app(argc, argv);                                                                        \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                             \
        TestClass testObject;                                                                                \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&testObject, argc, argv);                                                        \
    }
