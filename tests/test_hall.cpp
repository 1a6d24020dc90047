/*
 * Tests the hall board, a second window that shows the game to the room, along with the options
 * that ask for it. Most tests build a BoardRig, drive its Game directly and then look at the
 * board. What was drawn is read from sampled pixels, at places taken from HallBoard::layout,
 * instead of by asking the widget. Numbers are queued in the fake random source before the tick
 * that draws them. Placement and option parsing are checked as plain functions over tables of
 * rows, and the last test runs the built program as a separate process.
 */
#include "fakes/fakes.h"
#include "hall/hallboard.h"
#include "startup/forms.h"
#include "startup/options.h"
#include "support/pixels.h"
#include "support/testmain.h"
#include "support/windowtest.h"

#include <QApplication>
#include <QProcess>
#include <QScreen>
#include <QtTest>

#include <memory>

namespace {

// The program's windows on fake seams with the hall board asked for on `screen`, the
// splash dismissed by a key: the caller window and the board are up.
struct BoardRig {
    // The request for the board goes in before start(), and the key is sent only after start() has
    // put the splash up. `screen` counts from 1, with 0 meaning no particular screen.
    explicit BoardRig(int screen = 0)
    {
        forms.askForHallBoard(screen);
        forms.start();
        QTest::keyClick(forms.frmPresentacion(), Qt::Key_A);
    }
    // Declared before `forms`, which is built from its seams: members are initialised in
    // declaration order and destroyed in reverse, so the fakes outlive the windows using them.
    FakeSeams fakes;
    Forms forms{fakes.seams()};
    // Dereferences the pointer unchecked, so it is only for use while the forms hold a board, as
    // they do once the constructor has run.
    HallBoard& board() { return *forms.hallBoard(); }
    Game& game() { return forms.game(); }
};

// What a cell of the board looks like where the number's figure never reaches: lit (a
// light fill), the last called (its thick red edge) or not called (the dark ground).
QString cellLook(const QImage& image, const QRectF& cell)
{
    // The sample sits a tenth of the way in from the left, at half height: in a cell 50 wide
    // starting at x = 100 that is x = 105. The last number's red edge has to be thick enough to
    // cover that point.
    const QColor at = image.pixelColor(QPointF(cell.left() + 0.1 * cell.width(), cell.center().y()).toPoint());
    // Tested before lightness because a pale red could also pass as lit: red 255 with green and
    // blue at 99 has a lightness of about 0.69.
    if (at.red() > 180 && at.green() < 100)
        return QStringLiteral("last");
    if (at.lightnessF() > 0.6)
        return QStringLiteral("lit");
    if (at.lightnessF() < 0.3)
        return QStringLiteral("dark");
    // A colour that fits none of the three looks is returned by name, which equals no expected
    // word, so the comparison fails and its message shows the colour found.
    return at.name();
}

// How many of the five boxes for the numbers before the last hold one.
int recentShown(const QImage& image, const HallBoard::Layout& at)
{
    int shown = 0;
    // Each box has a fifth of the row. With a row 500 wide the step is 100 and the samples fall
    // 30, 130, 230, 330 and 430 from its left, near the top of each box and so above its figure.
    const qreal step = at.recent.width() / 5;
    for (int k = 0; k < 5; ++k) {
        const QPointF top(at.recent.left() + k * step + 0.3 * step, at.recent.top() + 0.12 * at.recent.height());
        shown += image.pixelColor(top.toPoint()).lightnessF() > 0.6 ? 1 : 0;
    }
    return shown;
}

// The rows and columns of the ink of the number just called, on the white panel.
QRect numberInk(const QImage& image, const QRectF& panel)
{
    // Six percent is cut from each side so that the panel's edge and the dark ground around it
    // don't count as ink. A 400 by 300 panel loses 24 at left and right and 18 at top and bottom.
    const QRectF inside =
        panel.adjusted(0.06 * panel.width(), 0.06 * panel.height(), -0.06 * panel.width(), -0.06 * panel.height());
    // With no dark pixel inside, the result is expected to be an empty rectangle;
    // boardShowsTheGame relies on that when no number has been called.
    return boxAround(image, inside.toRect(), [](const QColor& c) { return c.lightnessF() < 0.3; });
}

// Whether two pictures of the board show the same: a figure's edge may be smoothed a shade
// differently when only part of the board is painted, nothing more.
bool samePicture(const QImage& a, const QImage& b)
{
    // Also keeps the loops below in range, since they use the coordinates of `a` to read `b`.
    if (a.size() != b.size())
        return false;
    // The allowed difference per colour channel, out of 255: 32 still passes and 33 fails. One
    // pixel beyond it in one channel makes the pictures different.
    constexpr int kShade = 32;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            if (qAbs(p.red() - q.red()) > kShade || qAbs(p.green() - q.green()) > kShade ||
                qAbs(p.blue() - q.blue()) > kShade)
                return false;
        }
    return true;
}

// Each inner list is x, y, width and height, in that order, and must hold all four.
QList<QRect> rects(const QList<QList<int>>& numbers)
{
    QList<QRect> out;
    for (const QList<int>& r : numbers)
        out << QRect(r.at(0), r.at(1), r.at(2), r.at(3));
    return out;
}

} // namespace

// Lets the enum be stored in a QVariant, which is how a data column carries it to its test. The
// macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Options::Outcome)

class HallTest : public WindowTest
{
    Q_OBJECT
  private slots:
    // Qt Test runs the private slots in the order declared, and calls a slot ending in _data first
    // to fill the rows for the test of the same name.
    void placeFollowsTheScreens_data();
    void placeFollowsTheScreens();
    void boardOpensWhereTheScreensAllow_data();
    void boardOpensWhereTheScreensAllow();
    void boardShowsTheGame_data();
    void boardShowsTheGame();
    void whatIsOnScreenIsTheWholeGame();
    void keysStayWithTheCallerWindow();
    void closingTheBoardLeavesTheGameRunning();
    void numberGrowsWithTheBoard();
    void optionsAreRead_data();
    void optionsAreRead();
    void programAnswersItsOptions_data();
    void programAnswersItsOptions();
};

// The first five columns are the input and the last four the expected place. `asked` counts
// screens from 1, with 0 for no wish, while `callerScreen` and `screen` are indexes from 0. The
// values in a row must follow the order of the columns.
void HallTest::placeFollowsTheScreens_data()
{
    QTest::addColumn<QList<QRect>>("screens");
    QTest::addColumn<int>("callerScreen");
    QTest::addColumn<QRect>("callerFrame");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("screen");
    QTest::addColumn<bool>("fullScreen");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("missing");

    const QList<QRect> one = rects({{0, 0, 1920, 1040}});
    const QList<QRect> two = rects({{0, 0, 1920, 1080}, {1920, 0, 1280, 720}});
    const QList<QRect> three = rects({{0, 0, 1920, 1080}, {1920, 0, 1280, 720}, {3200, 0, 1024, 768}});
    // The caller ends at x = 700, and 700 + 1280 would pass the right edge at 1920, so the board
    // is pushed back to 1920 - 1280 = 640 and overlaps the caller. Its top follows the caller's,
    // 100.
    QTest::newRow("one screen, room on the right") << one << 0 << QRect(100, 100, 600, 500) << QMargins() << 0 << 0
                                                   << false << QRect(640, 100, 1280, 720) << false;
    // Here the board fits wholly on the left: 1300 - 1280 = 20.
    QTest::newRow("one screen, caller on the right") << one << 0 << QRect(1300, 200, 600, 500) << QMargins() << 0 << 0
                                                     << false << QRect(20, 200, 1280, 720) << false;
    // The width is cut to the screen's 1024. The height of 720 still fits, but not from the
    // caller's top at 100, so the board moves up to 740 - 720 = 20.
    QTest::newRow("one small screen") << rects({{0, 0, 1024, 740}}) << 0 << QRect(100, 100, 800, 600) << QMargins() << 0
                                      << 0 << false << QRect(0, 20, 1024, 720) << false;
    // The expected geometry excludes the frame: 1024 - 2 - 2 = 1020 wide and 740 - 30 - 2 = 708
    // high, starting at (2, 30) so that the frame itself starts at the screen's corner.
    QTest::newRow("one small screen, a framed window")
        << rects({{0, 0, 1024, 740}}) << 0 << QRect(100, 100, 800, 600) << QMargins(2, 30, 2, 2) << 0 << 0 << false
        << QRect(2, 30, 1020, 708) << false;
    // With no wish and a second screen, the board takes the one the caller is not on, full screen.
    QTest::newRow("two screens, caller on the first")
        << two << 0 << QRect(100, 100, 800, 600) << QMargins() << 0 << 1 << true << two.at(1) << false;
    QTest::newRow("two screens, caller on the second")
        << two << 1 << QRect(2000, 0, 800, 600) << QMargins() << 0 << 0 << true << two.at(0) << false;
    // Asking for 3 gives index 2.
    QTest::newRow("three screens, the third asked")
        << three << 0 << QRect(100, 100, 800, 600) << QMargins() << 3 << 2 << true << three.at(2) << false;
    // An explicit wish wins even when the board will cover the caller window.
    QTest::newRow("the caller's own screen asked")
        << two << 0 << QRect(100, 100, 800, 600) << QMargins() << 1 << 0 << true << two.at(0) << false;
    // A number beyond the last screen falls back to the place that 0 would give, and the missing
    // flag reports it.
    QTest::newRow("a screen that is not there")
        << two << 0 << QRect(100, 100, 800, 600) << QMargins() << 9 << 1 << true << two.at(1) << true;
    QTest::newRow("a second screen asked of one")
        << one << 0 << QRect(100, 100, 600, 500) << QMargins() << 2 << 0 << false << QRect(640, 100, 1280, 720) << true;
}

void HallTest::placeFollowsTheScreens()
{
    QFETCH(QList<QRect>, screens);
    QFETCH(int, callerScreen);
    QFETCH(QRect, callerFrame);
    QFETCH(QMargins, frame);
    QFETCH(int, asked);
    // Screens and frame are all passed in, so these rows don't depend on the displays of the
    // machine running the test.
    const BoardPlace place = boardPlace(screens, callerScreen, callerFrame, frame, asked);
    QTEST(place.screen, "screen");
    QTEST(place.fullScreen, "fullScreen");
    QTEST(place.geometry, "geometry");
    QTEST(place.askedScreenMissing, "missing");
}

void HallTest::boardOpensWhereTheScreensAllow_data()
{
    // Run with one screen, and again with two and with three (see CMakeLists.txt).
    QTest::addColumn<int>("asked");
    QTest::newRow("where it fits best") << 0;
    QTest::newRow("on the second screen") << 2;
    QTest::newRow("on a screen that is not there") << 9;
}

void HallTest::boardOpensWhereTheScreensAllow()
{
    QFETCH(int, asked);
    // The rows give only what is asked; the expected outcome is worked out from the screens this
    // run really has.
    const QList<QScreen*> screens = QGuiApplication::screens();
    BoardRig rig(asked);
    HallBoard& board = rig.board();
    QVERIFY(QTest::qWaitForWindowExposed(&board));
    QCOMPARE(board.windowTitle(), QStringLiteral("Tablero de sala"));
    if (screens.size() == 1) {
        QVERIFY(!board.isFullScreen());
        QVERIFY(!board.windowFlags().testFlag(Qt::FramelessWindowHint));
        // As large as asked, inside the screen with its frame.
        const QRect available = screens.first()->availableGeometry();
        // The frame is compared, not the bare window, because a title bar pushed off the screen
        // would not show in geometry().
        const QRect frame = board.frameGeometry();
        QVERIFY2(
            available.contains(frame),
            qPrintable(
                QStringLiteral("%1,%2 %3x%4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())));
        // Each dimension may be short of its full size only if the frame then fills the screen
        // that way. Width and height are judged separately, as a screen can be wide enough but too
        // low.
        QVERIFY(frame.width() == available.width() || board.width() == HallBoard::kWidth);
        QVERIFY(frame.height() == available.height() || board.height() == HallBoard::kHeight);
        return;
    }
    // Asking for 2 gives index 1; 0 and 9 name no screen and fall back to 1 as well.
    const int expected = asked >= 1 && asked <= screens.size() ? asked - 1 : 1; // the caller is on the first
    // The fallback above holds only while the caller is on the first screen, so that is checked
    // before the board's place.
    QCOMPARE(rig.forms.frmBingo().screen(), screens.first());
    QVERIFY(board.isFullScreen());
    QVERIFY(board.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(board.screen(), screens.at(expected));
    QCOMPARE(board.geometry(), screens.at(expected)->geometry());
}

// `lit` leaves out the last number called, which has a look of its own in `last` (0 when there is
// none). `recent` counts the filled boxes for earlier numbers.
void HallTest::boardShowsTheGame_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("words");
    QTest::addColumn<QList<int>>("lit");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("recent");

    // The line is accepted after five numbers, so a later claim in the same game is for bingo. The
    // last number is 15, which leaves 1 to 14 lit.
    const QStringList fifteen{QStringLiteral("start"), QStringLiteral("draw 1 2 3 4 5"), QStringLiteral("claim"),
                              QStringLiteral("acceptLine"), QStringLiteral("draw 6 7 8 9 10 11 12 13 14 15")};
    QList<int> upTo14;
    for (int n = 1; n <= 14; ++n)
        upTo14 << n;
    QTest::newRow("before a game") << QStringList{} << QStringLiteral("Esperando la partida") << QList<int>{} << 0 << 0;
    QTest::newRow("a new game") << QStringList{QStringLiteral("start")} << QStringLiteral("Comienza la partida")
                                << QList<int>{} << 0 << 0;
    QTest::newRow("three numbers") << QStringList{QStringLiteral("start"), QStringLiteral("draw 7 42 90")}
                                   << QStringLiteral("Sorteo en marcha") << QList<int>{7, 42} << 90 << 2;
    // Six numbers came before the 7, but there are only five boxes.
    QTest::newRow("seven numbers") << QStringList{QStringLiteral("start"), QStringLiteral("draw 1 2 3 4 5 6 7")}
                                   << QStringLiteral("Sorteo en marcha") << QList<int>{1, 2, 3, 4, 5, 6} << 7 << 5;
    QTest::newRow("paused") << QStringList{QStringLiteral("start"), QStringLiteral("draw 7"), QStringLiteral("pause")}
                            << QStringLiteral("Partida en pausa") << QList<int>{} << 7 << 0;
    // The same command pauses and resumes, so the second one sets the draw going again.
    QTest::newRow("resumed") << QStringList{QStringLiteral("start"), QStringLiteral("draw 7"), QStringLiteral("pause"),
                                            QStringLiteral("pause")}
                             << QStringLiteral("Continúa la partida") << QList<int>{} << 7 << 0;
    QTest::newRow("a line claimed") << QStringList{QStringLiteral("start"), QStringLiteral("draw 1 2 3 4 5"),
                                                   QStringLiteral("claim")}
                                    << QStringLiteral("Comprobando línea…") << QList<int>{1, 2, 3, 4} << 5 << 4;
    // The first four steps of `fifteen`: start, five numbers, the claim and its acceptance.
    QTest::newRow("a line accepted") << fifteen.mid(0, 4) << QStringLiteral("¡Línea!") << QList<int>{1, 2, 3, 4} << 5
                                     << 4;
    QTest::newRow("a line rejected") << QStringList{QStringLiteral("start"), QStringLiteral("draw 1 2 3 4 5"),
                                                    QStringLiteral("claim"), QStringLiteral("rejectLine")}
                                     << QStringLiteral("La línea no es correcta") << QList<int>{1, 2, 3, 4} << 5 << 4;
    QTest::newRow("a bingo claimed") << fifteen + QStringList{QStringLiteral("claim")}
                                     << QStringLiteral("Comprobando bingo…") << upTo14 << 15 << 5;
    QTest::newRow("a bingo rejected") << fifteen + QStringList{QStringLiteral("claim"), QStringLiteral("rejectBingo")}
                                      << QStringLiteral("El bingo no es correcto") << upTo14 << 15 << 5;
    QTest::newRow("the game won") << fifteen + QStringList{QStringLiteral("claim"), QStringLiteral("acceptBingo")}
                                  << QStringLiteral("¡Bingo! Partida finalizada") << upTo14 << 15 << 5;
    QTest::newRow("a new game clears the board")
        << QStringList{QStringLiteral("start"), QStringLiteral("draw 7 42 90"), QStringLiteral("start")}
        << QStringLiteral("Comienza la partida") << QList<int>{} << 0 << 0;
}

void HallTest::boardShowsTheGame()
{
    QFETCH(QStringList, steps);
    QFETCH(QList<int>, lit);
    QFETCH(int, last);
    QFETCH(int, recent);
    BoardRig rig;
    Game& game = rig.game();
    for (const QString& step : steps) {
        // The first word is the command; what remains in `words` are the numbers of a "draw" and
        // is empty for the others.
        QStringList words = step.split(QLatin1Char(' '));
        const QString command = words.takeFirst();
        if (command == QLatin1String("start"))
            game.Comenzar();
        else if (command == QLatin1String("draw"))
            for (const QString& number : words) {
                // The number is queued just before its tick, so the draw yields exactly the one
                // the row names.
                rig.fakes.random.appendNumbers({number.toInt()});
                game.drawTick();
            }
        else if (command == QLatin1String("pause"))
            game.pauseOrResume();
        else if (command == QLatin1String("claim"))
            QVERIFY(game.claim());
        else if (command == QLatin1String("acceptLine"))
            game.acceptLine();
        else if (command == QLatin1String("rejectLine"))
            game.rejectLine();
        else if (command == QLatin1String("acceptBingo"))
            game.acceptBingo();
        else if (command == QLatin1String("rejectBingo"))
            game.rejectBingo();
        else
            QFAIL(qPrintable(command));
    }
    HallBoard& board = rig.board();
    QTEST(board.momentLook().words, "words");
    // A board made only now says the same: the game keeps its last moment.
    const HallBoard late(game);
    QTEST(late.momentLook().words, "words");
    const QImage image = board.grab().toImage();
    // Laid out for the size of the picture just taken, so that the cells can be used as
    // coordinates in it.
    const HallBoard::Layout at = HallBoard::layout(board.size());
    // Goes over the whole board, not just the numbers called, so a cell left lit by mistake fails
    // too.
    for (int number = 1; number <= Game::kNumbers; ++number) {
        const QString expected = number == last         ? QStringLiteral("last")
                                 : lit.contains(number) ? QStringLiteral("lit")
                                                        : QStringLiteral("dark");
        QVERIFY2(cellLook(image, at.cell(number)) == expected,
                 qPrintable(QStringLiteral("%1: %2").arg(number).arg(cellLook(image, at.cell(number)))));
    }
    QCOMPARE(recentShown(image, at), recent);
    // Ink must be there exactly when a number has been called: a missing figure fails, and so does
    // one left over from the previous game.
    QCOMPARE(numberInk(image, at.number).isEmpty(), last == 0);
}

void HallTest::whatIsOnScreenIsTheWholeGame()
{
    // A draw paints only what it changed: what is on screen after each step of a game is
    // what painting the whole board would show.
    BoardRig rig;
    HallBoard& board = rig.board();
    QVERIFY(QTest::qWaitForWindowExposed(&board));
    Game& game = rig.game();
    // Reads the pixels already on the screen and so keeps any mistake of a partial repaint,
    // whereas grab() below has the widget paint itself afresh.
    const auto onScreen = [&board] {
        return board.screen()->grabWindow(board.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    const auto whole = [&board] { return board.grab().toImage().convertToFormat(QImage::Format_RGB32); };
    // Seven draws leave six earlier numbers, one more than the boxes hold, so the oldest has to
    // drop out. 7 and 8 are neighbours, as are 45 and 44, where painting one cell could spoil the
    // next.
    const QList<int> numbers{7, 8, 70, 1, 90, 45, 44};
    game.Comenzar();
    for (int k = 0; k < numbers.size(); ++k) {
        rig.fakes.random.appendNumbers({numbers.at(k)});
        game.drawTick();
        // After the fifth number the paused board is compared as well; the comparison below then
        // sees it resumed.
        if (k == 4) {
            game.pauseOrResume();
            QTRY_VERIFY_WITH_TIMEOUT(samePicture(onScreen(), whole()), 2000);
            game.pauseOrResume();
        }
        // Once the window system has been given the repaint.
        QTRY_VERIFY_WITH_TIMEOUT(samePicture(onScreen(), whole()), 2000);
    }
    // A new game has to wipe all the cells lit so far, not just the last one.
    game.Comenzar();
    QTRY_VERIFY_WITH_TIMEOUT(samePicture(onScreen(), whole()), 2000);
}

void HallTest::keysStayWithTheCallerWindow()
{
    BoardRig rig;
    FrmBingo& caller = rig.forms.frmBingo();
    // The caller must be active to begin with, or the later checks that it stayed active would
    // prove nothing.
    caller.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&caller));
    HallBoard& board = rig.board();
    QVERIFY(QTest::qWaitForWindowExposed(&board));
    QCOMPARE(QApplication::activeWindow(), &caller);
    QTest::mouseClick(&board, Qt::LeftButton, {}, board.rect().center());
    QTest::mouseDClick(&board, Qt::LeftButton, {}, board.rect().center());
    // What a window manager does with a window clicked on; the board declines it.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("requestActivate.*WindowDoesNotAcceptFocus")));
    board.activateWindow();
    // Gives an unwanted change of active window time to arrive; checked at once, the next line
    // could pass too early.
    QTest::qWait(50);
    QCOMPARE(QApplication::activeWindow(), &caller);
    QVERIFY(!board.hasFocus());
    QVERIFY(rig.game().FinalPartida()); // a click on the board is no command
    // A key the board is given all the same is the caller window's.
    QTest::keyClick(&board, Qt::Key_Return);
    // No game was running until now, so this shows that Return reached the caller window and
    // started one.
    QVERIFY(!rig.game().FinalPartida());
}

void HallTest::closingTheBoardLeavesTheGameRunning()
{
    BoardRig rig;
    // The tick below takes the 7, and the 8 stays queued for a further draw.
    rig.fakes.random.appendNumbers({7, 8});
    rig.game().Comenzar();
    rig.game().drawTick();
    HallBoard& board = rig.board();
    QVERIFY(QTest::qWaitForWindowExposed(&board));
    QVERIFY(board.close());
    QVERIFY(!board.isVisible());
    QVERIFY(rig.forms.frmBingo().isVisible());
    // Closing the board must neither stop the draw nor, as the next line checks, end the program.
    QVERIFY(rig.game().drawRunning());
    QCOMPARE(rig.fakes.end.ends, 0);
}

void HallTest::numberGrowsWithTheBoard()
{
    BoardRig rig;
    rig.fakes.random.appendNumbers({88});
    rig.game().Comenzar();
    rig.game().drawTick();
    // A board of its own, never shown, so it can be given sizes larger than the screen. It is made
    // after the draw and takes the 88 from the game's present state.
    HallBoard board(rig.game());
    QList<int> heights;
    for (const QSize size : {QSize(1280, 720), QSize(2560, 1440)}) {
        board.resize(size);
        const QRect ink = numberInk(board.grab().toImage(), HallBoard::layout(size).number);
        // The figure must fill at least a third of the board's height: 240 of 720, then 480 of
        // 1440.
        QVERIFY2(ink.height() >= size.height() / 3, qPrintable(QString::number(ink.height())));
        heights << ink.height();
    }
    // Twice the size must give twice the figure, within a twentieth of the smaller one: if that is
    // 300 high, the larger may be 585 to 615.
    QVERIFY2(qAbs(heights.at(1) - 2 * heights.at(0)) <= heights.at(0) / 20,
             qPrintable(QStringLiteral("%1 %2").arg(heights.at(0)).arg(heights.at(1))));
}

// `board` and `screen` are checked for refused arguments too, so the rows also fix what the
// options hold when the outcome is Wrong or Usage.
void HallTest::optionsAreRead_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Options::Outcome>("outcome");
    QTest::addColumn<bool>("board");
    QTest::addColumn<int>("screen");
    using O = Options::Outcome;
    QTest::newRow("none") << QStringList{} << O::Run << false << 0;
    QTest::newRow("--sala") << QStringList{QStringLiteral("--sala")} << O::Run << true << 0;
    QTest::newRow("--sala=2") << QStringList{QStringLiteral("--sala=2")} << O::Run << true << 2;
    // Screens count from 1 here, so 0 is refused instead of being taken as no wish, and the board
    // stays off.
    QTest::newRow("--sala=0") << QStringList{QStringLiteral("--sala=0")} << O::Wrong << false << 0;
    QTest::newRow("--sala=dos") << QStringList{QStringLiteral("--sala=dos")} << O::Wrong << false << 0;
    QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << O::Usage << false << 0;
    // The board asked for before -h stays set, but the outcome is Usage.
    QTest::newRow("-h after --sala") << QStringList{QStringLiteral("--sala"), QStringLiteral("-h")} << O::Usage << true
                                     << 0;
    // One letter more than the known option: a matching beginning is not enough.
    QTest::newRow("unknown") << QStringList{QStringLiteral("--salas")} << O::Wrong << false << 0;
    QTest::newRow("a stray word") << QStringList{QStringLiteral("sala")} << O::Wrong << false << 0;
    // "xcb" belongs to -platform and has to be passed over with it, or it would be refused like
    // the stray word above.
    QTest::newRow("Qt's own, with a value")
        << QStringList{QStringLiteral("-platform"), QStringLiteral("xcb"), QStringLiteral("--sala")} << O::Run << true
        << 0;
    QTest::newRow("Qt's own, joined") << QStringList{QStringLiteral("--style=Fusion")} << O::Run << false << 0;
}

void HallTest::optionsAreRead()
{
    QFETCH(QStringList, arguments);
    // The list holds the arguments alone, without the program's name; the first row passes an
    // empty one.
    const Options options = parseOptions(arguments);
    QTEST(options.outcome, "outcome");
    QTEST(options.hallBoard, "board");
    QTEST(options.hallScreen, "screen");
}

// Help that was asked for goes to standard output with status 0; a wrong option gives status 2 and
// the usage on standard error. All these rows make the program finish by itself, which the test
// waits for.
void HallTest::programAnswersItsOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("usageOnStdout");
    QTest::addColumn<bool>("usageOnStderr");
    QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << 0 << true << false;
    QTest::newRow("unknown") << QStringList{QStringLiteral("--tablero")} << 2 << false << true;
    QTest::newRow("--sala=0") << QStringList{QStringLiteral("--sala=0")} << 2 << false << true;
}

void HallTest::programAnswersItsOptions()
{
    QFETCH(QStringList, arguments);
    QProcess program;
    program.start(QStringLiteral(BOLICANTO_PROGRAM_DIR "/bolicanto"), arguments);
    // Fails both when the program can't be started and when it is still running after ten seconds.
    QVERIFY(program.waitForFinished(10000));
    QTEST(program.exitCode(), "status");
    const QString usageLine = QStringLiteral("Uso: bolicanto [--sala[=N]]");
    // Compared with the row's flag, so the usage must appear on the stream expected and be absent
    // from the other.
    QTEST(QString::fromUtf8(program.readAllStandardOutput()).contains(usageLine), "usageOnStdout");
    QTEST(QString::fromUtf8(program.readAllStandardError()).contains(usageLine), "usageOnStderr");
}

// The test class is defined in this source file, so its meta-object code is included below, after
// the class it refers to.
BOLICANTO_TEST_MAIN(HallTest)
#include "test_hall.moc"
