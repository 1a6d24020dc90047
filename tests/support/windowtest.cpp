/*
 * Fails a test function that leaves top-level windows behind, naming each by class and title.
 */
#include "support/windowtest.h"

#include <QApplication>
#include <QWidget>
#include <QtTest>

void WindowTest::cleanup()
{
    // Windows handed to deleteLater are gone once their deletion has been delivered.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QWidgetList left = QApplication::topLevelWidgets();
    QStringList names;
    for (QWidget* window : left)
        names << QStringLiteral("%1 \"%2\"")
                     .arg(QString::fromLatin1(window->metaObject()->className()), window->windowTitle());
    // Deleted before the check, because QVERIFY2 returns from the function when it fails.
    qDeleteAll(left);
    QVERIFY2(names.isEmpty(), qPrintable(QStringLiteral("windows left over: ") + names.join(QStringLiteral(", "))));
}
