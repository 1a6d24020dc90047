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
#include <cstdio>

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

const QColor kWaitingColour(65, 85, 122);
const QColor kRunningColour(39, 64, 122);
const QColor kGoodColour(31, 157, 85);
const QColor kHoldColour(240, 160, 32);
const QColor kCheckColour(255, 212, 0);
const QColor kBadColour(198, 40, 40);
const QColor kEndColour(106, 61, 154);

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
    // One screen: a window beside the caller window, on the side with more room, inside the
    // screen as far as it allows.
    const QRect& screen = screens.first();
    const QSize outer =
        QSize(HallBoard::kWidth + frame.left() + frame.right(), HallBoard::kHeight + frame.top() + frame.bottom())
            .boundedTo(screen.size());
    const int roomRight = screen.right() - callerFrame.right();
    const int roomLeft = callerFrame.left() - screen.left();
    const int x = roomRight >= roomLeft ? callerFrame.right() + 1 : callerFrame.left() - outer.width();
    const QRect outside(std::clamp(x, screen.left(), screen.right() + 1 - outer.width()),
                        std::clamp(callerFrame.top(), screen.top(), screen.bottom() + 1 - outer.height()),
                        outer.width(), outer.height());
    place.geometry = outside.marginsRemoved(frame);
    return place;
}

QRectF HallBoard::Layout::cell(int number) const
{
    const int row = (number - 1) / 10;
    const int column = (number - 1) % 10;
    const qreal w = grid.width() / 10;
    const qreal h = grid.height() / 9;
    return {grid.left() + column * w, grid.top() + row * h, w, h};
}

HallBoard::Layout HallBoard::layout(const QSizeF& size)
{
    const qreal w = size.width();
    const qreal h = size.height();
    const qreal m = 0.025 * std::min(w, h);
    Layout at;
    at.moment = QRectF(m, h - m - 0.12 * h, w - 2 * m, 0.12 * h);
    const qreal top = at.moment.top() - 2 * m; // the height above the moment
    const qreal left = std::min(0.42 * w, 0.8 * top);
    at.number = QRectF(m, m, left, 0.70 * top);
    at.recent = QRectF(m, at.number.bottom() + m, left, 0.15 * top);
    at.counts = QRectF(m, at.recent.bottom() + 0.5 * m, left, m + top - at.recent.bottom() - 0.5 * m);
    at.grid = QRectF(2 * m + left, m, w - left - 3 * m, top);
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
    shownWords_ = momentLook().words;
    connect(&game_, &Game::happened, this, &HallBoard::showGame);
}

HallBoard::MomentLook HallBoard::momentLook() const
{
    switch (game_.lastMoment()) {
    case Game::Moment::Waiting:
        return {QStringLiteral("Esperando la partida"), kWaitingColour};
    case Game::Moment::Started:
        return {gamewords::started, kGoodColour};
    case Game::Moment::Drawn:
        return game_.cantados() == Game::kNumbers ? MomentLook{gamewords::allDrawn, kEndColour}
                                                  : MomentLook{QStringLiteral("Sorteo en marcha"), kRunningColour};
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

bool HallBoard::FitKey::operator==(const FitKey& other) const
{
    return black == other.black && box == other.box && height == other.height && width == other.width &&
           sizing == other.sizing;
}

size_t qHash(const HallBoard::FitKey& key, size_t seed)
{
    return qHashMulti(seed, key.black, key.box.width(), key.box.height(), key.height, key.width, key.sizing);
}

void HallBoard::drawFitted(QPainter& painter, const QRectF& box, const QString& text, bool black, const QColor& colour,
                           qreal height, qreal width, const QString& sizing) const
{
    // Draws `text` as large as fits `box` (its ink at most `height` of the box's height and
    // `width` of its width, or what `sizing` would need), centred on its ink, not on the
    // line's ascent and descent. Sizes, inks and pictures of words are kept for the board's
    // size: a draw only looks them up.
    if (text.isEmpty() || box.isEmpty())
        return;
    const FitKey key{black, box.size(), height, width, sizing.isEmpty() ? text : sizing};
    auto fit = fitted_.find(key);
    if (fit == fitted_.end()) {
        QFont font = heavy(black);
        const QRectF measured = QFontMetricsF(font).tightBoundingRect(key.sizing);
        if (measured.isEmpty())
            return;
        const qreal scale = std::min(height * box.height() / measured.height(), width * box.width() / measured.width());
        font.setPixelSize(std::max(1, static_cast<int>(100 * scale)));
        fit = fitted_.insert(key, Fitted{font, {}, {}});
    }
    // Words first, from a picture of them made once per colour; a number at the end from
    // pictures of its digits, made all ten at once per colour. Each piece's ink and advance
    // are measured once: a count that changes on every draw costs no shaping.
    auto digitsFrom = text.size();
    while (digitsFrom > 0 && text.at(digitsFrom - 1) >= QLatin1Char('0') && text.at(digitsFrom - 1) <= QLatin1Char('9'))
        --digitsFrom;
    const auto measured = [&fit](const QString& piece) {
        auto found = fit->pieces.find(piece);
        if (found == fit->pieces.end()) {
            const QFontMetricsF metrics(fit->font);
            found = fit->pieces.insert(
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
                colour.rgba(), DigitPictures::picture(words, fit->font, colour, devicePixelRatioF(), said->offset));
        DigitPictures::drawPicture(painter, origin, *picture, said->offset);
    }
    const qreal x = origin.x() + wordsAdvance;
    if (!number.isEmpty()) {
        auto digits = fit->digits.find(colour.rgba());
        if (digits == fit->digits.end()) {
            digits = fit->digits.insert(colour.rgba(), DigitPictures());
            digits->prepare(fit->font, colour, devicePixelRatioF());
        }
        digits->draw(painter, QPointF(x, origin.y()), number, fit->font, colour);
    }
}

void HallBoard::resizeEvent(QResizeEvent* event)
{
    fitted_.clear();
    boxes_.clear();
    QWidget::resizeEvent(event);
}

bool HallBoard::event(QEvent* event)
{
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) && callerWindow_ != nullptr)
        return QCoreApplication::sendEvent(callerWindow_, event);
    return QWidget::event(event);
}

void HallBoard::showGame(Game::Moment moment)
{
    // Only what changed is painted again: on a draw, the number, the five before it, the
    // counts, the two cells whose look changed, and the moment if its words did.
    const QString words = momentLook().words;
    const QList<int>& order = game_.drawOrder();
    const auto count = order.size();
    const Layout at = layout(size());
    QRegion changed;
    if (words != shownWords_)
        changed += at.moment.toAlignedRect();
    if (moment == Game::Moment::Waiting || moment == Game::Moment::Started || moment == Game::Moment::Restored ||
        count < shownCount_ || count > shownCount_ + 1) {
        changed = rect();
    } else if (count == shownCount_ + 1) {
        changed += QRegion(numberInside(at).toAlignedRect()) + at.recent.toAlignedRect() + at.counts.toAlignedRect() +
                   at.cell(order.last()).toAlignedRect();
        if (shownLast_ != 0)
            changed += at.cell(shownLast_).toAlignedRect();
    }
    update(changed);
    shownWords_ = words;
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
    if (dirty.intersects(at.counts.toAlignedRect()))
        paintCounts(painter, at);
    paintGrid(painter, at, dirty);
    if (dirty.intersects(at.moment.toAlignedRect()))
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
        drawFitted(painter, at.number.adjusted(edge / 2, edge / 2, -edge / 2, -edge / 2), QString::number(order.last()),
                   true, kCalledText, 0.78, 0.86, QStringLiteral("88"));
    }
}

void HallBoard::paintRecent(QPainter& painter, const Layout& at) const
{
    // The five numbers before the last, the oldest on the left.
    constexpr int kShown = 5;
    const qreal gap = 0.06 * at.recent.width() / kShown;
    const qreal side = std::min((at.recent.width() - (kShown - 1) * gap) / kShown, at.recent.height());
    const QList<int>& order = game_.drawOrder();
    for (int k = 0; k < kShown; ++k) {
        const QRectF box(at.recent.left() + k * (side + gap), at.recent.top(), side, side);
        const auto index = order.size() - 1 - (kShown - k);
        drawBox(painter, box, index >= 0 ? Box::Recent : Box::NoRecent);
        if (index >= 0)
            drawFitted(painter, box, QString::number(order.at(index)), true, kCalledText, 0.55, 0.8,
                       QStringLiteral("88"));
    }
}

void HallBoard::paintCounts(QPainter& painter, const Layout& at) const
{
    if (game_.FinalPartida() && game_.cantados() == 0)
        return;
    const int called = game_.cantados();
    QRectF half = at.counts;
    half.setWidth(at.counts.width() / 2);
    drawFitted(painter, half, QStringLiteral("Cantados %1").arg(called), true, kCountText, 0.45, 0.92,
               QStringLiteral("Cantados 88"));
    half.moveLeft(half.right());
    drawFitted(painter, half, QStringLiteral("Faltan %1").arg(Game::kNumbers - called), true, kCountText, 0.45, 0.92,
               QStringLiteral("Cantados 88"));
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
        drawFitted(painter, box, QString::number(number), called,
                   number == last ? kLastText
                   : called       ? kCalledText
                                  : kUncalledText,
                   0.5, 0.7, QStringLiteral("88"));
    }
}

void HallBoard::paintMoment(QPainter& painter, const Layout& at) const
{
    const MomentLook look = momentLook();
    painter.setPen(Qt::NoPen);
    painter.setBrush(look.colour);
    painter.drawRoundedRect(at.moment, 0.2 * at.moment.height(), 0.2 * at.moment.height());
    drawFitted(painter, at.moment, look.words, true, light(look.colour) ? QColor(Qt::black) : QColor(Qt::white), 0.5,
               0.94);
}
