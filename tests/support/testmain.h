#pragma once

#include "seams/leave.h"

#include <QtTest>

// QTEST_MAIN, ending the way the program does (see leaveProcess).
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
        leaveProcess(runTests(argc, argv));                                                                            \
    }
