#include "startup/frmpresentacion.h"

#include <QTimer>

#include "game/random.h"
#include "seams/programend.h"
#include "seams/seams.h"
#include "ui/controls.h"
#include "ui/look.h"
#include "ui/painting.h"
#include "ui/placement.h"
#include "ui/twips.h"
#include "windows/requests.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kTickMs = 300;

// A top-left corner in twips, the unit that kBalls, kNumbers and the sizes given beside them
// share.
struct Place {
    int left, top;
};
constexpr std::array<Place, 4> kBalls{{{510, 390}, {6420, 390}, {510, 4980}, {6420, 4980}}};
// The first four lie on the balls, each 360 right of and 300 below its ball's corner: 510 + 360 =
// 870, 390 + 300 = 690. The last three are the boards, from top to bottom.
constexpr std::array<Place, 7> kNumbers{
    {{870, 690}, {6780, 690}, {870, 5280}, {6780, 5280}, {3900, 2370}, {3900, 3600}, {3900, 4800}}};

} // namespace

FrmPresentacion::FrmPresentacion(const Seams& seams, StartupRequests& host)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint),
      random_(seams.random), end_(seams.end), host_(host)
{
    setWindowTitle(QStringLiteral("Bolicanto (pulsa una tecla)"));
    setFixedSize(twips::size(8310, 6825));
    setFocusPolicy(Qt::StrongFocus);

    for (const Place& ball : kBalls)
        new ShapeWidget(this, ShapeWidget::Kind::Circle, {ball.left, ball.top, 1455, 1245}, look::kYellow, Qt::black,
                        1);
    const QFont numberFont = look::font(QStringLiteral("Arial"), 27.75, true);
    for (int k = 1; k <= 7; ++k) {
        const Place& at = kNumbers.at(static_cast<std::size_t>(k - 1));
        auto* label = new ClassicLabel(this, {at.left, at.top, 825, 645}, numberFont, look::kRed,
                                       k <= 4 ? look::kYellow : look::kWhite);
        label->setWordWrap(false);
        label->setAccessibleName(k <= 4 ? QStringLiteral("Bola %1").arg(k) : QStringLiteral("Cartel %1").arg(k - 4));
        lblNum.at(static_cast<std::size_t>(k)) = label;
    }
    // Out of the first frame, with the rest of the picture (see paintEvent).
    for (QWidget* part : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        part->hide();

    pulsado = 0;
    tmrAlea.setParent(this);
    tmrAlea.setInterval(kTickMs);
    connect(&tmrAlea, &QTimer::timeout, this, &FrmPresentacion::animationTick);
    tmrAlea.start();
}

void FrmPresentacion::animationTick()
{
    // Each tick takes exactly two values, first the ball and then the number; a scripted source
    // has to supply them in that order.
    random_.reseedFromClock();
    const double r1 = random_.next();
    const double r2 = random_.next();
    // A value of 0.5 gives ball 3 and, on the next line, number 46. The bounds matter only at the
    // edge: a value of 1.0 would give 5 and 91, and lblNum 5 is a board.
    const int k = qBound(1, static_cast<int>(r1 * 4 + 1), 4);
    const int n = qBound(1, static_cast<int>(r2 * 90 + 1), 90);
    const QString number = QString::number(n);
    lblNum.at(static_cast<std::size_t>(k))->setText(number);
    // The boards shift upwards, oldest first. With 12, 34, 56 showing and 78 new they become 34,
    // 56, 78; starting from the bottom would copy 78 into all three.
    lblNum.at(5)->setText(lblNum.at(6)->text());
    lblNum.at(6)->setText(lblNum.at(7)->text());
    lblNum.at(7)->setText(number);
}

void FrmPresentacion::dismiss()
{
    pulsado = 1;
    close();
    host_.showCallerWindow();
    // Shown once per run: once the event that dismissed it is over, its window on the
    // screen, and the picture of it kept for repainting, go too.
    QTimer::singleShot(0, this, [this] {
        if (isHidden())
            destroy();
    });
}

void FrmPresentacion::keyPressEvent(QKeyEvent* event)
{
    // Only keys that type something: letters, digits, Space, Enter, Escape, Backspace...
    // Function keys, arrows, modifiers, Pause and Delete type nothing and leave the splash
    // up (Qt gives Delete the control code DEL as its text).
    const QString typed = event->text();
    if (!typed.isEmpty() && typed != QStringLiteral("\x7f"))
        dismiss();
    event->accept();
}

void FrmPresentacion::mouseReleaseEvent(QMouseEvent* event)
{
    // The number labels keep their clicks; the picture and the balls dismiss.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        dismiss();
}

void FrmPresentacion::closeEvent(QCloseEvent* event)
{
    // Stopped on both ways out, so that a closed splash takes no more values from the random
    // source.
    tmrAlea.stop();
    event->accept();
    if (pulsado == 0)
        end_.endProgram();
}

void FrmPresentacion::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF area(rect());
    if (!painted_) {
        // The first frame is the window's ground alone, as cheap as any window's first frame
        // (the picture's gradients, outlines and three fonts cost ten times more, and more
        // still on a busy machine): the splash is up at once, and its whole picture, the
        // balls and boards included, follows as soon as that frame is on screen.
        painter.fillRect(area, paint::meadowGround());
        painted_ = true;
        QTimer::singleShot(0, this, [this] { completePicture(); });
        return;
    }
    paint::meadow(painter, area, area.center(), area.width() * 0.7);
    paint::title(painter, QStringLiteral("Bolicanto"), area.center().x(), 22, 36);
    QList<QRectF> boards;
    for (int k = 5; k <= 7; ++k) {
        const Place& at = kNumbers.at(static_cast<std::size_t>(k - 1));
        boards << QRectF(twips::rect(at.left, at.top, 825, 645));
    }
    paint::signPost(painter, boards, 415);

    QFont hint = look::font(QStringLiteral("Arial"), 12, true);
    hint.setItalic(true);
    painter.setFont(hint);
    painter.setPen(QColor(0x10, 0x40, 0x10));
    painter.drawText(QRectF(0, 420, area.width(), 30), Qt::AlignCenter, QStringLiteral("Pulsa una tecla"));
}

void FrmPresentacion::completePicture()
{
    for (QWidget* part : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        part->show();
    repaint();
    emit firstFramePainted();
    // The window icon last: the window system is handed a picture of it at every size, which
    // no frame of the picture need wait for.
    setWindowIcon(handPressingKeyIcon());
}

void FrmPresentacion::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    placeForOperator(*this);
}

QIcon handPressingKeyIcon()
{
    return paint::icon([](QPainter& painter, const QRectF& box) {
        // The drawing lives in a centred square of side s, and at() maps fractions from 0 to 1
        // onto it, so one set of coordinates serves every icon size. Lines are s / 28 wide but at
        // least 1: an icon of 56 gets 2, one of 16 gets 1.
        const qreal s = qMin(box.width(), box.height());
        const QPointF o(box.center().x() - s / 2, box.center().y() - s / 2);
        auto at = [&](qreal x, qreal y) { return o + QPointF(x * s, y * s); };
        const qreal line = qMax(1.0, s / 28);

        // The key, pressed down a little.
        const QRectF key(at(0.12, 0.58), at(0.88, 0.96));
        painter.setPen(QPen(QColor(0x30, 0x30, 0x30), line));
        painter.setBrush(QColor(0x9A, 0x9A, 0x9A));
        painter.drawRoundedRect(key, s * 0.08, s * 0.08);
        painter.setBrush(QColor(0xEE, 0xEE, 0xEE));
        painter.drawRoundedRect(QRectF(at(0.18, 0.62), at(0.82, 0.86)), s * 0.06, s * 0.06);

        // The hand: a fist above, the index finger pointing down onto the key.
        const QColor skin(0xF1, 0xC2, 0x7D);
        painter.setPen(QPen(QColor(0x7A, 0x4A, 0x1E), line));
        painter.setBrush(skin);
        QPainterPath hand;
        hand.addRoundedRect(QRectF(at(0.30, 0.06), at(0.80, 0.40)), s * 0.12, s * 0.12);
        hand.addRoundedRect(QRectF(at(0.40, 0.26), at(0.56, 0.68)), s * 0.08, s * 0.08);
        // The finger starts inside the fist, at 0.26 against the fist's lower edge at 0.40.
        // simplified() merges the two shapes into one outline, without which their borders would
        // show across the hand.
        painter.drawPath(hand.simplified());
        painter.setPen(QPen(QColor(0x7A, 0x4A, 0x1E), line * 0.8));
        painter.drawLine(at(0.60, 0.16), at(0.78, 0.16));
        painter.drawLine(at(0.60, 0.26), at(0.78, 0.26));
    });
}
