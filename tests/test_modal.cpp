/*
 * Opens each modal window, minimizes it from code and checks that it is back on screen by the next
 * step, and that its flags offer no minimize or maximize button. The work is a list of steps
 * handed to run.
 */
#include "support/operatorsteps.h"
#include "support/testmain.h"
#include "support/windowtest.h"

#include <QApplication>
#include <QPointer>
#include <QtTest>

// The operator's modal windows stay up until they are answered: none can be minimized out of
// sight, and one the window manager minimizes all the same comes back.
class ModalTest : public WindowTest
{
    Q_OBJECT
  private slots:
    void modalWindowsStayUp_data();
    void modalWindowsStayUp();
};

void ModalTest::modalWindowsStayUp_data()
{
    QTest::addColumn<QString>("window");
    for (const char* window : {"help", "panel", "chooser", "printing", "leave question"})
        QTest::newRow(window) << QString::fromLatin1(window);
}

void ModalTest::modalWindowsStayUp()
{
    QFETCH(QString, window);
    OperatorRig rig;
    // The question about leaving comes up only with a game under way; the other windows open
    // without one.
    rig.arrange(window == QLatin1String("leave question") ? QStringLiteral("game") : QStringLiteral("no game"));
    bool cameBack = false;
    Qt::WindowFlags flags;
    Steps steps = opening(rig, window);
    // Turns null if the window is destroyed, so the later step can test it safely.
    QPointer<QWidget> open;
    steps << [&] {
        open = QApplication::activeModalWidget();
        QVERIFY(open != nullptr);
        flags = open->windowFlags();
        open->showMinimized();
    };
    steps << [&] { cameBack = open != nullptr && !open->isMinimized() && open->isVisible(); };
    const QString seen = run(rig, steps);
    // The text run returns becomes the failure message.
    QVERIFY2(cameBack, qPrintable(seen));
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::CustomizeWindowHint);
}

BOLICANTO_TEST_MAIN(ModalTest)
#include "test_modal.moc"
