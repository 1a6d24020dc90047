#pragma once

#include "game/cardcheck.h"
#include "game/game.h"
#include "game/prizedesk.h"
#include "hall/boardlayout.h"
#include "hall/boardplace.h"
#include "hall/fittedtext.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QPixmap>
#include <QWidget>

#include <functional>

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
    static constexpr int kWidth = kBoardWidth;
    static constexpr int kHeight = kBoardHeight;

    explicit HallBoard(const Game& game, QWidget* parent = nullptr);

    // Shows the board where boardPlace says, beside `callerWindow`, and again wherever
    // it then says whenever a screen comes or goes. `askedScreen` as for boardPlace. A key
    // that reaches the board all the same (a window manager that gives it the focus) goes
    // on to the caller window.
    void open(QWidget& callerWindow, int askedScreen);
    // Where the board reads the number the game has on record ("Partida 12"): asked on
    // every new game; 0 says none.
    void setGameNumber(std::function<qint64()> number);
    // The card being checked in the check window, shown to the hall over the ninety while it
    // is typed (the hall's security screen), until the verdict.
    void setClaimCheck(const ClaimCheck* check);
    // The money of a game with a sale: the prize's amount, the jackpot, the winners, the
    // cards sold. Without a sale the board says what it always did.
    void setPrizeDesk(const PrizeDesk* desk);
    // What the board says of which game it is ("Partida 12"); empty when it says nothing.
    QString gameWords() const;
    // Shown again where it belongs and raised above other windows; the keyboard stays where
    // it is. As the players' view (one screen too small for both) it is shown and hidden in
    // turn.
    void bringBack();
    // Full screen over the caller window as the hall's view, on a screen too small for both.
    bool isPlayersView() const { return playersView_; }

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

  signals:
    // The board's place changed (a screen came or went): the operator's windows open now
    // stand where they belong again.
    void placeChanged();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Where the board belongs now, and there if it is shown or should be.
    BoardPlace place();
    void applyPlace(const BoardPlace& at);
    void placeSoon();
    void stopAwaitingFrame();
    void showGame(bool whole);
    // The boxes the board is made of, each painted on the board's ground.
    enum class Box { Panel, Recent, NoRecent, Uncalled, Called, Last };
    static void paintBox(QPainter& painter, const QRectF& area, Box kind);
    void drawBox(QPainter& painter, const QRectF& area, Box kind) const;
    static QRectF numberInside(const BoardLayout& at);
    void paintNumber(QPainter& painter, const BoardLayout& at, const QRegion& dirty) const;
    void paintRecent(QPainter& painter, const BoardLayout& at) const;
    void paintCounts(QPainter& painter, const BoardLayout& at) const;
    static FitKey momentKey(const BoardLayout& at);
    void paintGrid(QPainter& painter, const BoardLayout& at, const QRegion& dirty) const;
    void paintMoment(QPainter& painter, const BoardLayout& at) const;
    // Draws `text` centred on its ink in `box`, at the size `key` fits (key.box is the box's
    // size unless given).
    void drawFitted(QPainter& painter, const QRectF& box, const QString& text, const QColor& colour,
                    const FitKey& key) const;

    const Game& game_;
    QString shownWords_; // the moment's words as the board last showed them
    QString shownPrize_;
    qsizetype shownCount_ = 0; // the numbers drawn when the board last changed
    int shownLast_ = 0;
    mutable FittedText texts_;
    mutable QHash<quint64, QPixmap> boxes_; // by kind, width and height in device pixels
    QWidget* callerWindow_ = nullptr;
    // Placed again once the window manager has framed the caller window, if it does within
    // this many milliseconds of the board's opening.
    static constexpr int kFrameWait = 3000;
    bool frameAwaited_ = false;
    int askedScreen_ = 0;
    bool playersView_ = false;
    std::function<qint64()> gameNumber_;
    const ClaimCheck* check_ = nullptr;
    const PrizeDesk* desk_ = nullptr;
    void paintCheck(QPainter& painter, const BoardLayout& at) const;
    qint64 shownGame_ = 0;
};
