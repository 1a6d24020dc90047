#include "fakes/fakes.h"
#include "startup/forms.h"
#include "startup/program.h"
#include "support/testmain.h"
#include "support/windowtest.h"
#include "ui/controls.h"
#include "ui/settings.h"
#include "ui/twips.h"

#include <QProgressBar>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

namespace {

struct StartRig {
    FakeSeams fakes;
    ScriptedRandom& random = fakes.random;
    FakeQuestions& questions = fakes.questions;
    FakeProgramEnd& end = fakes.end;
    Forms forms{fakes.seams()};

    // The animation runs from the start; the tests then drive its ticks themselves.
    StartRig()
    {
        forms.start();
        animatingAtStart = splash().tmrAlea.isActive();
        splash().tmrAlea.stop();
    }
    bool animatingAtStart = false;
    FrmPresentacion& splash() { return *forms.frmPresentacion(); }
    FrmBingo& caller() { return forms.frmBingo(); }
    QStringList labels()
    {
        QStringList out;
        for (int k = 1; k <= 7; ++k)
            out << splash().lblNum.at(static_cast<std::size_t>(k))->text();
        return out;
    }
};

// The generator values that pick ball k (1..4) and then number n (1..90).
QList<double> pick(int ball, int number)
{
    return {(ball - 0.5) / 4.0, ScriptedRandom::valueFor(number)};
}

} // namespace

class SplashTest : public WindowTest
{
    Q_OBJECT
  private slots:
    void startsOnTheSplashWithTheCallerLoadedOutOfSight();
    void animation();
    void dismissal_data();
    void dismissal();
    void closingTheSplashEndsTheProgram();
    void checkWindowIsMadeOnceTheSplashIsOnScreen();
    void callerWindowIsMadeOnceTheSplashIsOnScreen();
    void pictureIsWholeOnceTheFirstFrameIsOut();
    void theWayOfDrawingIsReadWhenTheGameIsMade();
    void keyBeforeTheCallerWindowIsMade();
};

void SplashTest::startsOnTheSplashWithTheCallerLoadedOutOfSight()
{
    StartRig rig;
    QVERIFY(!rig.splash().isHidden());
    QVERIFY(rig.caller().isHidden());
    QCOMPARE(rig.splash().windowTitle(), QStringLiteral("Bolicanto (pulsa una tecla)"));
    QCOMPARE(rig.splash().size(), QSize(554, 455));
    QVERIFY(!(rig.splash().windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(rig.splash().windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(rig.splash().windowFlags() & Qt::WindowCloseButtonHint);
    // The caller's load step has run to its end before the splash's first tick.
    QCOMPARE(rig.caller().proVelocidad->value(), 400);
    QCOMPARE(rig.random.reseeds, 0);
    QCOMPARE(rig.labels(), QStringList(7));
    QVERIFY(rig.animatingAtStart);
    QCOMPARE(rig.splash().tmrAlea.interval(), 300);
    QCOMPARE(rig.splash().pulsado, qint16(0));
}

void SplashTest::animation()
{
    StartRig rig;
    const QList<QPair<int, int>> ticks{{2, 17}, {4, 90}, {2, 1}, {1, 45}};
    const QList<QStringList> after{
        {"", "17", "", "", "", "", "17"},
        {"", "17", "", "90", "", "17", "90"},
        {"", "1", "", "90", "17", "90", "1"},
        {"45", "1", "", "90", "90", "1", "45"},
    };
    for (int i = 0; i < ticks.size(); ++i) {
        for (const double v : pick(ticks.at(i).first, ticks.at(i).second))
            rig.random.append(v);
        rig.splash().animationTick();
        QCOMPARE(rig.labels(), after.at(i));
        QCOMPARE(rig.random.reseeds, i + 1);
    }
}

void SplashTest::dismissal_data()
{
    QTest::addColumn<int>("key");        // 0: a click instead
    QTest::addColumn<QString>("text");   // what the key types
    QTest::addColumn<QString>("target"); // for a click: "picture", "ball" or "number"
    QTest::addColumn<bool>("dismisses");
    QTest::newRow("letter") << int(Qt::Key_A) << "a"
                            << "" << true;
    QTest::newRow("capital") << int(Qt::Key_Z) << "Z"
                             << "" << true;
    QTest::newRow("digit") << int(Qt::Key_7) << "7"
                           << "" << true;
    QTest::newRow("punctuation") << int(Qt::Key_Comma) << ","
                                 << "" << true;
    QTest::newRow("Space") << int(Qt::Key_Space) << " "
                           << "" << true;
    QTest::newRow("Enter") << int(Qt::Key_Return) << "\r"
                           << "" << true;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << "\x1b"
                            << "" << true;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << "\b"
                               << "" << true;
    QTest::newRow("F1") << int(Qt::Key_F1) << ""
                        << "" << false;
    // Delete types nothing, though Qt reports the control code DEL as its text.
    QTest::newRow("Delete") << int(Qt::Key_Delete) << "\x7f"
                            << "" << false;
    QTest::newRow("cursor") << int(Qt::Key_Left) << ""
                            << "" << false;
    QTest::newRow("Shift") << int(Qt::Key_Shift) << ""
                           << "" << false;
    QTest::newRow("Control") << int(Qt::Key_Control) << ""
                             << "" << false;
    QTest::newRow("Pause") << int(Qt::Key_Pause) << ""
                           << "" << false;
    QTest::newRow("click on the picture") << 0 << ""
                                          << "picture" << true;
    QTest::newRow("click on a ball") << 0 << ""
                                     << "ball" << true;
    QTest::newRow("click on a number") << 0 << ""
                                       << "number" << false;
    QTest::newRow("click on a board") << 0 << ""
                                      << "board" << false;
}

void SplashTest::dismissal()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(QString, target);
    QFETCH(bool, dismisses);
    StartRig rig;
    FrmPresentacion& splash = rig.splash();
    splash.tmrAlea.start();
    if (key != 0) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(&splash, &press);
    } else if (target == QLatin1String("number")) {
        QTest::mouseClick(splash.lblNum.at(1), Qt::LeftButton);
    } else if (target == QLatin1String("board")) {
        QTest::mouseClick(splash.lblNum.at(6), Qt::LeftButton);
    } else {
        // The edge of ball 1, outside its number; or the open picture between the balls.
        const QPoint at = target == QLatin1String("ball") ? twips::point(600, 1000) : twips::point(2500, 6000);
        QTest::mouseClick(&splash, Qt::LeftButton, {}, at);
    }
    QCOMPARE(splash.isHidden(), dismisses);
    QCOMPARE(rig.caller().isHidden(), !dismisses);
    QCOMPARE(splash.pulsado, qint16(dismisses ? 1 : 0));
    QCOMPARE(splash.tmrAlea.isActive(), !dismisses); // the animation goes on until the splash closes
    splash.tmrAlea.stop();
    QCOMPARE(rig.end.ends, 0);
    if (dismisses) {
        QCOMPARE(rig.caller().lblCantados->text(), QString());
        QCOMPARE(rig.caller().lblFaltan->text(), QString());
    }
}

void SplashTest::closingTheSplashEndsTheProgram()
{
    StartRig rig;
    QVERIFY(rig.splash().close());
    QCOMPARE(rig.end.ends, 1);
    QVERIFY(rig.caller().isHidden());
    QVERIFY(rig.questions.asked.isEmpty());
    QCOMPARE(rig.questions.beeps, 0);
}

void SplashTest::checkWindowIsMadeOnceTheSplashIsOnScreen()
{
    // Neither the start-up before the splash's first frame nor that frame waits for the
    // check window; the program makes it as soon as it is idle after that frame.
    StartRig rig;
    QVERIFY(!rig.forms.hasCheckWindow());
    bool madeBeforeTheFrame = false;
    connect(&rig.splash(), &FrmPresentacion::firstFramePainted, this,
            [&] { madeBeforeTheFrame = rig.forms.hasCheckWindow(); });
    QTRY_VERIFY(rig.forms.hasCheckWindow());
    QVERIFY(!madeBeforeTheFrame);
    QVERIFY(rig.forms.frmComprobacion().isHidden());
}

void SplashTest::callerWindowIsMadeOnceTheSplashIsOnScreen()
{
    // The splash's first frame does not wait for the caller window's hundred controls:
    // they are made, and the load step run, as soon as the program is idle after it.
    FakeSeams fakes;
    Forms forms{fakes.seams()};
    forms.start();
    QVERIFY(!forms.hasCallerWindow());
    QVERIFY(!forms.frmPresentacion()->isHidden());
    bool madeBeforeTheFrame = true;
    connect(forms.frmPresentacion(), &FrmPresentacion::firstFramePainted, this,
            [&] { madeBeforeTheFrame = forms.hasCallerWindow(); });
    QTRY_VERIFY(forms.hasCallerWindow());
    QVERIFY(!madeBeforeTheFrame);
    QVERIFY(forms.frmBingo().isHidden());
    QVERIFY(!forms.frmPresentacion()->isHidden());
    QCOMPARE(forms.frmBingo().proVelocidad->value(), 400);
    QCOMPARE(forms.frmBingo().game().Alternativa(), Game::Situation::NoGame);
}

void SplashTest::pictureIsWholeOnceTheFirstFrameIsOut()
{
    // The first frame is the ground alone; when the work after it begins, the balls and the
    // boards with their numbers are on the picture.
    FakeSeams fakes;
    Forms forms{fakes.seams()};
    forms.start();
    FrmPresentacion& splash = *forms.frmPresentacion();
    int parts = -1;
    int partsShown = -1;
    connect(&splash, &FrmPresentacion::firstFramePainted, this, [&] {
        const QList<QWidget*> all = splash.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        parts = static_cast<int>(all.size());
        partsShown =
            static_cast<int>(std::count_if(all.cbegin(), all.cend(), [](QWidget* w) { return w->isVisible(); }));
    });
    QTRY_VERIFY(parts >= 0);
    QCOMPARE(parts, 11); // four balls, seven numbers
    QCOMPARE(partsShown, parts);
}

void SplashTest::theWayOfDrawingIsReadWhenTheGameIsMade()
{
    // The way of drawing the operator left is read from the settings when the game is made,
    // after the splash's first frame, not before it; and kept for the next run.
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    const auto restore = qScopeGuard([] { qunsetenv("XDG_DATA_HOME"); });
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.path());
    {
        Program program(*qApp);
        // Written while this run starts: the game, made later, follows it.
        {
            QSettings remembered = programSettings();
            remembered.setValue(QStringLiteral("bombo/usar"), true);
            remembered.setValue(QStringLiteral("bombo/sonido"), false);
        }
        program.start();
        QTRY_VERIFY(program.forms().hasCallerWindow());
        QVERIFY(program.forms().game().drumForNextGame());
        QVERIFY(!program.forms().drawing().drumSound);
        program.forms().setDrawing({false, true});
    }
    const QSettings remembered = programSettings();
    QCOMPARE(remembered.value(QStringLiteral("bombo/usar")).toBool(), false);
    QCOMPARE(remembered.value(QStringLiteral("bombo/sonido")).toBool(), true);
}

void SplashTest::keyBeforeTheCallerWindowIsMade()
{
    // A key at once still finds a caller window, loaded, and the splash does not come back.
    FakeSeams fakes;
    Forms forms{fakes.seams()};
    forms.start();
    QVERIFY(!forms.hasCallerWindow());
    QTest::keyClick(forms.frmPresentacion(), Qt::Key_A);
    QVERIFY(forms.hasCallerWindow());
    QVERIFY(!forms.frmBingo().isHidden());
    QVERIFY(forms.frmPresentacion()->isHidden());
    QCOMPARE(forms.frmBingo().proVelocidad->value(), 400);
    QTest::qWait(50); // the idle steps after the splash's frame change nothing
    QVERIFY(forms.frmPresentacion()->isHidden());
    QVERIFY(!forms.frmBingo().isHidden());
}

BOLICANTO_TEST_MAIN(SplashTest)
#include "test_splash.moc"
