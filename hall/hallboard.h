#pragma once

#include "game/game.h"
#include "ui/digits.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QPixmap>
#include <QRect>
#include <QWidget>

#include <QMargins>

// Where the hall board goes, from the screens there are (their rectangles, in order), the
// caller window's screen and frame, the window manager's frame around a window, and the
// screen asked for (1 is the first, 0 for none).
struct BoardPlace {
    int screen = 0;          // index into the screens
    bool fullScreen = false; // a screen of its own: full screen, no frame
    QRect geometry;          // the board inside its frame (or the whole screen)
    bool askedScreenMissing = false;
};
BoardPlace boardPlace(const QList<QRect>& screens, int callerScreen, const QRect& callerFrame, const QMargins& frame,
                      int askedScreen);

// The board for the players: a second, read-only view of the game for a projector or a
// second screen. The number just called, the ninety with the called ones lit, the five
// before it, the counts and what is going on, all read from the game whenever it changes.
// It never takes the keyboard, and a click on it does nothing: the operator's keys always
// reach the caller window.
class HallBoard : public QWidget
{
    Q_OBJECT
  public:
    static constexpr int kWidth = 1280; // in a window of its own, on the operator's one screen
    static constexpr int kHeight = 720;

    explicit HallBoard(const Game& game, QWidget* parent = nullptr);

    // Shows the board where boardPlace says, beside `callerWindow`, and again wherever
    // it then says whenever a screen comes or goes. `askedScreen` as for boardPlace. A key
    // that reaches the board all the same (a window manager that gives it the focus) goes
    // on to the caller window.
    void open(QWidget& callerWindow, int askedScreen);

    // What the board says of the moment, and in what colour.
    struct MomentLook {
        QString words;
        QColor colour;
    };
    MomentLook momentLook() const;
    // Where each part is drawn, for a board of the given size.
    struct Layout {
        QRectF number; // the number just called
        QRectF recent; // the five before it
        QRectF counts; // "Cantados N" and "Faltan M"
        QRectF grid;   // the ninety
        QRectF moment; // what is going on
        QRectF cell(int number) const;
    };
    static Layout layout(const QSizeF& size);

    // What a fitted text's size depends on.
    struct FitKey {
        bool black = false;
        QSizeF box;
        qreal height = 0;
        qreal width = 0;
        QString sizing;
        bool operator==(const FitKey& other) const;
    };

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

  private:
    BoardPlace place();
    void showGame(Game::Moment moment);
    // The boxes the board is made of, each painted on the board's ground.
    enum class Box { Panel, Recent, NoRecent, Uncalled, Called, Last };
    static void paintBox(QPainter& painter, const QRectF& area, Box kind);
    void drawBox(QPainter& painter, const QRectF& area, Box kind) const;
    static QRectF numberInside(const Layout& at);
    void paintNumber(QPainter& painter, const Layout& at, const QRegion& dirty) const;
    void paintRecent(QPainter& painter, const Layout& at) const;
    void paintCounts(QPainter& painter, const Layout& at) const;
    void paintGrid(QPainter& painter, const Layout& at, const QRegion& dirty) const;
    void paintMoment(QPainter& painter, const Layout& at) const;
    void drawFitted(QPainter& painter, const QRectF& box, const QString& text, bool black, const QColor& colour,
                    qreal height = 0.6, qreal width = 0.9, const QString& sizing = QString()) const;

    const Game& game_;
    QString shownWords_;       // the moment's words as the board last showed them
    qsizetype shownCount_ = 0; // the numbers drawn when the board last changed
    int shownLast_ = 0;
    // A text fitted to a box, for the board's size: its font, the pieces of the texts drawn
    // with it (words, numbers) measured, pictures of its words and digits by colour.
    struct Piece {
        QRectF ink;
        qreal advance = 0;
        QHash<QRgb, QPixmap> pictures; // words only: a number is drawn from its digits' pictures
        QPointF offset;                // of the pictures from the text's origin
    };
    struct Fitted {
        QFont font;
        QHash<QString, Piece> pieces;
        QHash<QRgb, DigitPictures> digits;
    };
    mutable QHash<FitKey, Fitted> fitted_;
    mutable QHash<quint64, QPixmap> boxes_; // by kind, width and height in device pixels
    QWidget* callerWindow_ = nullptr;
    int askedScreen_ = 0;
};

size_t qHash(const HallBoard::FitKey& key, size_t seed = 0);
