#include "hall/hallboard.h"

#include "ui/look.h"
#include "windows/gamewords.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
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

const QString kRunning = QStringLiteral("Sorteo en marcha");
const QString kHeld = QStringLiteral("Un momento, por favor");
const QString kLinePrize = QStringLiteral("Se juega la línea");
const QString kBingoPrize = QStringLiteral("Se juega el bingo");

// The share of a cell's box, and of the box of each of the five before the last, the
// figures' ink may take.
constexpr qreal kCellInkHeight = 0.72;
constexpr qreal kCellInkWidth = 0.88;
// The number's ink in its panel (less the panel's edge).
constexpr qreal kNumberInkHeight = 0.78;
constexpr qreal kNumberInkWidth = 0.86;
// The widest a cell may be for its height, and the narrowest.
constexpr qreal kWidestCell = 1.34;
constexpr qreal kNarrowestCell = 0.75;

QFont heavy(bool black)
{
    QFont font(look::sansSerifFamily());
    font.setWeight(black ? QFont::Black : QFont::Normal);
    font.setPixelSize(100);
    return font;
}

// A colour on which black reads better than white: bright to the eye (green counts most).
bool light(const QColor& colour)
{
    return 0.2126 * colour.redF() + 0.7152 * colour.greenF() + 0.0722 * colour.blueF() > 0.5;
}

} // namespace

namespace {

// The room beside the caller window on one side, on a screen.
enum class Side { Right, Left, Below, Above };

QRect roomBeside(const QRect& screen, const QRect& caller, Side side)
{
    switch (side) {
    case Side::Right:
        return QRect(QPoint(caller.right() + 1, screen.top()), screen.bottomRight());
    case Side::Left:
        return QRect(screen.topLeft(), QPoint(caller.left() - 1, screen.bottom()));
    case Side::Below:
        return QRect(QPoint(screen.left(), caller.bottom() + 1), screen.bottomRight());
    case Side::Above:
        return QRect(screen.topLeft(), QPoint(screen.right(), caller.top() - 1));
    }
    return {};
}

// The largest board of the board's shape, and no larger than its full size, that fits
// `room` with its frame, against the caller window's side and level with it as far as the
// room allows; an empty rectangle where none fits.
QRect boardInRoom(const QRect& room, const QRect& caller, Side side, const QMargins& frame)
{
    const QSize inside(room.width() - frame.left() - frame.right(), room.height() - frame.top() - frame.bottom());
    if (inside.width() <= 0 || inside.height() <= 0)
        return {};
    const QSize full(HallBoard::kWidth, HallBoard::kHeight);
    const QSize board = full.scaled(inside.boundedTo(full), Qt::KeepAspectRatio);
    if (board.isEmpty())
        return {};
    const QSize outer = board.grownBy(frame);
    int x = 0;
    int y = 0;
    if (side == Side::Right || side == Side::Left) {
        x = side == Side::Right ? room.left() : room.right() + 1 - outer.width();
        y = std::clamp(caller.top(), room.top(), room.bottom() + 1 - outer.height());
    } else {
        y = side == Side::Below ? room.top() : room.bottom() + 1 - outer.height();
        x = std::clamp(caller.left(), room.left(), room.right() + 1 - outer.width());
    }
    return QRect(QPoint(x, y), outer).marginsRemoved(frame);
}

qint64 area(const QRect& r)
{
    return r.isEmpty() ? 0 : qint64(r.width()) * r.height();
}

} // namespace

BoardPlace boardPlace(const QList<QRect>& screens, int callerScreen, const QRect& callerFrame, const QMargins& frame,
                      int askedScreen)
{
    BoardPlace place;
    const auto count = static_cast<int>(screens.size());
    if (count == 0) {
        place.geometry = QRect(0, 0, HallBoard::kWidth, HallBoard::kHeight);
        return place;
    }
    const int caller = std::clamp(callerScreen, 0, count - 1);
    if (askedScreen >= 1 && askedScreen <= count) {
        place.screen = askedScreen - 1;
    } else {
        place.askedScreenMissing = askedScreen != 0;
        place.screen = count >= 2 && caller == 0 ? 1 : 0;
    }
    if (count >= 2) {
        place.fullScreen = true;
        place.geometry = screens.at(place.screen);
        return place;
    }
    // One screen: the largest room beside the caller window where it stands; or, if moving
    // the caller window to the left or top edge gives the board a good deal more, there.
    const QRect& screen = screens.first();
    QRect best;
    for (const Side side : {Side::Right, Side::Left, Side::Below, Side::Above}) {
        const QRect board = boardInRoom(roomBeside(screen, callerFrame, side), callerFrame, side, frame);
        if (area(board) > area(best))
            best = board;
    }
    const QPoint clampedCorner(std::clamp(callerFrame.left(), screen.left(),
                                          std::max(screen.left(), screen.right() + 1 - callerFrame.width())),
                               std::clamp(callerFrame.top(), screen.top(),
                                          std::max(screen.top(), screen.bottom() + 1 - callerFrame.height())));
    for (const auto& [corner, side] : {std::pair{QPoint(screen.left(), clampedCorner.y()), Side::Right},
                                       std::pair{QPoint(clampedCorner.x(), screen.top()), Side::Below}}) {
        const QRect moved(corner, callerFrame.size());
        const QRect board = boardInRoom(roomBeside(screen, moved, side), moved, side, frame);
        if (area(board) * 4 > area(best) * 5) {
            best = board;
            place.callerMovedTo = corner;
        }
    }
    if (best.isEmpty()) {
        // A screen hardly larger than the caller window: the board as large as the screen
        // allows, over it.
        const QSize outer = QSize(HallBoard::kWidth, HallBoard::kHeight).grownBy(frame).boundedTo(screen.size());
        best = QRect(screen.topLeft(), outer).marginsRemoved(frame);
    }
    place.geometry = best;
    return place;
}

QRectF HallBoard::Layout::cell(int number) const
{
    const int row = (number - 1) / 10;
    const int column = (number - 1) % 10;
    return {grid.left() + column * cellSize.width(), grid.top() + row * cellSize.height(), cellSize.width(),
            cellSize.height()};
}

QRectF HallBoard::Layout::recentBox(int k) const
{
    // The newest a third larger than the others, on the left; all on one line, centred in it.
    constexpr qreal kNewest = 1.3;
    constexpr qreal kGap = 0.08;
    const qreal side = std::min(recent.width() / (kNewest + 4 + 4 * kGap), recent.height() / kNewest);
    const qreal middle = recent.center().y();
    const qreal start = recent.center().x() - (kNewest + 4 + 4 * kGap) * side / 2;
    if (k == 0)
        return {start, middle - kNewest * side / 2, kNewest * side, kNewest * side};
    const qreal left = start + (kNewest + kGap) * side + (k - 1) * (1 + kGap) * side;
    return {left, middle - side / 2, side, side};
}

namespace {

// The width of the number's figures for their height, at the board's font: what a panel must
// allow for them to reach a given height.
qreal figuresWidthForHeight()
{
    static const qreal shape = [] {
        const QRectF ink = QFontMetricsF(heavy(true)).tightBoundingRect(QStringLiteral("88"));
        return ink.height() > 0 ? ink.width() / ink.height() : 1.5;
    }();
    return shape;
}

// The grid of 10 by 9 cells as large as `room` allows, centred in it, its cells neither much
// wider nor much narrower than tall.
void placeGrid(HallBoard::Layout& at, const QRectF& room)
{
    qreal w = room.width() / 10;
    qreal h = room.height() / 9;
    w = std::min(w, kWidestCell * h);
    h = std::min(h, w / kNarrowestCell);
    at.cellSize = QSizeF(w, h);
    at.grid = QRectF(0, 0, 10 * w, 9 * h);
    at.grid.moveCenter(room.center());
}

} // namespace

HallBoard::Layout HallBoard::layout(const QSizeF& size)
{
    const qreal w = size.width();
    const qreal h = size.height();
    const qreal shorter = std::min(w, h);
    const qreal m = 0.02 * shorter;
    // The number's figures at least a third of the shorter side, and a little over.
    const qreal figures = 0.35 * shorter;
    Layout at;
    if (w >= 1.2 * h) {
        // Wide: the number, the five before it and the counts down the left, the ninety on
        // the right, the prize and the moment across the foot.
        const qreal bar = 0.11 * h;
        at.momentAlone = QRectF(m, h - m - bar, w - 2 * m, bar);
        at.prize = QRectF(m, at.momentAlone.top(), 0.34 * at.momentAlone.width(), bar);
        at.moment =
            QRectF(at.prize.right() + m, at.momentAlone.top(), at.momentAlone.right() - at.prize.right() - m, bar);
        const qreal top = at.momentAlone.top() - 2 * m;
        const qreal panel = std::max(0.56 * top, figures / kNumberInkHeight / 0.97);
        const qreal left = std::max(0.34 * w, figuresWidthForHeight() * figures / kNumberInkWidth + 0.03 * panel);
        at.number = QRectF(m, m, left, panel);
        at.recent = QRectF(m, at.number.bottom() + m, left, 0.19 * top);
        const qreal counts = (m + top - at.recent.bottom() - m) / 2;
        at.called = QRectF(m, at.recent.bottom() + m, left, counts);
        at.remaining = at.called.translated(0, counts);
        placeGrid(at, QRectF(2 * m + left, m, w - left - 3 * m, top));
        return at;
    }
    // Upright, or nearly square: the number with the counts beside it, the five before it
    // across the width below them (beside the number too where the screen is not tall), the
    // ninety below in cells as square as the width allows, then the prize and the moment,
    // each across the width.
    const qreal bar = 0.08 * std::min(h, 1.2 * w);
    at.momentAlone = QRectF(m, h - m - bar, w - 2 * m, bar);
    at.moment = at.momentAlone;
    at.prize = at.momentAlone.translated(0, -bar - m);
    const bool tall = h >= 1.5 * w;
    const qreal recentRow = tall ? 0.09 * h : 0;
    const qreal cell = (w - 2 * m) / 10;
    const qreal above = at.prize.top() - (tall ? 4 : 3) * m - recentRow; // the number's row and the grid
    const qreal panel = std::max(figures / kNumberInkHeight / 0.97, std::min(above - 9 * cell, 0.5 * above));
    const qreal width =
        std::max(0.6 * (w - 3 * m), std::min(w - 2 * m, figuresWidthForHeight() * figures / kNumberInkWidth));
    at.number = QRectF(m, m, width, panel);
    const QRectF side(at.number.right() + m, m, w - width - 3 * m, panel);
    at.recent = tall ? QRectF(m, at.number.bottom() + m, w - 2 * m, recentRow)
                     : QRectF(side.left(), side.top(), side.width(), 0.4 * side.height());
    const qreal countsTop = tall ? side.top() : at.recent.bottom() + m;
    const qreal counts = (side.bottom() - countsTop) / 2;
    at.called = QRectF(side.left(), countsTop, side.width(), counts);
    at.remaining = at.called.translated(0, counts);
    const qreal gridTop = tall ? at.recent.bottom() : at.number.bottom();
    placeGrid(at, QRectF(m, gridTop + m, w - 2 * m, at.prize.top() - gridTop - 2 * m));
    return at;
}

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
        showGame(moment == Game::Moment::Waiting || moment == Game::Moment::Started ||
                 moment == Game::Moment::Restored);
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
                              Game::Moment::BingoAccepted, Game::Moment::BingoRejected, Game::Moment::Restored};

} // namespace

HallBoard::MomentLook HallBoard::momentLook() const
{
    const bool allOut = game_.cantados() == Game::kNumbers;
    // The prize while it can be played for: a game in play with numbers left to draw.
    const QString prize = game_.FinalPartida() || allOut ? QString() : game_.CantLinea() ? kLinePrize : kBingoPrize;
    return lookOf(momentWords(game_.lastMoment(), allOut, game_.drawHeld()), prize);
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

void HallBoard::open(QWidget& callerWindow, int askedScreen)
{
    const bool first = callerWindow_ == nullptr;
    callerWindow_ = &callerWindow;
    askedScreen_ = askedScreen;
    if (first) {
        // Once the screens have settled: a screen going away is still listed while it is told.
        const auto placeAgain = [this] { QTimer::singleShot(0, this, [this] { place(); }); };
        connect(qApp, &QGuiApplication::screenAdded, this, placeAgain);
        connect(qApp, &QGuiApplication::screenRemoved, this, placeAgain);
    }
    // A window manager frames the caller window a moment after it is shown: until then its
    // frame is not known, and the room it leaves is measured again once it is.
    frameAwaited_ = callerWindow.frameGeometry() == callerWindow.geometry();
    if (frameAwaited_) {
        callerWindow.installEventFilter(this);
        QTimer::singleShot(kFrameWait, this, [this] { stopAwaitingFrame(); });
    }
    const BoardPlace at = place();
    if (first && at.askedScreenMissing)
        std::fprintf(stderr,
                     "bolicanto: no hay pantalla %d; el tablero de sala va a la pantalla %d / there is no screen "
                     "%d; the hall board goes to screen %d.\n",
                     askedScreen_, at.screen + 1, askedScreen_, at.screen + 1);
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
    const bool frameless = at.fullScreen;
    if (windowFlags().testFlag(Qt::FramelessWindowHint) != frameless) {
        hide();
        setWindowFlag(Qt::FramelessWindowHint, frameless);
    }
    if (!screens.isEmpty()) {
        create();
        windowHandle()->setScreen(screens.at(at.screen));
    }
    // Shown without asking for the keyboard (showFullScreen would).
    setGeometry(at.geometry);
    setWindowState(at.fullScreen ? Qt::WindowFullScreen : Qt::WindowNoState);
    show();
    return at;
}

void HallBoard::bringBack()
{
    if (callerWindow_ == nullptr)
        return;
    if (!isVisible() || isMinimized())
        place();
    raise();
}

bool HallBoard::FitKey::operator==(const FitKey& other) const
{
    return black == other.black && box == other.box && height == other.height && width == other.width &&
           sizing == other.sizing;
}

size_t qHash(const HallBoard::FitKey& key, size_t seed)
{
    return qHashMulti(seed, key.black, key.box.width(), key.box.height(), key.height, key.width, key.sizing);
}

HallBoard::Fitted& HallBoard::fitted(const FitKey& key) const
{
    // The font at which every text of `key.sizing` fits the box: its ink at most `height` of
    // the box's height and `width` of its width.
    auto fit = fitted_.find(key);
    if (fit == fitted_.end()) {
        QFont font = heavy(key.black);
        const QFontMetricsF metrics(font);
        qreal scale = 0;
        for (const QString& text : key.sizing) {
            const QRectF measured = metrics.tightBoundingRect(text);
            if (measured.isEmpty())
                continue;
            const qreal fits = std::min(key.height * key.box.height() / measured.height(),
                                        key.width * key.box.width() / measured.width());
            scale = scale == 0 ? fits : std::min(scale, fits);
        }
        font.setPixelSize(std::max(1, static_cast<int>(100 * scale)));
        fit = fitted_.insert(key, Fitted{font, {}, {}});
    }
    return *fit;
}

void HallBoard::drawFitted(QPainter& painter, const QRectF& box, const QString& text, const QColor& colour,
                           const FitKey& key) const
{
    // Centred on the text's ink, not on the line's ascent and descent. Sizes, inks and
    // pictures of words are kept for the board's size: a draw only looks them up.
    if (text.isEmpty() || box.isEmpty())
        return;
    Fitted& fit = fitted(key);
    // Words first, from a picture of them made once per colour; a number at the end from
    // pictures of its digits, made all ten at once per colour. Each piece's ink and advance
    // are measured once: a count that changes on every draw costs no shaping.
    auto digitsFrom = text.size();
    while (digitsFrom > 0 && text.at(digitsFrom - 1) >= QLatin1Char('0') && text.at(digitsFrom - 1) <= QLatin1Char('9'))
        --digitsFrom;
    const auto measured = [&fit](const QString& piece) {
        auto found = fit.pieces.find(piece);
        if (found == fit.pieces.end()) {
            const QFontMetricsF metrics(fit.font);
            found = fit.pieces.insert(
                piece, Piece{metrics.tightBoundingRect(piece), metrics.horizontalAdvance(piece), {}, {}});
        }
        return found;
    };
    const QString words = text.left(digitsFrom);
    const QString number = text.mid(digitsFrom);
    // The number first: measuring it may grow the table the words' entry lies in.
    const QRectF numberInk = number.isEmpty() ? QRectF() : measured(number)->ink;
    Piece* said = words.isEmpty() ? nullptr : &*measured(words);
    const qreal wordsAdvance = said != nullptr ? said->advance : 0;
    const QRectF ink = (said != nullptr ? said->ink : QRectF()) | numberInk.translated(wordsAdvance, 0);
    const QPointF origin = box.center() - ink.center();
    if (said != nullptr) {
        auto picture = said->pictures.find(colour.rgba());
        if (picture == said->pictures.end())
            picture = said->pictures.insert(
                colour.rgba(), DigitPictures::picture(words, fit.font, colour, devicePixelRatioF(), said->offset));
        DigitPictures::drawPicture(painter, origin, *picture, said->offset);
    }
    const qreal x = origin.x() + wordsAdvance;
    if (!number.isEmpty()) {
        auto digits = fit.digits.find(colour.rgba());
        if (digits == fit.digits.end()) {
            digits = fit.digits.insert(colour.rgba(), DigitPictures());
            digits->prepare(fit.font, colour, devicePixelRatioF());
        }
        digits->draw(painter, QPointF(x, origin.y()), number, fit.font, colour);
    }
}

void HallBoard::resizeEvent(QResizeEvent* event)
{
    fitted_.clear();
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
        QTimer::singleShot(0, this, [this] { place(); });
    }
    return QWidget::eventFilter(watched, event);
}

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
    const Layout at = layout(size());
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
    const Layout at = layout(size());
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
    if (dirty.intersects(at.momentAlone.toAlignedRect()) || dirty.intersects(at.prize.toAlignedRect()))
        paintMoment(painter, at);
}

QRectF HallBoard::numberInside(const Layout& at)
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
    const qreal gap = 0.06 * side;
    const QRectF box = area.adjusted(gap, gap, -gap, -gap);
    const qreal radius = 0.12 * box.height();
    if (kind == Box::Last) {
        const qreal edge = 0.12 * std::min(box.width(), box.height());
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

void HallBoard::paintNumber(QPainter& painter, const Layout& at, const QRegion& dirty) const
{
    // A new number repaints the inside of the panel alone, on its plain white.
    const QRect inside = numberInside(at).toAlignedRect();
    if (QRegion(at.number.toAlignedRect()).intersected(dirty).subtracted(inside).isEmpty())
        painter.fillRect(inside, kPanel);
    else
        drawBox(painter, at.number, Box::Panel);
    const QList<int>& order = game_.drawOrder();
    if (!order.isEmpty()) {
        const qreal edge = 0.03 * at.number.height();
        const QRectF box = at.number.adjusted(edge / 2, edge / 2, -edge / 2, -edge / 2);
        drawFitted(painter, box, QString::number(order.last()), kCalledText,
                   {true, box.size(), kNumberInkHeight, kNumberInkWidth, {QStringLiteral("88")}});
    }
}

void HallBoard::paintRecent(QPainter& painter, const Layout& at) const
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

void HallBoard::paintCounts(QPainter& painter, const Layout& at) const
{
    if (game_.FinalPartida() && game_.cantados() == 0)
        return;
    const int called = game_.cantados();
    // Both at one size, that of the wider at its widest.
    const FitKey key{true, at.called.size(), 0.72, 0.96, {QStringLiteral("Cantados 88"), QStringLiteral("Faltan 88")}};
    drawFitted(painter, at.called, QStringLiteral("Cantados %1").arg(called), kCountText, key);
    drawFitted(painter, at.remaining, QStringLiteral("Faltan %1").arg(Game::kNumbers - called), kCountText, key);
}

void HallBoard::paintGrid(QPainter& painter, const Layout& at, const QRegion& dirty) const
{
    const QList<int>& order = game_.drawOrder();
    const int last = order.isEmpty() ? 0 : order.last();
    for (int number = 1; number <= Game::kNumbers; ++number) {
        const QRectF cell = at.cell(number);
        // Neighbouring cells meet on a fraction of a pixel: a cell is painted again only
        // where its box is, not for the ground its neighbour's repaint touched.
        const qreal gap = 0.06 * std::min(cell.width(), cell.height());
        const QRectF box = cell.adjusted(gap, gap, -gap, -gap);
        if (!dirty.intersects(box.toAlignedRect()))
            continue;
        const bool called = game_.alreadyDrawn(number);
        drawBox(painter, cell, number == last ? Box::Last : called ? Box::Called : Box::Uncalled);
        // The last called inside its thick edge.
        const qreal edge = number == last ? 0.12 * std::min(box.width(), box.height()) : 0;
        const QRectF inside = box.adjusted(edge, edge, -edge, -edge);
        drawFitted(painter, inside, QString::number(number),
                   number == last ? kLastText
                   : called       ? kCalledText
                                  : kUncalledText,
                   {called, inside.size(), kCellInkHeight, kCellInkWidth, {QStringLiteral("88")}});
    }
}

HallBoard::FitKey HallBoard::momentKey(const Layout& at)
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

void HallBoard::paintMoment(QPainter& painter, const Layout& at) const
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
    FitKey key = momentKey(at);
    if (look.words == gamewords::allDrawn)
        key = {true, bar.size(), 0.62, 0.94, {look.words}};
    drawFitted(painter, bar, look.words, look.ink, key);
    if (prize) {
        painter.setBrush(kPrizeColour);
        painter.drawRoundedRect(at.prize, radius, radius);
        drawFitted(painter, at.prize, look.prize, kPrizeInk,
                   {true, at.prize.size(), 0.5, 0.9, {kLinePrize, kBingoPrize}});
    }
}
