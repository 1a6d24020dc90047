#include "support/operatorsteps.h"

#include "cards/frmcartones.h"
#include "claims/frmcomprobacion.h"
#include "ui/controls.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

QString titleOf(const QWidget* window)
{
    return window == nullptr ? QStringLiteral("none") : window->windowTitle();
}

int plays(const QStringList& log, const QString& player)
{
    return static_cast<int>(log.count(player + QStringLiteral(" Play")));
}

// Closes whatever is open, top first: No to a question, a rejecting verdict, and the
// other windows as their close box would.
void unwind(OperatorRig& rig)
{
    for (int guard = 0; guard < 10; ++guard) {
        QWidget* open = QApplication::activeModalWidget();
        if (open == nullptr)
            return;
        if (auto* box = qobject_cast<QMessageBox*>(open)) {
            box->button(QMessageBox::No)->click();
        } else if (auto* check = qobject_cast<FrmComprobacion*>(open)) {
            (check->cmdLineaInc->isHidden() ? check->cmdBingoInc : check->cmdLineaInc)->click();
        } else if (auto* dialog = qobject_cast<QDialog*>(open)) {
            dialog->reject();
        }
        QCoreApplication::processEvents();
    }
    Q_UNUSED(rig)
}

// Lets the program and the platform handle what is pending: windows given back the keys,
// activated, and deleted once closed.
void settle()
{
    for (int turn = 0; turn < 5; ++turn) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace

QString snapshot(OperatorRig& rig)
{
    QStringList open;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->isModal())
            open << window->windowTitle();
    open.sort();
    const QStringList& log = rig.fakes.sound.log;
    QStringList heard;
    for (const QString& cue : {QStringLiteral("sonComen"), QStringLiteral("sonLínea"), QStringLiteral("sonBingo"),
                               QStringLiteral("sonLincorr"), QStringLiteral("sonLininco"), QStringLiteral("sonCartón")})
        heard << QStringLiteral("%1 %2").arg(cue).arg(plays(log, cue));
    return QStringLiteral("open [%1]; keys to %2; cantados %3, pausa %4, final %5, drawing %6; %7; printed %8; "
                          "hints %9; ended %10")
        .arg(open.join(QStringLiteral(", ")), titleOf(QApplication::activeWindow()))
        .arg(rig.caller.game().cantados())
        .arg(rig.caller.game().pausa())
        .arg(rig.caller.game().FinalPartida())
        .arg(rig.caller.game().timer().isActive())
        .arg(heard.join(QStringLiteral(", ")))
        .arg(rig.fakes.printing.pages.size())
        .arg(rig.caller.hintsShown())
        .arg(rig.fakes.end.ends);
}

QString run(OperatorRig& rig, const QList<std::function<void()>>& steps)
{
    QString seen;
    QEventLoop loop;
    bool done = false;
    std::function<void(int)> next;
    // A step is posted before the one ahead of it runs, since that one may wait in a window
    // it opened; it goes to the back of the queue a few times first, so that what the step
    // ahead posted (a window restored, the keys given back) is handled before it.
    std::function<void(int, int)> post = [&](int index, int bounces) {
        QMetaObject::invokeMethod(
            &loop, [&post, &next, index, bounces] { bounces > 0 ? post(index, bounces - 1) : next(index); },
            Qt::QueuedConnection);
    };
    next = [&](int index) {
        if (index == steps.size()) {
            // What the platform does next (a window activated, say) is done first.
            settle();
            seen = snapshot(rig);
            unwind(rig);
            done = true;
            loop.quit();
            return;
        }
        post(index + 1, 3);
        steps.at(index)();
    };
    post(0, 0);
    // A step that waits in a window nothing closes would hang the test: it is given ten
    // seconds.
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        unwind(rig);
        loop.quit();
    });
    deadline.start(10000);
    loop.exec();
    if (!done)
        return QStringLiteral("timed out");
    settle();
    if (QApplication::activeModalWidget() != nullptr)
        return QStringLiteral("left open: ") + seen;
    return seen;
}

Steps tap(const keys::Named& key)
{
    const QString text = QString::fromLatin1(key.text);
    return {[&key, text] { keys::press(key.qtKey, text); }, [&key, text] { keys::release(key.qtKey, text); }};
}

Steps gesture(const QString& how, const keys::Named& key)
{
    const QString text = QString::fromLatin1(key.text);
    Steps steps{[] { keys::pause(1000); }}; // the window has been up a while
    if (how == QLatin1String("tap"))
        return steps + tap(key);
    if (how == QLatin1String("double"))
        return steps + tap(key) + tap(key);
    // Held: what the X server sends with detectable auto-repeat (presses alone), and what
    // Qt makes of the older release-and-press pairs, flagged or not; held slowly, the first
    // repeat comes after the keyboard's repeat delay.
    steps << [&key, text] { keys::press(key.qtKey, text); };
    if (how == QLatin1String("held slowly"))
        steps << [] { keys::pause(static_cast<int>(GuardedProgramRig::kRepeatDelay)); };
    for (int i = 0; i < 25; ++i) {
        steps << [&key, text, i] {
            if (i < 10 || i >= 20)
                keys::repeatPresses(key.qtKey, text, 1);
            else if (i < 15)
                keys::repeat(key.qtKey, text, 1);
            else
                keys::repeatUnflagged(key.qtKey, text, 1);
        };
    }
    steps << [&key, text] { keys::release(key.qtKey, text); };
    return steps;
}

Steps opening(OperatorRig& rig, const QString& window)
{
    Steps steps{[] { keys::pause(1000); }};
    if (window == QLatin1String("caller"))
        return steps;
    if (window == QLatin1String("help"))
        return steps + tap(keys::named(QStringLiteral("F1")));
    if (window == QLatin1String("chooser") || window == QLatin1String("printing")) {
        steps += tap(keys::named(QStringLiteral("C")));
        if (window == QLatin1String("printing")) {
            steps << [] { keys::pause(1000); };
            steps << [] {
                auto* chooser = qobject_cast<FrmCartones*>(QApplication::activeModalWidget());
                QVERIFY(chooser != nullptr);
                QTest::mouseClick(chooser->cmdCarton.at(7), Qt::LeftButton);
            };
        }
        return steps;
    }
    if (window == QLatin1String("panel"))
        return steps << [&rig] { QTest::mouseClick(&rig.caller, Qt::LeftButton, {}, QPoint(20, 300)); };
    if (window == QLatin1String("start question"))
        return steps + tap(keys::named(QStringLiteral("Enter")));
    return steps + tap(keys::named(QStringLiteral("Escape"))); // the leave question
}
