#pragma once

#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>

#include <optional>

// The hall board at its full size, in a window of its own on the operator's one screen: at
// most this large, and of this shape whatever room it is given.
constexpr int kBoardWidth = 1280;
constexpr int kBoardHeight = 720;

// Where the hall board goes, from the screens there are (their rectangles, in order), the
// caller window's screen and frame, the window manager's frame around a window, and the
// screen asked for (1 is the first, 0 for none). With one screen the board never covers the
// caller window: it takes the largest room beside it, keeping its proportions, and where the
// room around the caller window where it stands is too small, the caller window goes to an
// edge of the screen to share it with the board.
// A single screen too small for both (the board's number beside the caller window would be
// under a quarter of the screen's height, or of its width when upright) makes the board the players' view: full screen
// over the caller window, shown and hidden in turn by the operator.
struct BoardPlace {
    int screen = 0;           // index into the screens
    bool fullScreen = false;  // full screen, no frame
    bool playersView = false; // full screen over the caller window, on the one screen
    QRect geometry;           // the board inside its frame (or the whole screen)
    bool askedScreenMissing = false;
    std::optional<QPoint> callerMovedTo; // the caller window's frame's new top left corner
};
BoardPlace boardPlace(const QList<QRect>& screens, int callerScreen, const QRect& callerFrame, const QMargins& frame,
                      int askedScreen);
