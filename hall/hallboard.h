#pragma once

#include "game/game.h"
#include "ui/digits.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QPixmap>
#include <QRect>
#include <QStringList>
#include <QWidget>

#include <QMargins>

#include <optional>

// Where the hall board goes, from the screens there are (their rectangles, in order), the
// caller window's screen and frame, the window manager's frame around a window, and the
// screen asked for (1 is the first, 0 for none). With one screen the board never covers the
// caller window: it takes the largest room beside it, keeping its proportions, and where the
// room around the caller window where it stands is too small, the caller window goes to an
// edge of the screen to share it with the board.
struct BoardPlace {
    int screen = 0;          // index into the screens
    bool fullScreen = false; // a screen of its own: full screen, no frame
    QRect geometry;          // the board inside its frame (or the whole screen)
    bool askedScreenMissing = false;
    std::optional<QPoint> callerMovedTo; // the caller window's frame's new top left corner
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
    // In a window of its own on the operator's one screen: at most this large, and of this
    // shape whatever room it is given.
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    explicit HallBoard(const Game& game, QWidget* parent = nullptr);

    // Shows the board where boardPlace says, beside `callerWindow`, and again wherever
    // it then says whenever a screen comes or goes. `askedScreen` as for boardPlace. A key
    // that reaches the board all the same (a window manager that gives it the focus) goes
    // on to the caller window.
    void open(QWidget& callerWindow, int askedScreen);
    // Shown again where it belongs, and raised above other windows, if it was closed or lies
    // hidden; the keyboard stays where it is.
    void bringBack();

    // What the board says of the moment, in what colour and with what ink on it, and the
    // prize in play ("Se juega la línea" or "el bingo"; empty when no game is in play or all
    // the numbers are out).
    struct MomentLook {
        QString words;
        QColor colour;
        QColor ink;
        QString prize;
    };
    MomentLook momentLook() const;
    // Every moment's look (for the words' common size, and for those who check their colours).
    static QList<MomentLook> allMomentLooks();
    // The prize's panel and its words.
    static const QColor& prizeColour();
    static const QColor& prizeInk();
    // Where each part is drawn, for a board of the given size.
    struct Layout {
        QRectF number;    // the number just called
        QRectF recent;    // the five before it
        QRectF called;    // "Cantados N"
        QRectF remaining; // "Faltan M"
        QRectF grid;      // the ninety, in cells of cellSize
        QSizeF cellSize;
        QRectF prize;       // the prize in play
        QRectF moment;      // what is going on, beside or below the prize
        QRectF momentAlone; // what is going on, with no prize in play
        QRectF cell(int number) const;
        // The five before the last: 0 the newest (the largest, nearest the number) to 4.
        QRectF recentBox(int k) const;
    };
    static Layout layout(const QSizeF& size);

    // What a fitted text's size depends on: the box, the share of its height and width the
    // ink may take, and the texts that must all fit at that size.
    struct FitKey {
        bool black = false;
        QSizeF box;
        qreal height = 0;
        qreal width = 0;
        QStringList sizing;
        bool operator==(const FitKey& other) const;
    };

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    BoardPlace place();
    void stopAwaitingFrame();
    void showGame(bool whole);
    // The boxes the board is made of, each painted on the board's ground.
    enum class Box { Panel, Recent, NoRecent, Uncalled, Called, Last };
    static void paintBox(QPainter& painter, const QRectF& area, Box kind);
    void drawBox(QPainter& painter, const QRectF& area, Box kind) const;
    static QRectF numberInside(const Layout& at);
    void paintNumber(QPainter& painter, const Layout& at, const QRegion& dirty) const;
    void paintRecent(QPainter& painter, const Layout& at) const;
    void paintCounts(QPainter& painter, const Layout& at) const;
    static FitKey momentKey(const Layout& at);
    void paintGrid(QPainter& painter, const Layout& at, const QRegion& dirty) const;
    void paintMoment(QPainter& painter, const Layout& at) const;
    // Draws `text` centred on its ink in `box`, at the size `key` fits (key.box is the box's
    // size unless given).
    void drawFitted(QPainter& painter, const QRectF& box, const QString& text, const QColor& colour,
                    const FitKey& key) const;
    struct Fitted;
    Fitted& fitted(const FitKey& key) const;

    const Game& game_;
    QString shownWords_; // the moment's words as the board last showed them
    QString shownPrize_;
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
    // Placed again once the window manager has framed the caller window, if it does within
    // this many milliseconds of the board's opening.
    static constexpr int kFrameWait = 3000;
    bool frameAwaited_ = false;
    int askedScreen_ = 0;
};

size_t qHash(const HallBoard::FitKey& key, size_t seed = 0);
