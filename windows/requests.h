#pragma once

#include "windows/helppage.h"

#include <QList>
#include <QRect>

class QWidget;

// What a window asks of the windows around it, in small words, so that no window includes
// another to reach it. The program's window set (startup/Forms) answers all of them, makes
// each window on its first use, and hands every window only the words it uses.

// The help on a page. Every window that has an F1 asks this and nothing else.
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

// The check window, for the claim just made. It reads the board and the prize in play from
// the game as it opens, and stays on screen, modal, until a verdict.
class CheckWindowRequests
{
  public:
    virtual ~CheckWindowRequests() = default;
    virtual void examineClaim() = 0;
};

// The windows the caller window opens on the operator's command.
class CommandWindowRequests : public HelpRequests
{
  public:
    virtual void showControlPanel() = 0;
    virtual void showCardChooser() = 0;
};

// The caller window, as the control panel reaches it: the commands of its keys, and its key
// hints, which the panel hides and shows.
class CallerWindowCommands
{
  public:
    virtual ~CallerWindowCommands() = default;
    virtual void claim() = 0;
    virtual void startGame() = 0;
    virtual void openCards() = 0;
    virtual void pauseOrResume() = 0;
    // The help on the page that fits the game just now.
    virtual void showHelp() = 0;
    virtual void showHints(bool shown) = 0;
    virtual bool hintsShown() const = 0;
    // The caller window itself, and where it shows the game, in global pixels: a window
    // opened beside it keeps clear of both.
    virtual const QWidget& callerWindow() const = 0;
    virtual QList<QRect> gameDisplays() const = 0;
};

// Everything the caller window asks for.
class WindowHost : public StartupRequests, public CheckWindowRequests, public CommandWindowRequests
{
};
