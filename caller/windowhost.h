#pragma once

// The pages of the help window, in the order of its tabs.
enum class HelpPage {
    AcercaDe,
    Presentacion,
    Cartones,
    Partida,
    Linea,
    Pausa,
    Bingo,
    Final,
};

// What a window asks of the windows around it. No window includes another one to reach
// it: the program's window set (startup/Forms) implements this, makes each window on its
// first use and hands this interface to every window it makes.
class WindowHost
{
  public:
    virtual ~WindowHost() = default;

    // Start-up: the splash window, shown (not modal) before the caller window loads; the
    // caller window, shown when the splash is dismissed.
    virtual void showSplash() = 0;
    virtual void showCallerWindow() = 0;

    // The check window's board of 90 numbers. The first use creates the window, hidden.
    virtual void clearBoardNumber(int number) = 0;
    virtual void markBoardNumber(int number) = 0;
    // Which verdict pair the check window shows: line pair or bingo pair, never both.
    virtual void showLinePhase() = 0;
    virtual void showBingoPhase() = 0;
    // Shows the check window modally; returns once a verdict has hidden it.
    virtual void examineClaim() = 0;

    virtual void showControlPanel() = 0;
    virtual void showCardChooser() = 0;
    virtual void showHelp(HelpPage page) = 0;
};
