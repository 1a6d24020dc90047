#include "fakes/fakes.h"
#include "hall/hallboard.h"
#include "startup/forms.h"
#include "support/pixels.h"
#include "support/testmain.h"
#include "support/windowtest.h"
#include "ui/look.h"

#include <QApplication>
#include <QScreen>
#include <QtTest>

#include <QTemporaryDir>
#include <cmath>

#include <memory>
#include <utility>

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

// What a cell of the board looks like where the number's figures never reach, above them:
// lit (a light fill), the last called (its thick red edge) or not called (the dark ground).
QString cellLook(const QImage& image, const QRectF& cell)
{
    const QColor edge = image.pixelColor(QPointF(cell.center().x(), cell.top() + 0.025 * cell.height()).toPoint());
    if (edge.red() > 180 && edge.green() < 100)
        return QStringLiteral("last");
    const QColor at = image.pixelColor(QPointF(cell.center().x(), cell.top() + 0.11 * cell.height()).toPoint());
    if (at.lightnessF() > 0.6)
        return QStringLiteral("lit");
    if (at.lightnessF() < 0.3)
        return QStringLiteral("dark");
    return at.name();
}

// How many of the five boxes for the numbers before the last hold one.
int recentShown(const QImage& image, const BoardLayout& at)
{
    int shown = 0;
    for (int k = 0; k < 5; ++k) {
        const QRectF box = at.recentBox(k);
        shown +=
            image.pixelColor(QPointF(box.center().x(), box.top() + 0.07 * box.height()).toPoint()).lightnessF() > 0.6
                ? 1
                : 0;
    }
    return shown;
}

// The rows and columns of the dark (or light) ink inside `box`.
QRect inkIn(const QImage& image, const QRectF& box, bool dark)
{
    return boxAround(image, box.toRect(),
                     [dark](const QColor& c) { return dark ? c.lightnessF() < 0.3 : c.lightnessF() > 0.75; });
}

// Relative luminance and contrast ratio, as the web's accessibility guidelines define them.
qreal luminance(const QColor& c)
{
    const auto channel = [](qreal v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}
qreal contrast(const QColor& a, const QColor& b)
{
    const qreal la = luminance(a);
    const qreal lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The ink in `area` that stands out most from the ground at `ground`: the text drawn there.
QColor strongestInk(const QImage& image, const QRect& area, const QPoint& ground)
{
    const QColor fill = image.pixelColor(ground);
    QColor strongest = fill;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (contrast(image.pixelColor(x, y), fill) > contrast(strongest, fill))
                strongest = image.pixelColor(x, y);
    return strongest;
}

// The pixel size of the board's heavy font that draws `words` with ink `inkHeight` tall.
qreal drawnSize(const QString& words, int inkHeight)
{
    QFont font(look::sansSerifFamily());
    font.setWeight(QFont::Black);
    font.setPixelSize(100);
    return 100.0 * inkHeight / QFontMetricsF(font).tightBoundingRect(words).height();
}

// A game on `board`'s rig: started, then `numbers` drawn.
void play(Game& game, ScriptedRandom& random, const QList<int>& numbers)
{
    game.Comenzar();
    for (const int n : numbers) {
        random.appendNumbers({n});
        game.drawTick();
    }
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

class HallTest : public WindowTest
{
    Q_OBJECT
  private slots:
    void placeFollowsTheScreens_data();
    void placeFollowsTheScreens();
    void boardOpensWhereTheScreensAllow_data();
    void boardOpensWhereTheScreensAllow();
    void boardShowsTheGame_data();
    void boardShowsTheGame();
    void whatIsOnScreenIsTheWholeGame();
    void aQuestionHoldingTheDrawIsSaid_data();
    void aQuestionHoldingTheDrawIsSaid();
    void keysStayWithTheCallerWindow();
    void closingTheBoardLeavesTheGameRunning();
    void theBoardComesWithTWhenNotAskedFor();
    void numberGrowsWithTheBoard();
    void theBoardSaysWhichGameItIs();
    void boardFitsEveryScreenShape_data();
    void boardFitsEveryScreenShape();
    void theVerdictIsAsLargeAsAnyMoment_data();
    void theVerdictIsAsLargeAsAnyMoment();
    void everyTextStandsOutFromItsGround();
};

void HallTest::placeFollowsTheScreens_data()
{
    QTest::addColumn<QList<QRect>>("screens");
    QTest::addColumn<int>("callerScreen");
    QTest::addColumn<QRect>("callerFrame");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("screen");
    QTest::addColumn<bool>("fullScreen");
    QTest::addColumn<QRect>("geometry"); // with two screens or more; with one, see below
    QTest::addColumn<bool>("missing");
    QTest::addColumn<bool>("callerMoved");
    QTest::addColumn<int>("leastWidth"); // with one screen: the board at least this wide

    const QList<QRect> one = rects({{0, 0, 1920, 1040}});
    const QList<QRect> two = rects({{0, 0, 1920, 1080}, {1920, 0, 1280, 720}});
    const QList<QRect> three = rects({{0, 0, 1920, 1080}, {1920, 0, 1280, 720}, {3200, 0, 1024, 768}});
    // The caller window as it opens, centred, in a window manager's frame.
    const QMargins framed(1, 24, 1, 1);
    const auto centred = [&framed](const QSize& screen) {
        const QSize outer = QSize(794, 568).grownBy(framed);
        return QRect(QPoint((screen.width() - outer.width()) / 2, (screen.height() - outer.height()) / 2), outer);
    };
    QTest::newRow("1920x1080, the caller centred") << rects({{0, 0, 1920, 1080}}) << 0 << centred({1920, 1080})
                                                   << framed << 0 << 0 << false << QRect() << false << true << 1000;
    QTest::newRow("1080x1920 upright, the caller centred")
        << rects({{0, 0, 1080, 1920}}) << 0 << centred({1080, 1920}) << framed << 0 << 0 << false << QRect() << false
        << false << 1000;
    // Too small for both (the board's number would be under a quarter of the screen's
    // height): the board is the players' view, the whole screen, and the caller stays put.
    QTest::newRow("1600x1000, the caller centred")
        << rects({{0, 0, 1600, 1000}}) << 0 << centred({1600, 1000}) << framed << 0 << 0 << true
        << QRect(0, 0, 1600, 1000) << false << false << 0;
    QTest::newRow("1280x1024, the caller centred")
        << rects({{0, 0, 1280, 1024}}) << 0 << centred({1280, 1024}) << framed << 0 << 0 << true
        << QRect(0, 0, 1280, 1024) << false << false << 0;
    QTest::newRow("1024x768, the caller centred") << rects({{0, 0, 1024, 768}}) << 0 << centred({1024, 768}) << framed
                                                  << 0 << 0 << true << QRect(0, 0, 1024, 768) << false << false << 0;
    QTest::newRow("room enough on the right")
        << one << 0 << QRect(100, 100, 600, 500) << QMargins() << 0 << 0 << false << QRect() << false << false << 1200;
    QTest::newRow("room enough on the left")
        << one << 0 << QRect(1300, 200, 600, 500) << QMargins() << 0 << 0 << false << QRect() << false << false << 1200;
    QTest::newRow("a screen hardly larger than the caller")
        << rects({{0, 0, 1024, 740}}) << 0 << QRect(100, 100, 800, 600) << framed << 0 << 0 << true
        << QRect(0, 0, 1024, 740) << false << false << 0;
    QTest::newRow("two screens, caller on the first")
        << two << 0 << QRect(100, 100, 800, 600) << QMargins() << 0 << 1 << true << two.at(1) << false << false << 0;
    QTest::newRow("two screens, caller on the second")
        << two << 1 << QRect(2000, 0, 800, 600) << QMargins() << 0 << 0 << true << two.at(0) << false << false << 0;
    QTest::newRow("three screens, the third asked") << three << 0 << QRect(100, 100, 800, 600) << QMargins() << 3 << 2
                                                    << true << three.at(2) << false << false << 0;
    QTest::newRow("the caller's own screen asked")
        << two << 0 << QRect(100, 100, 800, 600) << QMargins() << 1 << 0 << true << two.at(0) << false << false << 0;
    QTest::newRow("a screen that is not there")
        << two << 0 << QRect(100, 100, 800, 600) << QMargins() << 9 << 1 << true << two.at(1) << true << false << 0;
    QTest::newRow("a second screen asked of one")
        << one << 0 << QRect(100, 100, 600, 500) << QMargins() << 2 << 0 << false << QRect() << true << false << 1200;
}

void HallTest::placeFollowsTheScreens()
{
    QFETCH(QList<QRect>, screens);
    QFETCH(int, callerScreen);
    QFETCH(QRect, callerFrame);
    QFETCH(QMargins, frame);
    QFETCH(int, asked);
    QFETCH(int, leastWidth);
    const BoardPlace place = boardPlace(screens, callerScreen, callerFrame, frame, asked);
    QTEST(place.screen, "screen");
    QTEST(place.fullScreen, "fullScreen");
    QTEST(place.askedScreenMissing, "missing");
    QTEST(place.callerMovedTo.has_value(), "callerMoved");
    QCOMPARE(place.playersView, screens.size() == 1 && place.fullScreen);
    if (place.fullScreen) {
        QTEST(place.geometry, "geometry");
        return;
    }
    // One screen: the board and its frame on the screen, clear of the caller window (where
    // it now stands), of the board's shape, and as large as asked.
    const QRect& screen = screens.first();
    const QRect caller = place.callerMovedTo ? QRect(*place.callerMovedTo, callerFrame.size()) : callerFrame;
    const QRect board = place.geometry.marginsAdded(frame);
    const auto show = [](const QRect& r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    QVERIFY2(screen.contains(board), qPrintable(show(board)));
    QVERIFY2(screen.contains(caller), qPrintable(show(caller)));
    QVERIFY2(!board.intersects(caller), qPrintable(show(board) + QStringLiteral(" meets ") + show(caller)));
    QVERIFY2(qAbs(place.geometry.width() * HallBoard::kHeight - place.geometry.height() * HallBoard::kWidth) <=
                 HallBoard::kWidth,
             qPrintable(show(place.geometry)));
    QVERIFY2(place.geometry.width() >= leastWidth && place.geometry.width() <= HallBoard::kWidth,
             qPrintable(show(place.geometry)));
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
    const QList<QScreen*> screens = QGuiApplication::screens();
    BoardRig rig(asked);
    HallBoard& board = rig.board();
    QVERIFY(QTest::qWaitForWindowExposed(&board));
    QCOMPARE(board.windowTitle(), QStringLiteral("Tablero de sala"));
    if (screens.size() == 1 && board.isPlayersView()) {
        // The players' view: the whole screen over the caller window, which keeps the keys;
        // T hides it and shows it again.
        QVERIFY(board.isFullScreen());
        QCOMPARE(board.geometry(), screens.first()->geometry());
        QTest::keyClick(&rig.forms.frmBingo(), Qt::Key_T);
        QVERIFY(!board.isVisible());
        QTest::keyClick(&rig.forms.frmBingo(), Qt::Key_T);
        QVERIFY(board.isVisible());
        QVERIFY(board.isFullScreen());
        QVERIFY(!board.isActiveWindow());
        return;
    }
    if (screens.size() == 1) {
        QVERIFY(!board.isFullScreen());
        QVERIFY(!board.windowFlags().testFlag(Qt::FramelessWindowHint));
        // Inside the screen with its frame, beside the caller window.
        const QRect available = screens.first()->availableGeometry();
        const QRect frame = board.frameGeometry();
        const QRect caller = rig.forms.frmBingo().frameGeometry();
        QVERIFY(available.contains(frame));
        QVERIFY(available.contains(caller));
        QVERIFY(!frame.intersects(caller));
        return;
    }
    const int expected = asked >= 1 && asked <= screens.size() ? asked - 1 : 1; // the caller is on the first
    QCOMPARE(rig.forms.frmBingo().screen(), screens.first());
    QVERIFY(board.isFullScreen());
    QVERIFY(board.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(board.screen(), screens.at(expected));
    QCOMPARE(board.geometry(), screens.at(expected)->geometry());
}

void HallTest::boardShowsTheGame_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("words");
    QTest::addColumn<QString>("prize");
    QTest::addColumn<QList<int>>("lit");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("recent");

    const QString line = QStringLiteral("Se juega la línea");
    const QString bingo = QStringLiteral("Se juega el bingo");
    const QStringList fifteen{QStringLiteral("start"), QStringLiteral("draw 1 2 3 4 5"), QStringLiteral("claim"),
                              QStringLiteral("acceptLine"), QStringLiteral("draw 6 7 8 9 10 11 12 13 14 15")};
    QList<int> upTo14;
    for (int n = 1; n <= 14; ++n)
        upTo14 << n;
    QList<int> upTo89 = upTo14;
    for (int n = 15; n <= 89; ++n)
        upTo89 << n;
    QTest::newRow("before a game") << QStringList{} << QStringLiteral("Esperando la partida") << QString()
                                   << QList<int>{} << 0 << 0;
    QTest::newRow("a new game") << QStringList{QStringLiteral("start")} << QStringLiteral("Comienza la partida") << line
                                << QList<int>{} << 0 << 0;
    QTest::newRow("three numbers") << QStringList{QStringLiteral("start"), QStringLiteral("draw 7 42 90")}
                                   << QStringLiteral("Sorteo en marcha") << line << QList<int>{7, 42} << 90 << 2;
    QTest::newRow("seven numbers") << QStringList{QStringLiteral("start"), QStringLiteral("draw 1 2 3 4 5 6 7")}
                                   << QStringLiteral("Sorteo en marcha") << line << QList<int>{1, 2, 3, 4, 5, 6} << 7
                                   << 5;
    QTest::newRow("paused") << QStringList{QStringLiteral("start"), QStringLiteral("draw 7"), QStringLiteral("pause")}
                            << QStringLiteral("Partida en pausa") << line << QList<int>{} << 7 << 0;
    QTest::newRow("resumed") << QStringList{QStringLiteral("start"), QStringLiteral("draw 7"), QStringLiteral("pause"),
                                            QStringLiteral("pause")}
                             << QStringLiteral("Continúa la partida") << line << QList<int>{} << 7 << 0;
    QTest::newRow("a line claimed") << QStringList{QStringLiteral("start"), QStringLiteral("draw 1 2 3 4 5"),
                                                   QStringLiteral("claim")}
                                    << QStringLiteral("Comprobando línea…") << line << QList<int>{1, 2, 3, 4} << 5 << 4;
    QTest::newRow("a line accepted") << fifteen.mid(0, 4) << QStringLiteral("¡Línea!") << bingo
                                     << QList<int>{1, 2, 3, 4} << 5 << 4;
    QTest::newRow("a line rejected") << QStringList{QStringLiteral("start"), QStringLiteral("draw 1 2 3 4 5"),
                                                    QStringLiteral("claim"), QStringLiteral("rejectLine")}
                                     << QStringLiteral("La línea no es correcta") << line << QList<int>{1, 2, 3, 4} << 5
                                     << 4;
    QTest::newRow("drawing for the bingo")
        << fifteen << QStringLiteral("Sorteo en marcha") << bingo << upTo14 << 15 << 5;
    QTest::newRow("a bingo claimed") << fifteen + QStringList{QStringLiteral("claim")}
                                     << QStringLiteral("Comprobando bingo…") << bingo << upTo14 << 15 << 5;
    QTest::newRow("a bingo rejected") << fifteen + QStringList{QStringLiteral("claim"), QStringLiteral("rejectBingo")}
                                      << QStringLiteral("El bingo no es correcto") << bingo << upTo14 << 15 << 5;
    QTest::newRow("the game won") << fifteen + QStringList{QStringLiteral("claim"), QStringLiteral("acceptBingo")}
                                  << QStringLiteral("¡Bingo! Partida finalizada") << QString() << upTo14 << 15 << 5;
    QTest::newRow("all ninety out") << QStringList{QStringLiteral("start"), QStringLiteral("draw all")}
                                    << QStringLiteral("Ya han sido cantados todos los números. Fin de la partida")
                                    << QString() << upTo89 << 90 << 5;
    QTest::newRow("a new game clears the board")
        << QStringList{QStringLiteral("start"), QStringLiteral("draw 7 42 90"), QStringLiteral("start")}
        << QStringLiteral("Comienza la partida") << line << QList<int>{} << 0 << 0;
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
        QStringList words = step.split(QLatin1Char(' '));
        const QString command = words.takeFirst();
        if (command == QLatin1String("start"))
            game.Comenzar();
        else if (command == QLatin1String("draw") && words == QStringList{QStringLiteral("all")})
            for (int number = 1; number <= Game::kNumbers; ++number) {
                rig.fakes.random.appendNumbers({number});
                game.drawTick();
            }
        else if (command == QLatin1String("draw"))
            for (const QString& number : words) {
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
    // At the size of a board of its own: on the test's small screen it is squeezed.
    board.resize(HallBoard::kWidth, HallBoard::kHeight);
    QTEST(board.momentLook().words, "words");
    QTEST(board.momentLook().prize, "prize");
    // A board made only now says the same: the game keeps its last moment.
    const HallBoard late(game);
    QTEST(late.momentLook().words, "words");
    QTEST(late.momentLook().prize, "prize");
    const QImage image = board.grab().toImage();
    const BoardLayout at = boardLayout(board.size());
    for (int number = 1; number <= Game::kNumbers; ++number) {
        const QString expected = number == last         ? QStringLiteral("last")
                                 : lit.contains(number) ? QStringLiteral("lit")
                                                        : QStringLiteral("dark");
        QVERIFY2(cellLook(image, at.cell(number)) == expected,
                 qPrintable(QStringLiteral("%1: %2").arg(number).arg(cellLook(image, at.cell(number)))));
    }
    QCOMPARE(recentShown(image, at), recent);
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
    const auto onScreen = [&board] {
        return board.screen()->grabWindow(board.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    const auto whole = [&board] { return board.grab().toImage().convertToFormat(QImage::Format_RGB32); };
    const QList<int> numbers{7, 8, 70, 1, 90, 45, 44};
    game.Comenzar();
    for (int k = 0; k < numbers.size(); ++k) {
        rig.fakes.random.appendNumbers({numbers.at(k)});
        game.drawTick();
        if (k == 4) {
            game.pauseOrResume();
            QTRY_VERIFY_WITH_TIMEOUT(samePicture(onScreen(), whole()), 2000);
            game.pauseOrResume();
        }
        // Once the window system has been given the repaint.
        QTRY_VERIFY_WITH_TIMEOUT(samePicture(onScreen(), whole()), 2000);
    }
    // On to the last number, which ends the draw: its words are on screen too.
    for (int n = 1; n <= Game::kNumbers; ++n)
        if (!game.alreadyDrawn(n)) {
            rig.fakes.random.appendNumbers({n});
            game.drawTick();
            if (game.cantados() == Game::kNumbers - 1)
                QTRY_VERIFY_WITH_TIMEOUT(samePicture(onScreen(), whole()), 2000);
        }
    QCOMPARE(game.cantados(), Game::kNumbers);
    QCOMPARE(board.momentLook().words, QStringLiteral("Ya han sido cantados todos los números. Fin de la partida"));
    QTRY_VERIFY_WITH_TIMEOUT(samePicture(onScreen(), whole()), 2000);
    game.Comenzar();
    QTRY_VERIFY_WITH_TIMEOUT(samePicture(onScreen(), whole()), 2000);
}

void HallTest::aQuestionHoldingTheDrawIsSaid_data()
{
    QTest::addColumn<bool>("leaving"); // the leave question, or the new game's
    QTest::newRow("a new game asked") << false;
    QTest::newRow("leaving asked") << true;
}

void HallTest::aQuestionHoldingTheDrawIsSaid()
{
    QFETCH(bool, leaving);
    BoardRig rig;
    HallBoard& board = rig.board();
    QVERIFY(QTest::qWaitForWindowExposed(&board));
    play(rig.game(), rig.fakes.random, {7, 8});
    QString whileAsked;
    bool shownWhileAsked = false;
    rig.fakes.questions.whileAsking = [&] {
        whileAsked = board.momentLook().words;
        QCoreApplication::processEvents();
        shownWhileAsked =
            samePicture(board.screen()->grabWindow(board.winId()).toImage().convertToFormat(QImage::Format_RGB32),
                        board.grab().toImage().convertToFormat(QImage::Format_RGB32));
    };
    rig.fakes.questions.answers = {false};
    if (leaving)
        rig.forms.commands().leave();
    else
        rig.forms.commands().startGame();
    QCOMPARE(whileAsked, QStringLiteral("Un momento, por favor"));
    QVERIFY(shownWhileAsked);
    // No: the draw goes on, and the board says so.
    QVERIFY(rig.game().drawRunning());
    QCOMPARE(board.momentLook().words, QStringLiteral("Sorteo en marcha"));
    QCOMPARE(board.momentLook().prize, QStringLiteral("Se juega la línea"));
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
    rig.fakes.random.appendNumbers({7, 8});
    rig.game().Comenzar();
    rig.game().drawTick();
    HallBoard& board = rig.board();
    QVERIFY(QTest::qWaitForWindowExposed(&board));
    QVERIFY(board.close());
    QVERIFY(!board.isVisible());
    QVERIFY(rig.forms.frmBingo().isVisible());
    QVERIFY(rig.game().drawRunning());
    QCOMPARE(rig.fakes.end.ends, 0);
    // T on the caller window brings it back, where it was, and the game never stopped.
    QTest::keyClick(&rig.forms.frmBingo(), Qt::Key_T);
    QVERIFY(board.isVisible());
    QCOMPARE(rig.forms.hallBoard(), &board);
    QVERIFY(!board.frameGeometry().intersects(rig.forms.frmBingo().frameGeometry()));
    QVERIFY(rig.game().drawRunning());
    QCOMPARE(rig.game().cantados(), 1);
}

void HallTest::theBoardComesWithTWhenNotAskedFor()
{
    ProgramRig rig;
    QVERIFY(rig.forms.hallBoard() == nullptr);
    QTest::keyClick(&rig.forms.frmBingo(), Qt::Key_T);
    QVERIFY(rig.forms.hallBoard() != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(rig.forms.hallBoard()));
    QVERIFY(!rig.forms.hallBoard()->frameGeometry().intersects(rig.forms.frmBingo().frameGeometry()));
    // Minimized, it comes back the same way.
    rig.forms.hallBoard()->showMinimized();
    QTest::keyClick(&rig.forms.frmBingo(), Qt::Key_T);
    QVERIFY(rig.forms.hallBoard()->isVisible());
    QVERIFY(!rig.forms.hallBoard()->isMinimized());
}

void HallTest::numberGrowsWithTheBoard()
{
    BoardRig rig;
    rig.fakes.random.appendNumbers({88});
    rig.game().Comenzar();
    rig.game().drawTick();
    HallBoard board(rig.game());
    QList<int> heights;
    for (const QSize size : {QSize(1280, 720), QSize(2560, 1440)}) {
        board.resize(size);
        const QRect ink = numberInk(board.grab().toImage(), boardLayout(size).number);
        QVERIFY2(ink.height() >= size.height() / 3, qPrintable(QString::number(ink.height())));
        heights << ink.height();
    }
    QVERIFY2(qAbs(heights.at(1) - 2 * heights.at(0)) <= heights.at(0) / 20,
             qPrintable(QStringLiteral("%1 %2").arg(heights.at(0)).arg(heights.at(1))));
}

void HallTest::theBoardSaysWhichGameItIs()
{
    // The game's number on record, above the number's figures, from the first game on and
    // on a board opened mid-game.
    QTemporaryDir folder;
    FakeSeams fakes;
    Forms forms(fakes.seams());
    forms.keepRecordIn(folder.filePath(QStringLiteral("partidas.db")));
    forms.start();
    QTest::keyClick(forms.frmPresentacion(), Qt::Key_A);
    Game& game = forms.game();
    fakes.random.appendNumbers({5, 6});
    game.Comenzar();
    game.drawTick();
    game.Comenzar();
    forms.showHallBoard();
    HallBoard& board = *forms.hallBoard();
    QCOMPARE(board.gameWords(), QStringLiteral("Partida 2"));
    game.drawTick();
    game.Comenzar();
    QCOMPARE(board.gameWords(), QStringLiteral("Partida 3"));
    board.resize(HallBoard::kWidth, HallBoard::kHeight);
    const BoardLayout at = boardLayout(board.size());
    const QRectF band(at.number.left() + 0.1 * at.number.width(), at.number.top() + 0.065 * at.number.height(),
                      0.8 * at.number.width(), 0.045 * at.number.height());
    // Its words on the white panel, where no figure of the number reaches.
    QVERIFY(!boxAround(board.grab().toImage(), band.toRect(), [](const QColor& c) {
                 return c.lightnessF() < 0.5;
             }).isEmpty());
}

void HallTest::boardFitsEveryScreenShape_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("leastText"); // the cells' figures, the five before the last and the counts
    // 60 pixels on a 1920-pixel image 2 m wide read from 8 m.
    QTest::newRow("16:9, 1920x1080") << QSize(1920, 1080) << 60;
    QTest::newRow("16:9 in a window, 1280x720") << QSize(1280, 720) << 40;
    QTest::newRow("5:4, 1280x1024") << QSize(1280, 1024) << 28;
    QTest::newRow("4:3, 1024x768") << QSize(1024, 768) << 25;
    QTest::newRow("upright, 1080x1920") << QSize(1080, 1920) << 40;
    QTest::newRow("upright 3:4, 768x1024") << QSize(768, 1024) << 20;
}

void HallTest::boardFitsEveryScreenShape()
{
    QFETCH(QSize, size);
    QFETCH(int, leastText);
    BoardRig rig;
    QList<int> numbers{88, 11, 47, 20, 36, 58, 23};
    play(rig.game(), rig.fakes.random, numbers);
    HallBoard board(rig.game());
    board.resize(size);
    const QImage image = board.grab().toImage();
    const BoardLayout at = boardLayout(size);
    const int shorter = std::min(size.width(), size.height());
    // Everything on the board, nothing over anything else.
    const QList<QRectF> parts{at.number, at.recent, at.called, at.remaining, at.grid, at.prize, at.moment};
    for (int i = 0; i < parts.size(); ++i) {
        QVERIFY2(QRectF(QPointF(0, 0), QSizeF(size)).contains(parts.at(i)), qPrintable(QString::number(i)));
        for (int j = i + 1; j < parts.size(); ++j)
            QVERIFY2(!parts.at(i).intersects(parts.at(j)), qPrintable(QStringLiteral("%1 %2").arg(i).arg(j)));
    }
    // The number a third of the shorter side or more.
    const QRect number = numberInk(image, at.number);
    QVERIFY2(number.height() >= shorter / 3, qPrintable(QString::number(number.height())));
    // Cells about square.
    const qreal shape = at.cellSize.width() / at.cellSize.height();
    QVERIFY2(shape >= 0.74 && shape <= 1.35, qPrintable(QString::number(shape)));
    // The figures of a called cell, of the newest of the five and of the counts.
    const QRect cell = inkIn(image, at.cell(88).adjusted(8, 8, -8, -8), true);
    const QRect recent = inkIn(image, at.recentBox(0).adjusted(4, 4, -4, -4), true);
    const QRect older = inkIn(image, at.recentBox(1).adjusted(4, 4, -4, -4), true);
    const QRect counts = inkIn(image, at.called, false);
    for (const QRect& ink : {cell, older, counts})
        QVERIFY2(ink.height() >= leastText, qPrintable(QStringLiteral("%1 %2 %3 (at least %4)")
                                                           .arg(cell.height())
                                                           .arg(older.height())
                                                           .arg(counts.height())
                                                           .arg(leastText)));
    // The newest of the five told by its size.
    QVERIFY(at.recentBox(0).height() > 1.2 * at.recentBox(1).height());
    QVERIFY(recent.height() > older.height());
    // The number just called the largest in the grid, both ways (its red figures, not its
    // red edge).
    const auto within = [](const QRectF& box, qreal inset) {
        return box.adjusted(inset * box.width(), inset * box.height(), -inset * box.width(), -inset * box.height());
    };
    const QRect last = boxAround(image, within(at.cell(numbers.last()), 0.065).toRect(), [](const QColor& c) {
        return std::abs(c.red() - 198) + std::abs(c.green() - 40) + std::abs(c.blue() - 40) < 40;
    });
    const QRect neighbour = inkIn(image, within(at.cell(20), 0.09), true);
    QVERIFY2(last.height() > neighbour.height() && last.width() >= neighbour.width(),
             qPrintable(QStringLiteral("%1x%2 against %3x%4")
                            .arg(last.width())
                            .arg(last.height())
                            .arg(neighbour.width())
                            .arg(neighbour.height())));
}

void HallTest::theVerdictIsAsLargeAsAnyMoment_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("16:9") << QSize(1920, 1080);
    QTest::newRow("4:3") << QSize(1024, 768);
    QTest::newRow("upright") << QSize(1080, 1920);
}

void HallTest::theVerdictIsAsLargeAsAnyMoment()
{
    // The size each moment's words are drawn at, from the height of their ink on the board.
    QFETCH(QSize, size);
    BoardRig rig;
    Game& game = rig.game();
    HallBoard board(game);
    board.resize(size);
    const BoardLayout at = boardLayout(size);
    const auto drawn = [&] {
        const HallBoard::MomentLook look = board.momentLook();
        const QRectF bar = look.prize.isEmpty() ? at.momentAlone : at.moment;
        const QRect ink = inkIn(board.grab().toImage(), bar.adjusted(0.2 * bar.height(), 2, -0.2 * bar.height(), -2),
                                look.ink.lightnessF() < 0.5);
        return drawnSize(look.words, ink.height());
    };
    play(game, rig.fakes.random, {1, 2, 3, 4, 5});
    const qreal running = drawn();
    QVERIFY(running > 0.3 * at.moment.height());
    QMap<QString, qreal> verdicts;
    QVERIFY(game.claim());
    game.rejectLine();
    verdicts[QStringLiteral("line rejected")] = drawn();
    QVERIFY(game.claim());
    game.acceptLine();
    verdicts[QStringLiteral("line")] = drawn();
    play(game, rig.fakes.random, {});
    for (int n = 1; n <= 15; ++n) {
        rig.fakes.random.appendNumbers({n});
        game.drawTick();
    }
    QVERIFY(game.claim());
    game.acceptLine();
    QVERIFY(game.claim());
    game.rejectBingo();
    verdicts[QStringLiteral("bingo rejected")] = drawn();
    QVERIFY(game.claim());
    game.acceptBingo();
    verdicts[QStringLiteral("bingo")] = drawn();
    for (auto v = verdicts.cbegin(); v != verdicts.cend(); ++v)
        QVERIFY2(v.value() >= 0.97 * running,
                 qPrintable(QStringLiteral("%1: %2 against %3").arg(v.key()).arg(v.value()).arg(running)));
}

void HallTest::everyTextStandsOutFromItsGround()
{
    // Each text at 4.5:1 against its ground, and the bars of a verdict for and against a claim
    // told apart by their brightness, not by their hue alone.
    for (const HallBoard::MomentLook& look : HallBoard::allMomentLooks())
        QVERIFY2(contrast(look.ink, look.colour) >= 4.5,
                 qPrintable(look.words + QStringLiteral(": ") + QString::number(contrast(look.ink, look.colour))));
    QVERIFY(contrast(HallBoard::prizeInk(), HallBoard::prizeColour()) >= 4.5);
    QMap<QString, QColor> bars;
    for (const HallBoard::MomentLook& look : HallBoard::allMomentLooks())
        bars[look.words] = look.colour;
    for (const auto& [good, bad] : {std::pair{"¡Línea!", "La línea no es correcta"},
                                    std::pair{"¡Bingo! Partida finalizada", "El bingo no es correcto"}})
        QVERIFY2(contrast(bars.value(QString::fromUtf8(good)), bars.value(QString::fromUtf8(bad))) >= 3, good);
    // On the board as drawn: a cell not called, one called, the last, the five before it and
    // the counts.
    BoardRig rig;
    play(rig.game(), rig.fakes.random, {10, 20, 30, 40, 50, 60, 70});
    HallBoard board(rig.game());
    board.resize(1920, 1080);
    const QImage image = board.grab().toImage();
    const BoardLayout at = boardLayout(board.size());
    const auto above = [](const QRectF& box, qreal share) {
        return QPointF(box.center().x(), box.top() + share * box.height()).toPoint();
    };
    const QMap<QString, std::pair<QRect, QPoint>> texts{
        {QStringLiteral("a cell not called"), {at.cell(11).toRect(), above(at.cell(11), 0.11)}},
        {QStringLiteral("a called cell"), {at.cell(10).toRect(), above(at.cell(10), 0.11)}},
        {QStringLiteral("the last cell"), {at.cell(70).toRect(), above(at.cell(70), 0.21)}},
        {QStringLiteral("the five before it"), {at.recentBox(0).toRect(), above(at.recentBox(0), 0.07)}},
        {QStringLiteral("the counts"), {at.called.toRect(), at.called.topLeft().toPoint() + QPoint(2, 2)}},
    };
    for (auto t = texts.cbegin(); t != texts.cend(); ++t) {
        const QColor ground = image.pixelColor(t.value().second);
        const qreal ratio = contrast(strongestInk(image, t.value().first, t.value().second), ground);
        QVERIFY2(ratio >= 4.5, qPrintable(t.key() + QStringLiteral(": ") + QString::number(ratio)));
    }
}

// The test class is defined in this source file, so its meta-object code is included below, after
// the class it refers to.
BOLICANTO_TEST_MAIN(HallTest)
#include "test_hall.moc"
