#include "support/keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QtTest/qtestkeyboard.h>

namespace keys {

QWidget* target()
{
    // A modal window takes every key, whether or not the platform has activated it yet.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal->focusWidget() != nullptr ? modal->focusWidget() : modal;
    if (QWidget* focus = QApplication::focusWidget())
        return focus;
    return QApplication::activeWindow();
}

namespace {

// Time stamps as the X server gives them, in milliseconds: a held key's repeats come as a
// release and a press of the same instant, a finger's presses some time apart.
quint64 clock = 1000;

void send(QEvent::Type type, int key, const QString& text, bool autoRepeat, quint64 timestamp,
          Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // A release after the key's window has closed goes nowhere.
    QWidget* to = target();
    if (to == nullptr)
        return;
    // As from the platform, a press is offered to the shortcuts (a button's Alt+letter among
    // them) first; one of them may take it.
    if (type == QEvent::KeyPress && qt_sendShortcutOverrideEvent(to, timestamp, key, modifiers, text, autoRepeat))
        return;
    QKeyEvent event(type, key, modifiers, text, autoRepeat);
    event.setTimestamp(timestamp);
    QApplication::sendEvent(to, &event);
}

} // namespace

const Named& named(const QString& name)
{
    for (const Named& key : kKnown)
        if (name == QLatin1String(key.name))
            return key;
    qFatal("keys: no key named \"%s\"", qPrintable(name));
}

void press(int key, const QString& text, bool autoRepeat, Qt::KeyboardModifiers modifiers)
{
    clock += 50;
    send(QEvent::KeyPress, key, text, autoRepeat, clock, modifiers);
}

void release(int key, const QString& text, bool autoRepeat, Qt::KeyboardModifiers modifiers)
{
    clock += 50;
    send(QEvent::KeyRelease, key, text, autoRepeat, clock, modifiers);
}

void tap(int key, const QString& text)
{
    press(key, text);
    release(key, text);
}

void repeat(int key, const QString& text, int times)
{
    for (int i = 0; i < times; ++i) {
        clock += 33;
        send(QEvent::KeyRelease, key, text, true, clock);
        send(QEvent::KeyPress, key, text, true, clock);
    }
}

void repeatUnflagged(int key, const QString& text, int times)
{
    for (int i = 0; i < times; ++i) {
        clock += 33;
        send(QEvent::KeyRelease, key, text, false, clock);
        send(QEvent::KeyPress, key, text, false, clock);
    }
}

void repeatPresses(int key, const QString& text, int times, Qt::KeyboardModifiers modifiers)
{
    for (int i = 0; i < times; ++i) {
        clock += 33;
        send(QEvent::KeyPress, key, text, false, clock, modifiers);
    }
}

quint64 now()
{
    return clock;
}

std::function<qint64()> guardClock()
{
    return [] { return static_cast<qint64>(clock); };
}

void pause(int milliseconds)
{
    clock += static_cast<quint64>(milliseconds);
}

} // namespace keys
