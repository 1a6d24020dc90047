#pragma once

#include "ui/digits.h"

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QLine>
#include <QPushButton>
#include <functional>

// The few kinds of control the windows are built from, placed from twips rectangles.

// A window or control painted all over in one colour behind its children.
void fillBackground(QWidget& widget, const QColor& colour);

// An opaque label with centred text, the workhorse of every window. It keeps the clicks
// that land on it, so they never reach the window's background.
class ClassicLabel : public QLabel
{
    Q_OBJECT
  public:
    ClassicLabel(QWidget* parent, const QRect& twipsRect, const QFont& font, const QColor& text,
                 const QColor& background);

    void setSingleBorder(bool on);
    bool hasSingleBorder() const;

  signals:
    void clicked();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// A label that shows a number, drawn from pictures of its digits (see DigitPictures): the
// big number of a draw costs a few picture copies. Any other text is drawn as a label's.
// A number has nowhere to wrap: its label keeps to one line.
class NumberLabel : public ClassicLabel
{
  public:
    NumberLabel(QWidget* parent, const QRect& twipsRect, const QFont& font, const QColor& text,
                const QColor& background);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    DigitPictures digits_;
};

// A filled circle (an ellipse in its box), a rectangle outline or a filled rounded
// rectangle. Shapes are decoration: clicks go through them to whatever lies below.
class ShapeWidget : public QWidget
{
  public:
    enum class Kind { Circle, RectangleOutline, RoundedRectangle };
    ShapeWidget(QWidget* parent, Kind kind, const QRect& twipsRect, const QColor& fill, const QColor& border,
                int borderWidth);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Kind kind_;
    QColor fill_;
    QColor border_;
    int borderWidth_;
};

// A straight line between two points given in twips. Its place in the stacking order is
// the whole point of some lines, so raise() and lower() are its interface.
class LineWidget : public QWidget
{
  public:
    LineWidget(QWidget* parent, const QPoint& fromTwips, const QPoint& toTwips, const QColor& colour, int widthPixels);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QLineF line_; // in the widget's own pixels
    QColor colour_;
    int width_;
};

// A picture drawn by code at whatever resolution the screen has, that can be clicked.
class PaintedPicture : public QWidget
{
    Q_OBJECT
  public:
    using Painter = std::function<void(QPainter&, const QRectF&)>;
    PaintedPicture(QWidget* parent, const QRect& pixelRect, Painter paint);

  signals:
    void clicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    Painter paint_;
};

// A push button in the classic graphical style: a flat face of its own colour inside a
// raised bevel, the caption wrapped onto as many lines as the button needs, a dotted mark
// while it has the focus. Every window's buttons are of this kind: a click, or Space or
// Enter while it has the focus, presses it (a held key's repeats are stopped before they
// reach any window, by the input judge), and a button never stays down across a hide (it
// loses the focus, and Qt lets it up).
class FlatButton : public QPushButton
{
    Q_OBJECT
  public:
    FlatButton(QWidget* parent, const QRect& twipsRect, const QString& caption, const QColor& face, const QFont& font);

    // A picture in place of the caption, centred, of `size` logical pixels.
    void setPicture(const QSizeF& size, PaintedPicture::Painter paint);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QSizeF pictureSize_;
    PaintedPicture::Painter picture_;
};
