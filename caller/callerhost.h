#pragma once

// What the caller window needs from the windows around it. The caller never includes
// them: the program's window set (startup/) implements this and wires the windows in.
class CallerHost
{
  public:
    virtual ~CallerHost() = default;

    // Start-up: the splash window, shown (not modal) before the caller window loads.
    virtual void showSplash() = 0;

    // The check window's board of 90 numbers. The first use creates the window, hidden.
    virtual void clearBoardNumber(int number) = 0;
    virtual void markBoardNumber(int number) = 0;
    // Line verdict buttons shown, bingo buttons hidden.
    virtual void showLinePhase() = 0;
    // Shows the check window modally; returns once a verdict has hidden it.
    virtual void examineClaim() = 0;

    virtual void showControlPanel() = 0;
    virtual void showCardChooser() = 0;
    // page: index of the help window's tab, from 0.
    virtual void showHelp(int page) = 0;
};
