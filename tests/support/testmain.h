#pragma once

#include <QtTest>

// QTEST_MAIN, with the test object made inside a function of its own: it and the
// application are gone before main returns.
#define BOLICANTO_TEST_MAIN(TestObject)                                                                                \
    static int runTests(int argc, char* argv[])                                                                        \
    {                                                                                                                  \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                                             \
        QTEST_MAIN_SETUP()                                                                                             \
        TestObject tc;                                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&tc, argc, argv);                                                                          \
    }                                                                                                                  \
    int main(int argc, char* argv[])                                                                                   \
    {                                                                                                                  \
        return runTests(argc, argv);                                                                                   \
    }
