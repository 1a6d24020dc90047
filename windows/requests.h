#pragma once

#include "windows/helppage.h"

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

// The check window, as the caller window drives it. The first use creates it, hidden.
class CheckWindowRequests
{
  public:
    virtual ~CheckWindowRequests() = default;
    virtual void clearBoardNumber(int number) = 0;
    virtual void markBoardNumber(int number) = 0;
    // Which verdict pair the check window shows: line pair or bingo pair, never both.
    virtual void showLinePhase() = 0;
    virtual void showBingoPhase() = 0;
    // Shows the check window modally; returns once a verdict has hidden it.
    virtual void examineClaim() = 0;
};

// The windows the caller window opens on the operator's command.
class CommandWindowRequests : public HelpRequests
{
  public:
    virtual void showControlPanel() = 0;
    virtual void showCardChooser() = 0;
};

// Everything the caller window asks for.
class WindowHost : public StartupRequests, public CheckWindowRequests, public CommandWindowRequests
{
};
