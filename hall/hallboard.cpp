#include "hall/hallboard.h"

#include "hall/boardlayout.h"
#include "hall/boardplace.h"

#include "game/gamewords.h"
#include "ui/cardpicture.h"
#include "ui/look.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

namespace {

const QString kTitle = QStringLiteral("Tablero de sala");

// Dark ground, light marks: readable from the back of a hall, and told apart by brightness
// and weight, not by hue alone.
const QColor kGround(10, 21, 48);
const QColor kUncalledFill(21, 35, 74);
const QColor kUncalledEdge(51, 70, 122);
const QColor kUncalledText(127, 143, 184);
const QColor kCalledFill(255, 210, 63);
const QColor kCalledText(16, 16, 16);
const QColor kLastEdge(229, 57, 53);
const QColor kLastText(198, 40, 40);
const QColor kPanel(255, 255, 255);
const QColor kRecentFill(223, 230, 245);
const QColor kCountText(240, 244, 255);
const QColor kGameText(70, 78, 96);
// The band at the top of the number's panel that says which game it is, above where the
// figures' ink can reach, as a share of the panel's height.
constexpr qreal kGameBand = 0.055;

// The moments' bars, told apart by brightness as well as hue: a verdict for the claim is
// bright with black words, one against it dark with white words, the others in between.
const QColor kWaitingColour(65, 85, 122);
const QColor kRunningColour(39, 64, 122);
const QColor kGoodColour(88, 214, 128);
const QColor kHoldColour(240, 160, 32);
const QColor kCheckColour(255, 212, 0);
const QColor kBadColour(160, 24, 24);
const QColor kEndColour(106, 61, 154);
const QColor kPrizeColour(255, 255, 255);
const QColor kPrizeInk(10, 21, 48);

// A cell's box inside its share of the grid; the last called's edge, and the share of what
// lies inside it that its figures take (against kCellInkHeight and kCellInkWidth of a box
// for the others: larger both ways).
constexpr qreal kCellGap = 0.06;
constexpr qreal kLastEdgeWidth = 0.05;
constexpr qreal kLastInkHeight = 0.84;
constexpr qreal kLastInkWidth = 0.96;

const QString kRunning = QStringLiteral("Sorteo en marcha");
const QString kDrumRunning = QStringLiteral("Bolas del bombo de la sala");
const QString kTakenBack = QStringLiteral("Bola retirada");
const QString kHeld = QStringLiteral("Un momento, por favor");
const QString kLinePrize = QStringLiteral("Se juega la línea");
const QString kBingoPrize = QStringLiteral("Se juega el bingo");

// A colour on which black reads better than white: bright to the eye (green counts most).
bool light(const QColor& colour)
{
    // The running-game orange (240, 160, 32) gives about 0.66 and takes black text; the green (31,
    // 157, 85) gives about 0.49 and just falls to white.
    return 0.2126 * colour.redF() + 0.7152 * colour.greenF() + 0.0722 * colour.blueF() > 0.5;
}

} // namespace

HallBoard::HallBoard(const Game& game, QWidget* parent) : QWidget(parent), game_(game)
{
    setWindowTitle(kTitle);
    setAccessibleName(kTitle);
    // The keys are the operator's: the board is never given them, not on showing, not on
    // a click.
    setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    // Every pixel is painted, from the game.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_QuitOnClose, false);
    shownCount_ = game_.drawOrder().size();
    shownLast_ = game_.drawOrder().isEmpty() ? 0 : game_.drawOrder().last();
    const MomentLook look = momentLook();
    shownWords_ = look.words;
    shownPrize_ = look.prize;
    // A new game, a game brought back, or a board that fell behind: the whole board again.
    connect(&game_, &Game::happened, this, [this](Game::Moment moment) {
        const bool anew = moment == Game::Moment::Started || moment == Game::Moment::Restored;
        if (anew)
            shownGame_ = gameNumber_ ? gameNumber_() : 0;
        showGame(anew || moment == Game::Moment::Waiting);
    });
    connect(&game_, &Game::drawHeldChanged, this, [this] { showGame(false); });
}

namespace {

// A moment's words and bar, for the moment, whether all the numbers are out, and whether a
// question holds the draw.
std::pair<QString, QColor> momentWords(Game::Moment moment, bool allOut, bool held)
{
    if (held)
        return {kHeld, kHoldColour};
    switch (moment) {
    case Game::Moment::Waiting:
        return {QStringLiteral("Esperando la partida"), kWaitingColour};
    case Game::Moment::Started:
        return {gamewords::started, kGoodColour};
    case Game::Moment::Drawn:
        return allOut ? std::pair{gamewords::allDrawn, kEndColour} : std::pair{kRunning, kRunningColour};
    case Game::Moment::Paused:
    case Game::Moment::Restored:
        return {gamewords::paused, kHoldColour};
    case Game::Moment::Resumed:
        return {gamewords::resumed, kGoodColour};
    case Game::Moment::LineClaimed:
        return {QStringLiteral("Comprobando línea…"), kCheckColour};
    case Game::Moment::BingoClaimed:
        return {QStringLiteral("Comprobando bingo…"), kCheckColour};
    case Game::Moment::LineAccepted:
        return {QStringLiteral("¡Línea!"), kGoodColour};
    case Game::Moment::LineRejected:
        return {gamewords::lineRejected, kBadColour};
    case Game::Moment::BingoAccepted:
        return {QStringLiteral("¡Bingo! ") + gamewords::bingoAccepted, kGoodColour};
    case Game::Moment::BingoRejected:
        return {gamewords::bingoRejected, kBadColour};
    case Game::Moment::TakenBack:
        return {kTakenBack, kHoldColour};
    }
    return {};
}

HallBoard::MomentLook lookOf(const std::pair<QString, QColor>& words, const QString& prize)
{
    return {words.first, words.second, light(words.second) ? QColor(Qt::black) : QColor(Qt::white), prize};
}

constexpr std::array kMoments{Game::Moment::Waiting,       Game::Moment::Started,       Game::Moment::Drawn,
                              Game::Moment::Paused,        Game::Moment::Resumed,       Game::Moment::LineClaimed,
                              Game::Moment::BingoClaimed,  Game::Moment::LineAccepted,  Game::Moment::LineRejected,
                              Game::Moment::BingoAccepted, Game::Moment::BingoRejected, Game::Moment::Restored,
                              Game::Moment::TakenBack};

} // namespace

HallBoard::MomentLook HallBoard::momentLook() const
{
    const bool allOut = game_.cantados() == Game::kNumbers;
    // The prize while it can be played for: a game in play with numbers left to draw.
    QString prize = game_.FinalPartida() || allOut ? QString() : game_.CantLinea() ? kLinePrize : kBingoPrize;
    MomentLook look = lookOf(momentWords(game_.lastMoment(), allOut, game_.drawHeld()), prize);
    // A drum game says so while its balls come out.
    if (game_.drum() && look.words == kRunning)
        look.words = kDrumRunning;
    if (desk_ == nullptr || !desk_->sale())
        return look;
    // With a sale: the prize in play with its amount; while the draw runs, the jackpot as
    // long as it can be won; a prize won, with its winners and what each is paid.
    if (!look.prize.isEmpty())
        look.prize = desk_->prizeWords();
    const Game::Moment moment = game_.lastMoment();
    if ((moment == Game::Moment::LineAccepted || moment == Game::Moment::BingoAccepted) && !game_.drawHeld() &&
        !desk_->winnersWords().isEmpty())
        look.words = desk_->winnersWords();
    else if ((look.words == kRunning || look.words == kDrumRunning) && !desk_->jackpotWords().isEmpty())
        look.words = desk_->jackpotWords();
    return look;
}

QList<HallBoard::MomentLook> HallBoard::allMomentLooks()
{
    QList<MomentLook> looks;
    for (const Game::Moment moment : kMoments) {
        const bool inPlay = moment != Game::Moment::Waiting && moment != Game::Moment::BingoAccepted;
        looks << lookOf(momentWords(moment, false, false), inPlay ? kLinePrize : QString());
    }
    looks << lookOf(momentWords(Game::Moment::Drawn, true, false), QString());
    looks << lookOf(momentWords(Game::Moment::Drawn, false, true), kBingoPrize);
    looks << lookOf({kDrumRunning, kRunningColour}, kLinePrize);
    return looks;
}

const QColor& HallBoard::prizeColour()
{
    return kPrizeColour;
}

const QColor& HallBoard::prizeInk()
{
    return kPrizeInk;
}

void HallBoard::setGameNumber(std::function<qint64()> number)
{
    gameNumber_ = std::move(number);
    // A board opened during a game says which at once.
    shownGame_ = gameNumber_ ? gameNumber_() : 0;
    update();
}

namespace {

// Words shown once (a card's check), as large as `box` allows on up to two lines, with no
// picture kept: each check says something new.
void drawOnce(QPainter& painter, const QRectF& box, const QString& text, const QColor& colour)
{
    QFont font = painter.font();
    font.setBold(true);
    int size = std::max(1, qRound(box.height() * 0.7));
    for (; size > 6; size = size * 9 / 10) {
        font.setPixelSize(size);
        const QRectF needed = QFontMetricsF(font).boundingRect(box, Qt::AlignCenter | Qt::TextWordWrap, text);
        if (needed.width() <= box.width() && needed.height() <= box.height())
            break;
    }
    font.setPixelSize(size);
    painter.save();
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, text);
    painter.restore();
}

} // namespace

void HallBoard::setClaimCheck(const ClaimCheck* check)
{
    check_ = check;
    if (check_ != nullptr)
        connect(check_, &ClaimCheck::changed, this, [this] { update(); });
}

void HallBoard::paintCheck(QPainter& painter, const BoardLayout& at) const
{
    // Over the ninety: the card's number and series, the card large with the numbers called
    // struck, and what was found, in a light panel the hall reads from afar.
    const std::optional<ClaimCheck::Shown> shown = check_ != nullptr ? check_->shown() : std::nullopt;
    if (!shown)
        return;
    const QRectF area = at.grid;
    const qreal radius = 0.03 * std::min(area.width(), area.height());
    painter.setPen(Qt::NoPen);
    painter.setBrush(kPanel);
    painter.drawRoundedRect(area, radius, radius);
    const qreal h = area.height();
    const QRectF heading(area.left() + 0.03 * area.width(), area.top() + 0.03 * h, 0.94 * area.width(), 0.16 * h);
    const QString title = shown->found ? QStringLiteral("Cartón %1 · serie %2 · %3")
                                             .arg(shown->number)
                                             .arg(shown->card.series, shown->card.card.code)
                                       : QStringLiteral("Cartón %1").arg(shown->number);
    drawOnce(painter, heading, title, kCalledText);
    const QRectF grid(heading.left(), heading.bottom() + 0.03 * h, heading.width(), 0.5 * h);
    if (shown->found)
        paintCheckedCard(painter, grid, shown->card.card.card, game_.drawOrder());
    const QRectF words(heading.left(), grid.bottom() + 0.04 * h, heading.width(),
                       area.bottom() - grid.bottom() - 0.07 * h);
    const bool good = shown->found && shown->finding.complete;
    drawOnce(painter, words, shown->words, good ? QColor(20, 120, 40) : kLastText);
}

QString HallBoard::gameWords() const
{
    if (shownGame_ == 0 || game_.lastMoment() == Game::Moment::Waiting)
        return {};
    const QString sold = desk_ != nullptr ? desk_->soldWords() : QString();
    return QStringLiteral("Partida %1").arg(shownGame_) + (sold.isEmpty() ? QString() : QStringLiteral(" · ") + sold);
}

void HallBoard::setPrizeDesk(const PrizeDesk* desk)
{
    desk_ = desk;
    if (desk_ != nullptr)
        connect(desk_, &PrizeDesk::changed, this, [this] { showGame(true); });
}

void HallBoard::open(QWidget& callerWindow, int askedScreen)
{
    const bool first = callerWindow_ == nullptr;
    callerWindow_ = &callerWindow;
    askedScreen_ = askedScreen;
    if (first) {
        connect(qApp, &QGuiApplication::screenAdded, this, &HallBoard::placeSoon);
        connect(qApp, &QGuiApplication::screenRemoved, this, &HallBoard::placeSoon);
        connect(qApp, &QGuiApplication::primaryScreenChanged, this, &HallBoard::placeSoon);
    }
    // A window manager frames the caller window a moment after it is shown: until then its
    // frame is not known, and the room it leaves is measured again once it is.
    frameAwaited_ = callerWindow.frameGeometry() == callerWindow.geometry();
    if (frameAwaited_) {
        callerWindow.installEventFilter(this);
        QTimer::singleShot(kFrameWait, this, [this] { stopAwaitingFrame(); });
    }
    const BoardPlace at = place();
    if (at.playersView)
        applyPlace(at); // asked for: shown to the hall at once
    if (first && at.askedScreenMissing)
        std::fprintf(stderr,
                     "bolicanto: no hay pantalla %d; el tablero de sala va a la pantalla %d / there is no screen "
                     "%d; the hall board goes to screen %d.\n",
                     askedScreen_, at.screen + 1, askedScreen_, at.screen + 1);
}

void HallBoard::placeSoon()
{
    // Once the screens have settled: a screen going away is still listed while it is told,
    // and the window system may move the board on its own once it has gone.
    for (const int wait : {0, 250, 700})
        QTimer::singleShot(wait, this, [this] { place(); });
}

BoardPlace HallBoard::place()
{
    if (callerWindow_ == nullptr)
        return {};
    const QList<QScreen*> screens = QGuiApplication::screens();
    QList<QRect> areas;
    for (const QScreen* screen : screens)
        areas << (screens.size() >= 2 ? screen->geometry() : screen->availableGeometry());
    // The board's frame is taken to be the caller window's.
    const QRect outside = callerWindow_->frameGeometry();
    const QRect inside = callerWindow_->geometry();
    const QMargins frame(inside.left() - outside.left(), inside.top() - outside.top(), outside.right() - inside.right(),
                         outside.bottom() - inside.bottom());
    const BoardPlace at =
        boardPlace(areas, static_cast<int>(screens.indexOf(callerWindow_->screen())), outside, frame, askedScreen_);
    if (at.callerMovedTo)
        callerWindow_->move(*at.callerMovedTo);
    const bool entering = at.playersView && !playersView_;
    playersView_ = at.playersView;
    if (playersView_) {
        // The players' view covers the caller window: it comes and goes only at the
        // operator's word, and a screen going away hides it.
        if (entering)
            hide();
        else if (isVisible())
            applyPlace(at);
        return at;
    }
    applyPlace(at);
    return at;
}

void HallBoard::applyPlace(const BoardPlace& at)
{
    const auto told = qScopeGuard([this, before = frameGeometry(), shown = isVisible()] {
        if (before != frameGeometry() || shown != isVisible())
            emit placeChanged();
    });
    const QList<QScreen*> screens = QGuiApplication::screens();
    const bool frameless = at.fullScreen;
    // Out of full screen or into it while hidden: a window manager told both the state and
    // the new size at once keeps the full screen's size.
    if (isVisible() && (windowFlags().testFlag(Qt::FramelessWindowHint) != frameless ||
                        windowState().testFlag(Qt::WindowFullScreen) != at.fullScreen))
        hide();
    if (!isVisible()) {
        setWindowState(Qt::WindowNoState);
        setWindowFlag(Qt::FramelessWindowHint, frameless);
    }
    if (!screens.isEmpty()) {
        create();
        windowHandle()->setScreen(screens.at(std::clamp(at.screen, 0, static_cast<int>(screens.size()) - 1)));
    }
    // Shown without asking for the keyboard (showFullScreen would).
    setGeometry(at.geometry);
    setWindowState(at.fullScreen ? Qt::WindowFullScreen : Qt::WindowNoState);
    show();
}

void HallBoard::bringBack()
{
    if (callerWindow_ == nullptr)
        return;
    const BoardPlace at = place();
    if (at.playersView) {
        // The operator's one screen: the players' view and the caller window in turn.
        if (isVisible()) {
            hide();
            callerWindow_->raise();
            callerWindow_->activateWindow();
        } else {
            applyPlace(at);
            raise();
        }
        return;
    }
    raise();
}

void HallBoard::drawFitted(QPainter& painter, const QRectF& box, const QString& text, const QColor& colour,
                           const FitKey& key) const
{
    texts_.draw(painter, box, text, colour, key, devicePixelRatioF());
}

void HallBoard::resizeEvent(QResizeEvent* event)
{
    texts_.clear();
    boxes_.clear();
    QWidget::resizeEvent(event);
}

void HallBoard::stopAwaitingFrame()
{
    frameAwaited_ = false;
    if (callerWindow_ != nullptr)
        callerWindow_->removeEventFilter(this);
}

bool HallBoard::eventFilter(QObject* watched, QEvent* event)
{
    if (frameAwaited_ && watched == callerWindow_ &&
        (event->type() == QEvent::Move || event->type() == QEvent::Resize) &&
        callerWindow_->frameGeometry() != callerWindow_->geometry()) {
        stopAwaitingFrame();
        QTimer::singleShot(0, this, [this] {
            if (!playersView_ || isVisible())
                place();
        });
    }
    return QWidget::eventFilter(watched, event);
}

// Should a key still arrive here, it goes straight to the caller window, and that window's answer
// is returned. Before open() there is none, and the key takes the usual path.
bool HallBoard::event(QEvent* event)
{
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) && callerWindow_ != nullptr)
        return QCoreApplication::sendEvent(callerWindow_, event);
    return QWidget::event(event);
}

void HallBoard::showGame(bool whole)
{
    // Only what changed is painted again: on a draw, the number, the five before it, the
    // counts, the two cells whose look changed, and the moment and the prize if their words
    // did.
    const MomentLook look = momentLook();
    const QList<int>& order = game_.drawOrder();
    const auto count = order.size();
    const BoardLayout at = boardLayout(size());
    QRegion changed;
    if (look.words != shownWords_ || look.prize != shownPrize_)
        changed += QRegion(at.momentAlone.toAlignedRect()) + at.prize.toAlignedRect();
    if (whole || count < shownCount_ || count > shownCount_ + 1) {
        changed = rect();
    } else if (count == shownCount_ + 1) {
        changed += QRegion(numberInside(at).toAlignedRect()) + at.recent.toAlignedRect() + at.called.toAlignedRect() +
                   at.remaining.toAlignedRect() + at.cell(order.last()).toAlignedRect();
        if (shownLast_ != 0)
            changed += at.cell(shownLast_).toAlignedRect();
    }
    update(changed);
    shownWords_ = look.words;
    shownPrize_ = look.prize;
    shownCount_ = count;
    shownLast_ = order.isEmpty() ? 0 : order.last();
}

void HallBoard::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const BoardLayout at = boardLayout(size());
    const QRegion& dirty = event->region();
    // The ground, but not under the inside of the number's panel, which is painted white
    // whole whenever it is painted at all.
    for (const QRect& ground : dirty.subtracted(numberInside(at).toAlignedRect()))
        painter.fillRect(ground, kGround);
    if (dirty.intersects(at.number.toAlignedRect()))
        paintNumber(painter, at, dirty);
    if (dirty.intersects(at.recent.toAlignedRect()))
        paintRecent(painter, at);
    if (dirty.intersects(at.called.toAlignedRect()) || dirty.intersects(at.remaining.toAlignedRect()))
        paintCounts(painter, at);
    paintGrid(painter, at, dirty);
    paintCheck(painter, at);
    if (dirty.intersects(at.momentAlone.toAlignedRect()) || dirty.intersects(at.prize.toAlignedRect()))
        paintMoment(painter, at);
}

QRectF HallBoard::numberInside(const BoardLayout& at)
{
    // The panel less its edge and the reach of its rounded corners, all white: the number's
    // ink lies well inside (at most 78 % of the panel's height and 86 % of its width).
    const qreal inset = 0.06 * at.number.height();
    return at.number.adjusted(inset, inset, -inset, -inset);
}

void HallBoard::paintBox(QPainter& painter, const QRectF& area, Box kind)
{
    const qreal side = std::min(area.width(), area.height());
    switch (kind) {
    case Box::Panel: {
        const qreal edge = 0.03 * area.height();
        const QRectF panel = area.adjusted(edge / 2, edge / 2, -edge / 2, -edge / 2);
        painter.setPen(QPen(kLastEdge, edge));
        painter.setBrush(kPanel);
        painter.drawRoundedRect(panel, 0.08 * panel.height(), 0.08 * panel.height());
        return;
    }
    case Box::Recent:
    case Box::NoRecent:
        painter.setPen(Qt::NoPen);
        painter.setBrush(kind == Box::Recent ? kRecentFill : kUncalledFill);
        painter.drawRoundedRect(area, 0.15 * side, 0.15 * side);
        return;
    case Box::Uncalled:
    case Box::Called:
    case Box::Last:
        break;
    }
    // The last called fills its whole cell, so that its figures, inside its edge, are the
    // largest of the grid.
    const qreal gap = kind == Box::Last ? 0 : kCellGap * side;
    const QRectF box = area.adjusted(gap, gap, -gap, -gap);
    const qreal radius = 0.12 * box.height();
    if (kind == Box::Last) {
        const qreal edge = kLastEdgeWidth * std::min(box.width(), box.height());
        painter.setPen(QPen(kLastEdge, edge));
        painter.setBrush(kPanel);
        painter.drawRoundedRect(box.adjusted(edge / 2, edge / 2, -edge / 2, -edge / 2), radius, radius);
    } else {
        const bool called = kind == Box::Called;
        painter.setPen(called ? Qt::NoPen : QPen(kUncalledEdge, std::max(1.0, 0.03 * box.height())));
        painter.setBrush(called ? kCalledFill : kUncalledFill);
        painter.drawRoundedRect(box, radius, radius);
    }
}

void HallBoard::drawBox(QPainter& painter, const QRectF& area, Box kind) const
{
    // From a picture made once per kind and size: the rounded, antialiased outlines are
    // the dearest thing the board draws, and a draw repaints a dozen boxes. The picture
    // lies on whole device pixels, so one serves all boxes of a size.
    const qreal ratio = devicePixelRatioF();
    const QPoint from(qRound(area.left() * ratio), qRound(area.top() * ratio));
    const QPoint to(qRound(area.right() * ratio), qRound(area.bottom() * ratio));
    const QSize pixels(to.x() - from.x(), to.y() - from.y());
    if (pixels.isEmpty())
        return;
    const quint64 key = (quint64(kind) << 48) | (quint64(pixels.width()) << 24) | quint64(pixels.height());
    auto picture = boxes_.constFind(key);
    if (picture == boxes_.constEnd()) {
        QPixmap made(pixels);
        made.setDevicePixelRatio(ratio);
        made.fill(kGround);
        QPainter on(&made);
        on.setRenderHint(QPainter::Antialiasing);
        paintBox(on, QRectF(QPointF(0, 0), QSizeF(pixels) / ratio), kind);
        on.end();
        picture = boxes_.insert(key, made);
    }
    painter.drawPixmap(QPointF(from) / ratio, *picture);
}

void HallBoard::paintNumber(QPainter& painter, const BoardLayout& at, const QRegion& dirty) const
{
    // A new number repaints the inside of the panel alone, on its plain white.
    const QRect inside = numberInside(at).toAlignedRect();
    if (QRegion(at.number.toAlignedRect()).intersected(dirty).subtracted(inside).isEmpty())
        painter.fillRect(inside, kPanel);
    else
        drawBox(painter, at.number, Box::Panel);
    // Which game it is, as the record knows it, in the band above the figures.
    if (const QString words = gameWords(); !words.isEmpty()) {
        const QRectF band(inside.left(), inside.top(), inside.width(), kGameBand * at.number.height());
        if (words.contains(QStringLiteral(" · ")))
            drawOnce(painter, band, words, kGameText); // with a sale's cards sold
        else
            drawFitted(painter, band, words, kGameText,
                       {false, band.size(), 0.8, 0.6, {QStringLiteral("Partida 88888")}});
    }
    const QList<int>& order = game_.drawOrder();
    if (!order.isEmpty()) {
        const qreal edge = 0.03 * at.number.height();
        const QRectF box = at.number.adjusted(edge / 2, edge / 2, -edge / 2, -edge / 2);
        drawFitted(painter, box, QString::number(order.last()), kCalledText,
                   {true, box.size(), kNumberInkHeight, kNumberInkWidth, {QStringLiteral("88")}});
    }
}

void HallBoard::paintRecent(QPainter& painter, const BoardLayout& at) const
{
    // The five numbers before the last, the newest first and largest.
    constexpr int kShown = 5;
    const QList<int>& order = game_.drawOrder();
    for (int k = 0; k < kShown; ++k) {
        const QRectF box = at.recentBox(k);
        const auto index = order.size() - 2 - k;
        drawBox(painter, box, index >= 0 ? Box::Recent : Box::NoRecent);
        if (index >= 0) {
            const qreal gap = 0.06 * box.height();
            const QRectF inside = box.adjusted(gap, gap, -gap, -gap);
            drawFitted(painter, inside, QString::number(order.at(index)), kCalledText,
                       {true, inside.size(), kCellInkHeight, kCellInkWidth, {QStringLiteral("88")}});
        }
    }
}

void HallBoard::paintCounts(QPainter& painter, const BoardLayout& at) const
{
    if (game_.FinalPartida() && game_.cantados() == 0)
        return;
    const int called = game_.cantados();
    // Both at one size, that of the wider at its widest.
    const FitKey key{true, at.called.size(), 0.72, 0.96, {QStringLiteral("Cantados 88"), QStringLiteral("Faltan 88")}};
    drawFitted(painter, at.called, QStringLiteral("Cantados %1").arg(called), kCountText, key);
    drawFitted(painter, at.remaining, QStringLiteral("Faltan %1").arg(Game::kNumbers - called), kCountText, key);
}

void HallBoard::paintGrid(QPainter& painter, const BoardLayout& at, const QRegion& dirty) const
{
    const QList<int>& order = game_.drawOrder();
    const int last = order.isEmpty() ? 0 : order.last();
    for (int number = 1; number <= Game::kNumbers; ++number) {
        const QRectF cell = at.cell(number);
        // Neighbouring cells meet on a fraction of a pixel: a cell is painted again only
        // where its box is, not for the ground its neighbour's repaint touched.
        const qreal gap = kCellGap * std::min(cell.width(), cell.height());
        const QRectF box = cell.adjusted(gap, gap, -gap, -gap);
        if (!dirty.intersects((number == last ? cell : box).toAlignedRect()))
            continue;
        const bool called = game_.alreadyDrawn(number);
        drawBox(painter, cell, number == last ? Box::Last : called ? Box::Called : Box::Uncalled);
        if (number == last) {
            // Inside its edge, larger than every other number of the grid.
            const qreal edge = kLastEdgeWidth * std::min(cell.width(), cell.height());
            const QRectF inside = cell.adjusted(edge, edge, -edge, -edge);
            drawFitted(painter, inside, QString::number(number), kLastText,
                       {true, inside.size(), kLastInkHeight, kLastInkWidth, {QStringLiteral("88")}});
            continue;
        }
        drawFitted(painter, box, QString::number(number), called ? kCalledText : kUncalledText,
                   {called, box.size(), kCellInkHeight, kCellInkWidth, {QStringLiteral("88")}});
    }
}

FitKey HallBoard::momentKey(const BoardLayout& at)
{
    // Every moment's words at one size, the largest at which each fits where it is shown
    // (beside the prize while one is played for): a verdict is never smaller than the
    // running draw's words. Only the end of the draw, the longest, may be smaller.
    static const QStringList words = [] {
        QStringList all;
        for (const MomentLook& look : allMomentLooks())
            if (look.words != gamewords::allDrawn)
                all << look.words;
        return all;
    }();
    return {true, at.moment.size(), 0.62, 0.94, words};
}

void HallBoard::paintMoment(QPainter& painter, const BoardLayout& at) const
{
    const MomentLook look = momentLook();
    // The moment's bar beside (or below) the prize's while a prize is played for, across the
    // whole foot otherwise, on the ground painted under both.
    const bool prize = !look.prize.isEmpty();
    const QRectF bar = prize ? at.moment : at.momentAlone;
    const qreal radius = 0.2 * bar.height();
    painter.setPen(Qt::NoPen);
    painter.setBrush(look.colour);
    painter.drawRoundedRect(bar, radius, radius);
    // The words of a sale (winners, the jackpot, amounts) change from game to game: drawn
    // each time, never kept as pictures.
    const bool saleWords = desk_ != nullptr && desk_->sale().has_value();
    const QRectF inside =
        bar.adjusted(0.3 * bar.height(), 0.1 * bar.height(), -0.3 * bar.height(), -0.1 * bar.height());
    FitKey key = momentKey(at);
    if (look.words == gamewords::allDrawn)
        key = {true, bar.size(), 0.62, 0.94, {look.words}};
    if (saleWords && !key.sizing.contains(look.words))
        drawOnce(painter, inside, look.words, look.ink);
    else
        drawFitted(painter, bar, look.words, look.ink, key);
    if (prize) {
        painter.setBrush(kPrizeColour);
        painter.drawRoundedRect(at.prize, radius, radius);
        if (saleWords)
            drawOnce(painter,
                     at.prize.adjusted(0.2 * at.prize.height(), 0.15 * at.prize.height(), -0.2 * at.prize.height(),
                                       -0.15 * at.prize.height()),
                     look.prize, kPrizeInk);
        else
            drawFitted(painter, at.prize, look.prize, kPrizeInk,
                       {true, at.prize.size(), 0.5, 0.9, {kLinePrize, kBingoPrize}});
    }
}
