#include "helpshots.h"

#include "caller/frmbingo.h"
#include "cards/frmcartones.h"
#include "cards/frmimpcartones.h"
#include "claims/frmcomprobacion.h"
#include "game/random.h"
#include "help/frmayuda.h"
#include "help/helppictures.h"
#include "panel/frmopciones.h"
#include "seams/browser.h"
#include "seams/printing.h"
#include "seams/programend.h"
#include "seams/questions.h"
#include "sound/mediaplayer.h"
#include "startup/forms.h"
#include "startup/frmpresentacion.h"
#include "ui/look.h"

#include <QEventLoop>
#include <QLinearGradient>
#include <QPainter>
#include <QTimer>
#include <optional>

namespace {

// Seams for a game nobody hears: the pictures need the windows, not their sounds.
class SilentPlayer : public MediaPlayer
{
  public:
    void setFileName(const QString&) override {}
    void open() override {}
    void play() override {}
    void rewind() override {}
    void stop() override {}
};

class SilentSound : public SoundOutput
{
  public:
    std::unique_ptr<MediaPlayer> createPlayer(const QString&) override { return std::make_unique<SilentPlayer>(); }
    void stopAll() override {}
};

class NoQuestions : public Questions
{
  public:
    Answer ask(QWidget*, const QString&, const QString&) override { return Answer::No; }
    void beep() override {}
    void warn(QWidget*, const QString&, const QString&) override {}
    void inform(QWidget*, const QString&, const QString&) override {}
};

class NoEnd : public ProgramEnd
{
  public:
    void endProgram() override {}
};

class NoPrinting : public Printing
{
  public:
    Result printPage(QWidget*, const QString&, const PagePainter&) override
    {
        return {Outcome::Cancelled, {}, {}, false};
    }
    Result printPages(QWidget*, const QString&, int, const PagesPainter&) override
    {
        return {Outcome::Cancelled, {}, {}, false};
    }
};

class NoBrowser : public Browser
{
  public:
    bool open(const QUrl&) override { return false; }
};

constexpr int kBorder = 3;
// Where the control panel is seen over the caller window: beside the message line.
const QPointF kPanelAt{505, 120};
constexpr int kTitleHeight = 22;
const QSize kDesktop{800, 600}; // the desktop the splash is seen on

// The window's client area, rendered at the pictures' pixel ratio.
QImage client(QWidget& window)
{
    QImage shot(window.size() * helppictures::kPixelRatio, QImage::Format_ARGB32_Premultiplied);
    shot.setDevicePixelRatio(helppictures::kPixelRatio);
    shot.fill(Qt::transparent);
    window.render(&shot);
    return shot;
}

void paintDesktop(QPainter& painter, const QRectF& area)
{
    QLinearGradient sky(area.topLeft(), area.bottomLeft());
    sky.setColorAt(0, QColor(0x2A, 0x6F, 0x97));
    sky.setColorAt(1, QColor(0x0E, 0x3B, 0x5C));
    painter.fillRect(area, sky);
}

// A plain window frame with its title bar around a client area at `at`.
void paintFrame(QPainter& painter, QWidget& window, const QPointF& at)
{
    const QRectF frame(at.x() - kBorder, at.y() - kBorder - kTitleHeight, window.width() + 2 * kBorder,
                       window.height() + 2 * kBorder + kTitleHeight);
    painter.fillRect(frame, QColor(0xD4, 0xD0, 0xC8));
    painter.setPen(QColor(0x40, 0x40, 0x40));
    painter.drawRect(frame.adjusted(0.5, 0.5, -0.5, -0.5));
    const QRectF bar(frame.left() + kBorder, frame.top() + kBorder, frame.width() - 2 * kBorder, kTitleHeight - 2);
    QLinearGradient title(bar.topLeft(), bar.topRight());
    title.setColorAt(0, QColor(0x0A, 0x24, 0x6A));
    title.setColorAt(1, QColor(0xA6, 0xCA, 0xF0));
    painter.fillRect(bar, title);
    const QRectF icon(bar.left() + 3, bar.top() + 2, bar.height() - 4, bar.height() - 4);
    window.windowIcon().paint(&painter, icon.toRect());
    painter.setPen(Qt::white);
    painter.setFont(look::font(QStringLiteral("Arial"), 9, true));
    painter.drawText(bar.adjusted(icon.width() + 8, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, window.windowTitle());
}

// What the pictures are drawn on: the help's pictures (a fixed size, twice as sharp), or
// screenshots as large as the scene itself (an empty size).
struct Canvas {
    QSize size;
    qreal ratio = 1;
};

QImage blank(const QSize& size, qreal ratio)
{
    QImage out(size * ratio, QImage::Format_ARGB32_Premultiplied);
    out.setDevicePixelRatio(ratio);
    return out;
}

// The splash window in the middle of a desktop, the whole screen scaled onto the canvas.
QImage onDesktop(QWidget& window, const Canvas& canvas)
{
    const QSize size = canvas.size.isEmpty() ? kDesktop : canvas.size;
    QImage out = blank(size, canvas.ratio);
    QPainter painter(&out);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    painter.scale(qreal(size.width()) / kDesktop.width(), qreal(size.height()) / kDesktop.height());
    paintDesktop(painter, QRectF(QPointF(0, 0), kDesktop));
    const QPointF at((kDesktop.width() - window.width()) / 2.0,
                     (kDesktop.height() - window.height() + kTitleHeight) / 2.0);
    paintFrame(painter, window, at);
    painter.drawImage(QRectF(at, window.size()), client(window));
    return out;
}

// A window with its frame, as large as the canvas allows, and another one (a modal window
// it opened) over it if given: its client area at `overAt` in the window's, else in the
// middle.
QImage framed(QWidget& window, const Canvas& canvas, QWidget* over = nullptr,
              std::optional<QPointF> overAt = std::nullopt)
{
    const QSizeF whole(window.width() + 2 * kBorder, window.height() + 2 * kBorder + kTitleHeight);
    const QSize size = canvas.size.isEmpty() ? whole.toSize() : canvas.size;
    const qreal scale = std::min(size.width() / whole.width(), size.height() / whole.height());
    QImage out = blank(size, canvas.ratio);
    QPainter painter(&out);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    paintDesktop(painter, QRectF(QPointF(0, 0), size));
    painter.translate((size.width() - whole.width() * scale) / 2, (size.height() - whole.height() * scale) / 2);
    painter.scale(scale, scale);
    const QPointF at(kBorder, kBorder + kTitleHeight);
    paintFrame(painter, window, at);
    painter.drawImage(QRectF(at, window.size()), client(window));
    if (over != nullptr) {
        const QPointF place = at + overAt.value_or(QPointF((window.width() - over->width()) / 2.0,
                                                           (window.height() - over->height() + kTitleHeight) / 2.0));
        paintFrame(painter, *over, place);
        painter.drawImage(QRectF(place, over->size()), client(*over));
    }
    return out;
}

QList<QImage> render(const Canvas& canvas, bool withHelp)
{
    look::useSansSerifFont(); // as the program does: the same face on every machine
    SilentSound sound;
    ClockSeededRandom random([] { return 45000.0; },
                             0x9E3779B97F4A7C15ULL); // a fixed time of day and start: the same game every time
    NoQuestions questions;
    NoEnd end;
    NoBrowser browser;
    NoPrinting printing;
    Forms forms(Seams{sound, random, questions, end, browser, printing});
    forms.start();
    FrmPresentacion& splash = *forms.frmPresentacion();
    splash.tmrAlea.stop();
    for (int i = 0; i < 12; ++i)
        splash.animationTick();
    // Its picture whole, as the operator sees it once its first frame is out.
    QEventLoop whole;
    QObject::connect(&splash, &FrmPresentacion::firstFramePainted, &whole, &QEventLoop::quit);
    QTimer::singleShot(5000, &whole, &QEventLoop::quit);
    whole.exec();
    FrmBingo& caller = forms.frmBingo();
    FrmComprobacion& board = forms.frmComprobacion();

    QList<QImage> pages(helppictures::kPages);
    pages[0] = onDesktop(splash, canvas);
    splash.hide();
    {
        FrmOpciones panel(caller.game(), caller.commands(), caller, &caller);
        pages[1] = framed(caller, canvas, &panel, kPanelAt); // before a game, the panel open
    }
    {
        FrmCartones chooser(Seams{sound, random, questions, end, browser, printing}, forms, &caller);
        FrmImpcartones card(Seams{sound, random, questions, end, browser, printing}, &chooser);
        card.showCard(7);
        pages[2] = framed(chooser, canvas, &card);
    }
    caller.game().Comenzar();
    for (int i = 0; i < 9; ++i)
        caller.game().drawTick();
    pages[3] = framed(caller, canvas);
    board.readGame();
    pages[4] = framed(board, canvas); // the line phase
    caller.commands().pauseOrResume();
    pages[5] = framed(caller, canvas);
    caller.commands().pauseOrResume();
    caller.game().acceptLine();
    for (int i = 0; i < 12; ++i)
        caller.game().drawTick();
    board.readGame();
    pages[6] = framed(board, canvas); // the bingo phase
    caller.game().acceptBingo();
    {
        FrmOpciones panel(caller.game(), caller.commands(), caller, &caller);
        pages[7] = framed(caller, canvas, &panel, kPanelAt);
    }
    if (withHelp) {
        FrmAyuda help(Seams{sound, random, questions, end, browser, printing}, &caller);
        help.setPage(HelpPage::Partida);
        pages.append(framed(help, canvas));
    }
    caller.game().timer().stop();
    return pages;
}

} // namespace

namespace helpshots {

QList<QImage> renderAll()
{
    return render({helppictures::kSize, helppictures::kPixelRatio}, false);
}

QList<QImage> renderScreenshots()
{
    return render({}, true);
}

} // namespace helpshots
