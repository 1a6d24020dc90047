/*
 * Makes the labels, shapes, lines, pictures and buttons the windows are built from. Most
 * constructors turn a twips rectangle into pixels once, and the paint handlers then draw from the
 * widget's own rect, palette and font. Labels and painted pictures accept the mouse press and emit
 * clicked() on the release, while shapes and lines let the mouse through to what lies below. A
 * number label hands plain digits to DigitPictures and leaves other text to QLabel. The first
 * label built also registers the factory that gives screen readers each label's text.
 */
#include "ui/controls.h"

#include "ui/twips.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace {

// A label as a screen reader meets it: its name says what it is ("Número cantado"), its
// value is what it shows just now ("45").
class AccessibleLabel : public QAccessibleWidget
{
  public:
    explicit AccessibleLabel(ClassicLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}
    QString text(QAccessible::Text kind) const override
    {
        const auto* label = static_cast<const ClassicLabel*>(widget());
        if (kind == QAccessible::Value)
            return label->text();
        // A label with no accessible name is named by its text, so a plain caption still has a
        // name to be read out; one that has a name gets it from the base class below.
        if (kind == QAccessible::Name && label->accessibleName().isEmpty())
            return label->text();
        return QAccessibleWidget::text(kind);
    }
};

// Qt passes the class name held in the object's meta-object, so the cast below holds. NumberLabel
// has no Q_OBJECT of its own and reports its base's name, which brings it here too. Returning null
// lets Qt look elsewhere for an interface.
QAccessibleInterface* accessibleLabel(const QString& key, QObject* object)
{
    if (key == QLatin1String("ClassicLabel"))
        return new AccessibleLabel(static_cast<ClassicLabel*>(object));
    return nullptr;
}

} // namespace

void fillBackground(QWidget& widget, const QColor& colour)
{
    QPalette p = widget.palette();
    p.setColor(QPalette::Window, colour);
    widget.setPalette(p);
    // Without this a child widget would not paint its Window colour, and its parent would show
    // through.
    widget.setAutoFillBackground(true);
}

ClassicLabel::ClassicLabel(QWidget* parent, const QRect& twipsRect, const QFont& font, const QColor& text,
                           const QColor& background)
    : QLabel(parent)
{
    // The static's initialiser runs once, when the first label is made, so later labels skip the
    // registration.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(accessibleLabel);
        return true;
    }();
    Q_UNUSED(factoryInstalled)
    setGeometry(twips::rect(twipsRect.x(), twipsRect.y(), twipsRect.width(), twipsRect.height()));
    setFont(font);
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, background);
    p.setColor(QPalette::WindowText, text);
    setPalette(p);
    setSingleBorder(false);
}

NumberLabel::NumberLabel(QWidget* parent, const QRect& twipsRect, const QFont& font, const QColor& text,
                         const QColor& background)
    : ClassicLabel(parent, twipsRect, font, text, background)
{
    // Undoes the wrapping the base constructor turned on. paintEvent draws from pictures only
    // while wrapping is off, so turning it on again sends every text through QLabel.
    setWordWrap(false);
}

// Digits are drawn here from pictures; wrapped, empty or other text goes to QLabel. The font,
// colour and ratio given to prepare() should match those draw() uses, since a difference makes
// DigitPictures throw its pictures away.
void NumberLabel::paintEvent(QPaintEvent* event)
{
    const QString shown = text();
    if (wordWrap()) {
        QLabel::paintEvent(event);
        return;
    }
    // The first paint, before any number is out, makes the pictures of all ten digits.
    digits_.prepare(font(), palette().color(foregroundRole()), devicePixelRatioF());
    if (!DigitPictures::digitsOnly(shown)) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    // QLabel's own paint handler does not run on this path, so the frame has to be drawn here. The
    // background is already filled, as the label has autoFillBackground set.
    drawFrame(&painter);
    // Where a label puts one line of text: its advance and line height aligned in the
    // contents, the baseline an ascent below the line's top.
    const QFontMetricsF metrics(font());
    // With contents of 100 x 60, an advance of 40 and a line height of 30, centred text gets its
    // line at (30, 15); an ascent of 24 then puts the baseline at y = 39.
    const QRect line = QStyle::alignedRect(layoutDirection(), QStyle::visualAlignment(layoutDirection(), alignment()),
                                           QSizeF(metrics.horizontalAdvance(shown), metrics.height()).toSize(),
                                           contentsRect().adjusted(margin(), margin(), -margin(), -margin()));
    digits_.draw(painter, QPointF(line.left(), line.top() + metrics.ascent()), shown, font(),
                 palette().color(foregroundRole()));
}

void ClassicLabel::setSingleBorder(bool on)
{
    if (on) {
        // A plain box is drawn in the label's text colour and takes a pixel from each side of the
        // contents rectangle.
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setLineWidth(1);
    } else {
        setFrameStyle(QFrame::NoFrame);
    }
}

// The frame shape is the only record of the border, so there is no separate flag to keep in step.
bool ClassicLabel::hasSingleBorder() const
{
    return frameShape() == QFrame::Box;
}

void ClassicLabel::mousePressEvent(QMouseEvent* event)
{
    // Accepting the press also makes this label the one that receives the matching release, where
    // clicked() is emitted.
    event->accept();
}

void ClassicLabel::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    // A press dragged off the label and let go outside counts for nothing, and other buttons are
    // swallowed without a signal.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

ShapeWidget::ShapeWidget(QWidget* parent, Kind kind, const QRect& twipsRect, const QColor& fill, const QColor& border,
                         int borderWidth)
    : QWidget(parent), kind_(kind), fill_(fill), border_(border), borderWidth_(borderWidth)
{
    setGeometry(twips::rect(twipsRect.x(), twipsRect.y(), twipsRect.width(), twipsRect.height()));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(kind == Kind::Circle ? QStringLiteral("Círculo") : QStringLiteral("Marco"));
}

void ShapeWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A pen straddles the outline it follows, so the box shrinks by half the border. In a widget
    // 100 wide with a border of 4, the box runs from 2 to 98 and the stroke fills 0 to 100 without
    // being clipped.
    const qreal inset = borderWidth_ / 2.0;
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    // A QPen of width 0 still draws a one-pixel line, so no border needs Qt::NoPen.
    painter.setPen(borderWidth_ > 0 ? QPen(border_, borderWidth_) : QPen(Qt::NoPen));
    if (kind_ == Kind::Circle) {
        painter.setBrush(fill_);
        painter.drawEllipse(box);
    } else if (kind_ == Kind::RoundedRectangle) {
        // The corners' radius is a share of the shorter side, as a classic rounded shape has.
        const qreal radius = std::min(box.width(), box.height()) / 6;
        // A box of 120 x 60 gets corners of radius 10.
        painter.setBrush(fill_);
        painter.drawRoundedRect(box, radius, radius);
    } else {
        // The outline kind ignores fill_, leaving whatever is behind it visible.
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box);
    }
}

LineWidget::LineWidget(QWidget* parent, const QPoint& fromTwips, const QPoint& toTwips, const QColor& colour,
                       int widthPixels)
    : QWidget(parent), colour_(colour), width_(widthPixels)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(QStringLiteral("Línea"));
    // Dividing as doubles keeps fractions of a pixel, so a slanted line keeps its exact ends.
    const QPointF from(fromTwips.x() / double(twips::kPerPixel), fromTwips.y() / double(twips::kPerPixel));
    const QPointF to(toTwips.x() / double(twips::kPerPixel), toTwips.y() / double(twips::kPerPixel));
    const int margin = widthPixels;
    // The ends may come in any order, and a level or upright line has a box with no height or
    // width; normalising and the margin leave room for the stroke. From (10, 50) to (40, 20) at
    // width 2, the box starts at (8, 18) and is 34 x 34, and the line inside it runs from (2, 32)
    // to (32, 2).
    const QRect box = QRectF(from, to).normalized().toAlignedRect().adjusted(-margin, -margin, margin, margin);
    setGeometry(box);
    line_ = QLineF(from - box.topLeft(), to - box.topLeft());
}

void LineWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour_, width_, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(line_);
}

PaintedPicture::PaintedPicture(QWidget* parent, const QRect& pixelRect, Painter paint)
    : QWidget(parent), paint_(std::move(paint))
{
    setGeometry(pixelRect);
}

void PaintedPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The function gets the whole widget in logical pixels. It must not be empty, because calling
    // an empty std::function throws.
    paint_(painter, QRectF(rect()));
}

void PaintedPicture::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void PaintedPicture::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

FlatButton::FlatButton(QWidget* parent, const QRect& twipsRect, const QString& caption, const QColor& face,
                       const QFont& font)
    : QPushButton(caption, parent)
{
    setGeometry(twips::rect(twipsRect.x(), twipsRect.y(), twipsRect.width(), twipsRect.height()));
    QPalette p = palette();
    p.setColor(QPalette::Button, face);
    p.setColor(QPalette::ButtonText, Qt::black);
    setPalette(p);
    setFont(font);
    // In a dialog a push button is an auto-default one unless told otherwise, and Enter pressed in
    // another field could then press it.
    setAutoDefault(false);
    setDefault(false);
}

// The caption stays set but is not drawn while there is a picture; passing an empty function
// brings it back. Qt knows nothing of these fields, so the repaint has to be asked for.
void FlatButton::setPicture(const QSizeF& size, PaintedPicture::Painter paint)
{
    pictureSize_ = size;
    picture_ = std::move(paint);
    update();
}

void FlatButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect r = rect();
    const bool down = isDown();
    painter.fillRect(r, palette().color(QPalette::Button));

    // Black outside, then white and grey edges: raised, or the other way round while down.
    const QColor light = down ? QColor(0x80, 0x80, 0x80) : Qt::white;
    const QColor shade = down ? Qt::white : QColor(0x80, 0x80, 0x80);
    painter.setPen(Qt::black);
    // A one-pixel pen draws a rectangle one pixel wider and taller than its size, hence the -1
    // that keeps the right and bottom edges inside the button.
    painter.drawRect(r.adjusted(0, 0, -1, -1));
    const QRect bevel = r.adjusted(1, 1, -2, -2);
    painter.setPen(light);
    painter.drawLine(bevel.topLeft(), bevel.topRight());
    painter.drawLine(bevel.topLeft(), bevel.bottomLeft());
    // Drawn after the light edges, the shade takes the two corners they share.
    painter.setPen(shade);
    painter.drawLine(bevel.bottomLeft(), bevel.bottomRight());
    painter.drawLine(bevel.topRight(), bevel.bottomRight());

    const QPoint press = down ? QPoint(1, 1) : QPoint(0, 0);
    if (picture_) {
        QRectF box(QPointF(0, 0), pictureSize_);
        box.moveCenter(QRectF(r).center() + press);
        // Whatever pen, brush or antialiasing the picture sets must not reach the focus mark drawn
        // below.
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        picture_(painter, box);
        painter.restore();
    } else {
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        painter.setFont(font());
        // The caption keeps 4 pixels from the edge, inside the focus mark's 3, and moves one pixel
        // down and right with the press.
        painter.drawText(r.adjusted(4, 4, -4, -4).translated(press), Qt::AlignCenter | Qt::TextWordWrap, this->text());
    }

    if (hasFocus()) {
        QPen dots(Qt::black, 1, Qt::DotLine);
        painter.setPen(dots);
        painter.drawRect(r.adjusted(3, 3, -4, -4));
    }
}

void FlatButton::keyPressEvent(QKeyEvent* event)
{
    // Enter presses the focused button here too, as Space does. A held key's repeats never
    // get this far: the program's input judge (input/inputguard) stops them.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Accepted before click(), whose slots may run at once and close the window; nothing of
        // the button is touched afterwards. The base class would ignore Enter here, as the button
        // is neither default nor auto-default.
        event->accept();
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}
