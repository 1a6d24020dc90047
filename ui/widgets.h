#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QLabel>
#include <QLine>
#include <QList>
#include <QPushButton>
#include <functional>

// The few kinds of control the windows are built from, placed from twips rectangles.

namespace look {
inline const QColor kRed{0xFF, 0x00, 0x00};
inline const QColor kYellow{0xFF, 0xFF, 0x00};
inline const QColor kWhite{0xFF, 0xFF, 0xFF};
inline const QColor kBlue{0x00, 0x00, 0xFF};
inline const QColor kOlive{0x80, 0x80, 0x00};
inline const QColor kNavy{0x00, 0x00, 0x80};

// "Arial" and "MS Sans Serif", the design's faces, become the proportional sans-serif below:
// Liberation Sans is Arial's metric twin, and MS Sans Serif has no free twin.
QFont font(const QString& family, double points, bool bold);

// A proportional sans-serif that is installed: Liberation Sans, which the program's
// package asks for, else DejaVu Sans, else whatever fontconfig calls "Sans Serif".
QString sansSerifFamily();
// The application's own font, which question boxes and Qt's dialogs draw with, in that
// family: fontconfig's "Sans Serif" can be a monospaced face on a machine with few fonts.
void useSansSerifFont();
} // namespace look

// Moves a top-level window so that it sits in the middle of its screen.
void centreOnScreen(QWidget& window);

// Where a window of `frame` size may stand (its top-left corner, frame included) so that
// it covers nothing of `keepClear` and is not under `pointer`: beside `anchor` where
// `screen` has room, else along the screen's edges; where every place covers something,
// the place that covers least. All in the screen's logical pixels.
QPoint placeClear(const QSize& frame, const QRect& anchor, const QRect& screen, const QList<QRect>& keepClear,
                  const QPoint& pointer);

// A dialog with a title bar and only a close box: no minimise or maximise button.
inline constexpr Qt::WindowFlags kCloseBoxOnly =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

// A modal window that stays up until it is answered and gives the keys back when it goes:
// - a request to minimise it brings it straight back (minimised, it would leave the other
//   windows of the program deaf behind it while the draw goes on, and some window
//   managers take its parents down with it);
// - when it goes away, by any path, the window beneath it becomes active again with the
//   keys: the modal window still open, if there is one, else the nearest window it was
//   opened over that is still on screen, else the window that was active when it opened.
// Shows a dialog made for one opening, modal to the whole program, and lets it go once it
// is done: whatever opened it carries on at once, with no event loop of its own.
void openForOneUse(QDialog& dialog);
void keepModal(QWidget& window);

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
