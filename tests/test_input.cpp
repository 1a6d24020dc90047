#include "cards/frmcartones.h"
#include "claims/frmcomprobacion.h"
#include "fakes/fakes.h"
#include "help/frmayuda.h"
#include "input/inputguard.h"
#include "input/keycodes.h"
#include "panel/frmopciones.h"
#include "startup/forms.h"
#include "support/keys.h"
#include "support/operatorsteps.h"
#include "support/testmain.h"
#include "support/windowtest.h"
#include "ui/controls.h"
#include "ui/placement.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>
#include <xcb/xproto.h>

// Input meant for one window never acts on another: the judge of keys and clicks, tried
// with event sequences as an X server delivers them, and through the real windows.

namespace {

// ---- The judge alone -------------------------------------------------------------------

// Runs one sequence through a judge whose double-click interval is 400 ms, on a keyboard
// whose repeat delay is X's default, 660 ms. Steps: "P key stamp" a press, "P* key stamp" a
// press flagged as a repeat, "R key stamp" and "R* key stamp" releases, "W" a window
// appearing or going, "D" the program losing the keyboard to another, "T ms" the program's
// clock, "K ms" the keyboard's repeat delay, "Y" a platform that flags every repeat (Wayland), "M press|double|release"
// the left mouse button. Returns one mark per event: + went on to the window, - stopped.
QString judged(const QStringList& steps)
{
    InputJudge judge(400, 660);
    qint64 now = 10000;
    QString marks;
    for (const QString& step : steps) {
        const QStringList w = step.split(QLatin1Char(' '));
        const QString& what = w.at(0);
        bool let = true;
        if (what == QLatin1String("W")) {
            judge.windowChanged(now);
            continue;
        }
        if (what == QLatin1String("T")) {
            now = w.at(1).toLongLong();
            continue;
        }
        if (what == QLatin1String("D")) {
            judge.deactivated();
            continue;
        }
        if (what == QLatin1String("K")) {
            judge.setRepeatDelay(w.at(1).toULongLong());
            continue;
        }
        if (what == QLatin1String("Y")) {
            judge.setFlagsEveryRepeat(true);
            continue;
        }
        if (what == QLatin1String("M")) {
            if (w.at(1) == QLatin1String("press"))
                let = judge.mousePress(Qt::LeftButton, now);
            else if (w.at(1) == QLatin1String("double"))
                let = judge.mouseDoubleClick(Qt::LeftButton, now);
            else
                let = judge.mouseRelease(Qt::LeftButton, now);
        } else {
            const int key = keys::named(w.at(1)).qtKey;
            const quint64 stamp = w.at(2).toULongLong();
            const bool flagged = what.endsWith(QLatin1Char('*'));
            let = what.startsWith(QLatin1Char('P')) ? judge.keyPress(key, flagged, stamp, now)
                                                    : judge.keyRelease(key, flagged, stamp, now);
        }
        marks += let ? QLatin1Char('+') : QLatin1Char('-');
    }
    return marks;
}

// Whether one tap of the key does something in that window and situation. Pause is the
// caller window's alone; the space bar answers no question and the help's tabs take it;
// on the caller window the guards of the commands hold.
bool tapActs(const QString& window, const QString& state, const QString& key)
{
    if (key == QLatin1String("Pause"))
        return window == QLatin1String("caller") && state != QLatin1String("no game");
    if (key == QLatin1String("Space") &&
        (window == QLatin1String("help") || window.endsWith(QLatin1String("question"))))
        return false;
    if (window != QLatin1String("caller") || key == QLatin1String("Escape"))
        return true;
    if (state == QLatin1String("no game"))
        return key == QLatin1String("Enter"); // no claim before a game
    if (state == QLatin1String("paused"))
        return false; // no start and no claim while paused
    return true;
}

} // namespace

class InputTest : public WindowTest
{
    Q_OBJECT
  private slots:
    void keysMapToClassicCodes_data();
    void keysMapToClassicCodes();
    void aRepeatDelayChangedWhileActiveIsFollowed();
    void aReleaseQtNeverDeliveredStillCounts_data();
    void aReleaseQtNeverDeliveredStillCounts();
    void judgeOfKeysAndClicks_data();
    void judgeOfKeysAndClicks();
    void aHeldKeyOrADoubleTapActsOnce_data();
    void aHeldKeyOrADoubleTapActsOnce();
    void aDoubleClickNeverPressesTheWindowItOpened_data();
    void aDoubleClickNeverPressesTheWindowItOpened();
    void keysComeBackWhenAWindowCloses_data();
    void keysComeBackWhenAWindowCloses();
    void aDoubleClickThatClosedAWindowLeavesTheKeysWithTheProgram();
    void aButtonsLetterHeldBeforeItsWindowOpenedDoesNothing();
};

void InputTest::judgeOfKeysAndClicks_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("marks");

    QTest::newRow("a tap") << QStringList{"P Enter 1000", "R Enter 1100"} << "++";
    QTest::newRow("held, repeats flagged as X pairs") << QStringList{"P Enter 1000",  "R* Enter 1660", "P* Enter 1660",
                                                                     "R* Enter 1700", "P* Enter 1700", "R Enter 1720"}
                                                      << "+----+";
    // Under load Qt sees the pair apart and flags neither half.
    QTest::newRow("held, a press with its release's stamp")
        << QStringList{"P Enter 1000", "R Enter 1660", "P Enter 1660", "R Enter 1700", "P Enter 1701", "R Enter 1900"}
        << "++-+-+";
    QTest::newRow("held, presses with no release between")
        << QStringList{"P Pause 1000", "P Pause 1660", "P Pause 1700", "P Pause 1740", "R Pause 1750"} << "+---+";
    QTest::newRow("held arrow steps while held")
        << QStringList{"P Right 1000", "P Right 1660", "P Right 1700", "R Right 1710"} << "++++";
    QTest::newRow("two taps a moment apart")
        << QStringList{"P Space 1000", "R Space 1080", "P Space 1200", "R Space 1260"} << "++++";
    QTest::newRow("held across a window, then pressed again")
        << QStringList{"P Escape 1000", "W",       "P Escape 1660", "P Escape 1700",
                       "R Escape 1720", "T 11000", "P Escape 3000", "R Escape 3050"}
        << "+---++";
    QTest::newRow("arrow held across a window")
        << QStringList{"P Left 1000", "W", "P Left 1660", "P Left 1700", "R Left 1720", "T 11000", "P Left 3000"}
        << "+---+";
    // Its release went to a window that had gone: a press long after is a fresh one.
    QTest::newRow("release lost when a window closed")
        << QStringList{"P Escape 1000", "W", "T 12000", "P Escape 4000", "R Escape 4050"} << "+++";
    QTest::newRow("double tap across a window")
        << QStringList{"P Enter 1000", "W",       "R Enter 1080", "T 10150", "P Enter 1150",
                       "R Enter 1230", "T 10500", "P Enter 1500"}
        << "+---+";
    // A window that nothing pressed changed (a timer) silences no key.
    QTest::newRow("a key just after a window it did not cause")
        << QStringList{"W", "T 10100", "P Pause 1000", "T 11000", "P Pause 1660", "R Pause 1700", "P Pause 2500"}
        << "+-++";
    // The keyboard's own repeat delay, however long, is not a second press.
    QTest::newRow("held, repeat delay 1.2 s")
        << QStringList{"K 1200", "P Enter 1000", "P Enter 2200", "P Enter 2240", "P Enter 2280", "R Enter 2300"}
        << "+---+";
    QTest::newRow("held, repeat delay 2 s")
        << QStringList{"K 2000", "P Escape 1000", "P Escape 3000", "P Escape 3040", "R Escape 3060"} << "+--+";
    QTest::newRow("Escape closes a window, Enter just after acts")
        << QStringList{"P Escape 1000", "W", "R Escape 1080", "T 10150", "P Enter 1150", "R Enter 1200"} << "+-++";
    QTest::newRow("Enter, Enter just after across a question")
        << QStringList{"P Enter 1000", "W", "R Enter 1080", "T 10150", "P Enter 1150", "R Enter 1230"} << "+---";
    QTest::newRow("release lost to another program, pressed again")
        << QStringList{"P Escape 1000", "D", "T 10300", "P Escape 1300", "R Escape 1350"} << "+++";
    QTest::newRow("a key down when the program lost the keyboard")
        << QStringList{"P Enter 1000", "D", "P Enter 1100", "R Enter 1200"} << "+++";
    // The X server's clock starts again from 0 after 49.7 days.
    QTest::newRow("held as the server's clock wraps")
        << QStringList{"P Enter 4294967000", "P Enter 4294967290", "P Enter 40", "R Enter 80"} << "+--+";
    QTest::newRow("release lost, pressed again after the server's clock wrapped")
        << QStringList{"P Escape 4294967000", "P Escape 3000", "R Escape 3050"} << "+++";
    QTest::newRow("a held key that came in from another program")
        << QStringList{"P* Enter 1000", "P* Enter 1040", "R Enter 1100", "P Enter 1500"} << "---+";
    QTest::newRow("double click across a window")
        << QStringList{"M press",  "M release", "W",       "T 10150", "M press",
                       "M double", "M release", "T 10500", "M press", "M release"}
        << "++---++";
    // One event is offered to the shortcuts, then to a widget and its parents.
    QTest::newRow("one press seen on its way up")
        << QStringList{"P Enter 1000", "P Enter 1000", "P Enter 1000", "R Enter 1100", "R Enter 1100"} << "+++++";
    QTest::newRow("a refused press seen on its way up")
        << QStringList{"P Enter 1000", "W", "R Enter 1080", "T 10150", "P Enter 1150", "P Enter 1150", "R Enter 1230"}
        << "+----";
    // Wayland: Qt makes the repeats itself and flags each; a release may still be lost as a
    // window opens or closes.
    QTest::newRow("Wayland: release lost as a window opened, the next press acts")
        << QStringList{"Y", "P Escape 1000", "W", "T 10700", "P Escape 1700", "R Escape 1750"} << "+++";
    QTest::newRow("Wayland: held, the flagged repeats never act")
        << QStringList{"Y", "P Enter 1000", "P* Enter 1500", "P* Enter 1530", "R Enter 1600"} << "+--+";
    QTest::newRow("Wayland: held across a window, nothing until released")
        << QStringList{"Y", "P Escape 1000", "W", "P* Escape 1500", "T 10700", "P* Escape 1700", "R Escape 1750"}
        << "+---";
    QTest::newRow("a window before any input changes nothing later")
        << QStringList{"W", "T 10400", "P C 1000", "R C 1050", "M press", "M release"} << "++++";
}

void InputTest::judgeOfKeysAndClicks()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, marks);
    QCOMPARE(judged(steps), marks);
}

void InputTest::aHeldKeyOrADoubleTapActsOnce_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("how");

    const QList<QPair<QString, QStringList>> windows{
        {"caller", {"no game", "game", "paused"}},
        {"help", {"no game", "game", "paused"}},
        {"panel", {"no game", "game", "paused"}},
        {"chooser", {"no game"}},
        {"printing", {"no game"}},
        {"start question", {"game"}},
        {"leave question", {"game", "paused"}},
    };
    for (const auto& [window, states] : windows) {
        for (const QString& state : states) {
            for (const char* key : {"Escape", "Enter", "Space", "Pause"}) {
                for (const char* how : {"held", "held slowly", "double"}) {
                    // Two taps on the caller window are two commands, as they should be.
                    if (window == QLatin1String("caller") && QLatin1String(how) == QLatin1String("double"))
                        continue;
                    QTest::addRow("%s, %s: %s %s", qPrintable(window), qPrintable(state), how, key)
                        << window << state << QString::fromLatin1(key) << QString::fromLatin1(how);
                }
            }
        }
    }
}

void InputTest::aHeldKeyOrADoubleTapActsOnce()
{
    QFETCH(QString, window);
    QFETCH(QString, state);
    QFETCH(QString, key);
    QFETCH(QString, how);
    const keys::Named& named = keys::named(key);

    // The oracle: the same key tapped once, as the windows' own rules say it acts (made once
    // for the held and the doubled key alike).
    static QHash<QString, QString> tapped;
    const QString what = window + QLatin1Char('|') + state + QLatin1Char('|') + key;
    if (!tapped.contains(what)) {
        OperatorRig rig;
        rig.arrange(state);
        tapped.insert(what, run(rig, opening(rig, window) + gesture(QStringLiteral("tap"), named)));
    }
    const QString once = tapped.value(what);
    static QHash<QString, QString> untouched;
    const QString where = window + QLatin1Char('|') + state;
    if (!untouched.contains(where)) {
        OperatorRig rig;
        rig.arrange(state);
        untouched.insert(where, run(rig, opening(rig, window)));
    }
    // The single tap does what the key does there (a judge that refused every key would
    // make held and doubled keys "act once" too).
    QCOMPARE(once != untouched.value(where), tapActs(window, state, key));
    OperatorRig rig;
    rig.arrange(state);
    const QString after = run(rig, opening(rig, window) + gesture(how, named));
    QCOMPARE(after, once);
    QVERIFY(!once.contains(QLatin1String("timed out")));
}

void InputTest::aDoubleClickNeverPressesTheWindowItOpened_data()
{
    QTest::addColumn<int>("row");
    for (int row = 1; row <= FrmOpciones::kRows; ++row)
        QTest::addRow("panel row %d", row) << row;
    QTest::newRow("Ayuda (F1), then the help's ACEPTAR") << 0;
}

void InputTest::aDoubleClickNeverPressesTheWindowItOpened()
{
    QFETCH(int, row);
    OperatorRig rig;
    rig.arrange(QStringLiteral("game"));
    // The second click of a double click lands on what the first one opened.
    auto secondClick = [](QWidget* on) {
        keys::pause(150);
        QTest::mousePress(on, Qt::LeftButton);
        QTest::mouseDClick(on, Qt::LeftButton);
        QTest::mouseRelease(on, Qt::LeftButton);
    };
    auto panel = [] { return qobject_cast<FrmOpciones*>(QApplication::activeModalWidget()); };
    Steps steps = opening(rig, QStringLiteral("panel"));
    if (row > 0) {
        steps << [&] {
            QVERIFY(panel() != nullptr);
            secondClick(panel()->button.at(static_cast<std::size_t>(row)));
        };
    } else {
        steps << [] { keys::pause(1000); };
        steps << [&] {
            QVERIFY(panel() != nullptr);
            QTest::mouseClick(panel()->cmdAyuda, Qt::LeftButton);
        };
        steps << [&] {
            auto* help = qobject_cast<FrmAyuda*>(QApplication::activeModalWidget());
            QVERIFY(help != nullptr);
            secondClick(help->cmdAceptar);
        };
    }
    const QString expected = row > 0 ? QStringLiteral("open [Opciones]; keys to Opciones")
                                     : QStringLiteral("open [Ayuda, Opciones]; keys to Ayuda");
    const QString seen = run(rig, steps);
    QVERIFY2(seen.startsWith(expected), qPrintable(seen));
    QVERIFY2(seen.contains(QStringLiteral("cantados 7, pausa 0, final 0, drawing 1; sonComen 1, sonLínea 0")),
             qPrintable(seen));
    QVERIFY2(seen.contains(QLatin1String("hints 1")), qPrintable(seen));
}

void InputTest::keysComeBackWhenAWindowCloses_data()
{
    QTest::addColumn<bool>("throughPanel");
    QTest::addColumn<QString>("close");
    for (const bool panel : {false, true})
        for (const char* close : {"Escape", "Enter", "ACEPTAR", "close box"})
            QTest::addRow("%s, %s", panel ? "panel" : "C", close) << panel << QString::fromLatin1(close);
}

void InputTest::keysComeBackWhenAWindowCloses()
{
    QFETCH(bool, throughPanel);
    QFETCH(QString, close);
    OperatorRig rig;
    Steps steps;
    if (throughPanel) {
        steps += opening(rig, QStringLiteral("panel"));
        steps << [] { keys::pause(1000); };
        steps << [] {
            auto* panel = qobject_cast<FrmOpciones*>(QApplication::activeModalWidget());
            QVERIFY(panel != nullptr);
            QTest::mouseClick(panel->cmdCartones, Qt::LeftButton);
        };
    } else {
        steps += opening(rig, QStringLiteral("chooser"));
    }
    steps << [] { keys::pause(1000); };
    steps << [close] {
        auto* chooser = qobject_cast<FrmCartones*>(QApplication::activeModalWidget());
        QVERIFY(chooser != nullptr);
        if (close == QLatin1String("ACEPTAR"))
            QTest::mouseClick(chooser->cmdAceptar, Qt::LeftButton);
        else if (close == QLatin1String("close box"))
            chooser->close();
        else
            keys::tap(keys::named(close).qtKey, QString::fromLatin1(keys::named(close).text));
    };
    // The caller window has the keys again: C opens the cards once more.
    steps << [] { keys::pause(1000); };
    steps += tap(keys::named(QStringLiteral("C")));
    const QString seen = run(rig, steps);
    QVERIFY2(seen.startsWith(QLatin1String("open [Cartones]; keys to Cartones")), qPrintable(seen));
    QTRY_COMPARE(QApplication::activeWindow(), &rig.caller);
}

void InputTest::aDoubleClickThatClosedAWindowLeavesTheKeysWithTheProgram()
{
    OperatorRig rig;
    rig.arrange(QStringLiteral("game"));
    // The first click closes the panel; the second lands where it stood, outside the
    // program, which takes the keyboard away: here another window takes it and the program
    // is told it is no longer active.
    QWidget elsewhere;
    elsewhere.setWindowTitle(QStringLiteral("another program"));
    Steps steps = opening(rig, QStringLiteral("panel"));
    steps << [] { keys::pause(1000); };
    steps << [] {
        auto* panel = qobject_cast<FrmOpciones*>(QApplication::activeModalWidget());
        QVERIFY(panel != nullptr);
        QTest::mouseClick(panel->cmdCerrar, Qt::LeftButton);
    };
    steps << [&elsewhere] {
        elsewhere.show();
        elsewhere.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
        emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    };
    const QString seen = run(rig, steps);
    QVERIFY2(seen.startsWith(QLatin1String("open []; keys to Bolicanto")), qPrintable(seen));
}

void InputTest::aButtonsLetterHeldBeforeItsWindowOpenedDoesNothing()
{
    // The letter of the question's "yes" (Alt and its underlined letter press the button),
    // whatever the language of Qt's buttons here.
    QMessageBox probe;
    probe.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    const QKeyCombination yes = QKeySequence::mnemonic(probe.button(QMessageBox::Yes)->text())[0];
    QVERIFY(yes.keyboardModifiers() == Qt::AltModifier);
    const int letter = yes.key();
    const QString text = QString(QChar(letter)).toLower();

    // The operator holds Alt and that letter on the caller window, where they do nothing,
    // and presses Enter: the restart question opens under the held letter, whose repeats
    // must not press its "yes".
    OperatorRig rig;
    rig.arrange(QStringLiteral("game"));
    Steps steps{[] { keys::pause(1000); }};
    steps << [] { keys::press(Qt::Key_Alt, QString(), false, Qt::AltModifier); }
          << [letter, text] { keys::press(letter, text, false, Qt::AltModifier); };
    steps += tap(keys::named(QStringLiteral("Enter")));
    for (int i = 0; i < 5; ++i)
        steps << [letter, text] { keys::repeatPresses(letter, text, 1, Qt::AltModifier); };
    // A button pressed from the keyboard stays down a moment before it acts.
    bool pressed = true;
    steps << [&pressed] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box != nullptr);
        pressed = box->button(QMessageBox::Yes)->isDown();
    };
    steps << [letter, text] { keys::release(letter, text, false, Qt::AltModifier); }
          << [] { keys::release(Qt::Key_Alt, QString()); };
    const QString seen = run(rig, steps);
    QVERIFY2(seen.startsWith(QLatin1String("open [Comenzar partida]")), qPrintable(seen));
    QVERIFY(!pressed);
}

void InputTest::keysMapToClassicCodes_data()
{
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<int>("code");
    QTest::newRow("Return") << int(Qt::Key_Return) << 13;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << 13;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << 27;
    QTest::newRow("C") << int(Qt::Key_C) << 67;
    QTest::newRow("Pause") << int(Qt::Key_Pause) << 19;
    QTest::newRow("Right") << int(Qt::Key_Right) << 39;
    QTest::newRow("Left") << int(Qt::Key_Left) << 37;
    QTest::newRow("Up") << int(Qt::Key_Up) << 38;
    QTest::newRow("Space") << int(Qt::Key_Space) << 32;
    QTest::newRow("F1") << int(Qt::Key_F1) << 112;
    QTest::newRow("F2") << int(Qt::Key_F2) << 113;
    QTest::newRow("A") << int(Qt::Key_A) << 65;
    QTest::newRow("Shift alone has no code") << int(Qt::Key_Shift) << 0;
}

void InputTest::keysMapToClassicCodes()
{
    QFETCH(int, qtKey);
    QFETCH(int, code);
    QCOMPARE(vk::fromQtKey(qtKey), code);
    const QKeyEvent shifted(QEvent::KeyPress, qtKey, Qt::ShiftModifier | Qt::ControlModifier);
    QCOMPARE(vk::fromEvent(shifted), code);
}

void InputTest::aRepeatDelayChangedWhileActiveIsFollowed()
{
    // The keyboard's repeat delay lengthened to 2 s while the program has the keyboard (xset
    // r rate 2000 25): a key then held 3 s acts once, its first repeat coming after 2 s.
    quint64 delay = 660;
    const InputGuard guard(keys::guardClock(), [&delay] { return delay; });
    struct Counting : QWidget {
        int presses = 0;
        void keyPressEvent(QKeyEvent*) override { ++presses; }
    } window;
    window.setFocusPolicy(Qt::StrongFocus);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.setFocus();
    keys::pause(1000);
    delay = 2000;
    keys::press(Qt::Key_Pause, QString());
    keys::pause(2000);
    keys::repeatPresses(Qt::Key_Pause, QString(), 25);
    keys::release(Qt::Key_Pause, QString());
    QCOMPARE(window.presses, 1);
}

void InputTest::aReleaseQtNeverDeliveredStillCounts_data()
{
    // Two taps of Escape 600 ms apart (sooner than the keyboard's 660 ms repeat delay and its
    // margin), each released 40 ms after its press, in the order the program meets the
    // events: "P ms" a press Qt delivers, "R ms" its release delivered, "S ms" the server's
    // release as it leaves the server.
    QTest::addColumn<QStringList>("events");
    // Meant for the window the help had just blocked: only the server's event tells of it.
    QTest::newRow("dropped by Qt") << QStringList{"P 0", "S 40", "P 600", "S 640", "R 640"};
    QTest::newRow("delivered as well") << QStringList{"P 0", "S 40", "R 40", "P 600", "S 640", "R 640"};
    // Quick taps: the server's release read before Qt hands on the press it ends.
    QTest::newRow("told before its press") << QStringList{"S 0", "P 0", "R 0", "S 600", "P 600", "R 600"};
}

void InputTest::aReleaseQtNeverDeliveredStillCounts()
{
    QFETCH(QStringList, events);
    InputGuard guard(keys::guardClock(), [] { return quint64(660); });
    guard.followServerReleases(true);
    struct Counting : QWidget {
        int presses = 0;
        int releases = 0;
        void keyPressEvent(QKeyEvent*) override { ++presses; }
        void keyReleaseEvent(QKeyEvent*) override { ++releases; }
    } window;
    window.setFocusPolicy(Qt::StrongFocus);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.setFocus();
    constexpr quint32 kEscapeCode = 9; // the X key code of Escape on a PC keyboard
    keys::pause(1000);
    const quint64 start = keys::now();
    int delivered = 0;
    for (const QString& event : events) {
        const QStringList w = event.split(QLatin1Char(' '));
        const quint64 stamp = start + w.at(1).toULongLong();
        if (w.at(0) == QLatin1String("S")) {
            xcb_key_release_event_t fromServer{};
            fromServer.response_type = XCB_KEY_RELEASE;
            fromServer.detail = kEscapeCode;
            fromServer.time = static_cast<xcb_timestamp_t>(stamp);
            guard.nativeEventFilter(QByteArrayLiteral("xcb_generic_event_t"), &fromServer, nullptr);
            continue;
        }
        const bool press = w.at(0) == QLatin1String("P");
        delivered += press ? 0 : 1;
        QKeyEvent key(press ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier, kEscapeCode,
                      0xff1b, 0, QStringLiteral("\x1b"));
        key.setTimestamp(stamp);
        QApplication::sendEvent(&window, &key);
    }
    QCOMPARE(window.presses, 2);
    QCOMPARE(window.releases, delivered);
}

BOLICANTO_TEST_MAIN(InputTest)
#include "test_input.moc"
