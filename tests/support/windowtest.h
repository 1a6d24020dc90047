#pragma once

#include <QObject>

// The base of every test class. After each test function no top-level window may be left
// over: each window a test makes, and each window the program makes for it, must be gone
// with the objects that own it. Leftovers fail the test function and are then destroyed,
// so that the next one starts clean. A test class with a cleanup() of its own calls this
// one from it.
class WindowTest : public QObject
{
    Q_OBJECT
  protected slots:
    void cleanup();
};
