#pragma once

#include "windows/helppage.h"

#include <QList>
#include <QRect>

class QWidget;

// What a window (or the operator's commands) asks of the windows around it, in small words,
// so that no window includes another to reach it. The program's window set (startup/Forms)
// answers all of them, makes each window on its first use, and hands every window only the
// words it uses.

// The help on a page. Every window that has an F1 asks this.
class HelpRequests
{
  public:
    virtual ~HelpRequests() = default;
    virtual void showHelp(HelpPage page) = 0;
};

// Start-up: the splash, shown (not modal) before the caller window loads; the caller
// window, shown when the splash is dismissed.
class StartupRequests
{
  public:
    virtual ~StartupRequests() = default;
    virtual void showSplash() = 0;
    virtual void showCallerWindow() = 0;
};

// The windows the operator's commands open: the check window for the claim just made (it
// reads the board and the prize in play from the game as it opens and stays on screen,
// modal, until a verdict), the card chooser, and the help.
class CommandWindowRequests : public virtual HelpRequests
{
  public:
    virtual void examineClaim() = 0;
    virtual void showCardChooser() = 0;
};

// The printing window on one card, for the card chooser; modal until it closes. The series
// window (numbered cards made and printed), for the chooser and the caller window.
class CardRequests : public virtual HelpRequests
{
  public:
    virtual void showPrintingWindow(int card) = 0;
    virtual void showSeriesWindow() = 0;
};

// The caller window as the control panel reaches it: its key hints, which the panel hides
// and shows, the window itself and where it shows the game, in global pixels: a window
// opened beside it keeps clear of both.
class CallerWindowRequests
{
  public:
    virtual ~CallerWindowRequests() = default;
    virtual void showHints(bool shown) = 0;
    virtual bool hintsShown() const = 0;
    virtual const QWidget& callerWindow() const = 0;
    virtual QList<QRect> gameDisplays() const = 0;
};

// Everything the windows ask for: the above, the control panel, which a click on the
// caller window's background opens, and the hall board, opened again or brought to the
// front from the caller window.
class WindowHost : public StartupRequests, public CommandWindowRequests, public CardRequests
{
  public:
    virtual void showControlPanel() = 0;
    virtual void showHallBoard() = 0;
    // The sale of the next game (V on the caller window).
    virtual void showSaleWindow() = 0;
    // The last number said again (R on the caller window).
    virtual void repeatLastNumber() = 0;
};
