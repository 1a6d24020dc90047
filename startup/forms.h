#pragma once

#include "caller/frmbingo.h"
#include "windows/requests.h"
#include "claims/frmcomprobacion.h"
#include "platform/seams.h"
#include "startup/frmpresentacion.h"

#include <memory>

// The program's windows. Each is made the first time something needs it, hidden, and then
// lives until the program ends; the help window alone is made anew for every opening.
// Every window gets the seams, this set as its way to the others, and, if it reads the
// game, the caller window. Tests build their own set with fake seams.
class Forms : public WindowHost
{
  public:
    explicit Forms(const Seams& seams);
    ~Forms() override;

    // Start-up: the splash, and once its first frame is out, the caller window (loaded,
    // out of sight) and the check window.
    void start();

    FrmBingo& frmBingo();
    FrmComprobacion& frmComprobacion();
    FrmPresentacion* frmPresentacion() { return frmPresentacion_.get(); }
    bool hasCallerWindow() const { return frmBingo_ != nullptr; }
    bool hasCheckWindow() const { return frmComprobacion_ != nullptr; }

    // WindowHost
    void showSplash() override;
    void showCallerWindow() override;
    void clearBoardNumber(int number) override;
    void markBoardNumber(int number) override;
    void showLinePhase() override;
    void showBingoPhase() override;
    void examineClaim() override;
    void showControlPanel() override;
    void showCardChooser() override;
    void showHelp(HelpPage page) override;

  private:
    // The window a new modal window opens over.
    QWidget* askingWindow();

    // The window in `slot`, made by `make` if it does not exist yet.
    template <class Window, class Make> static Window& once(std::unique_ptr<Window>& slot, Make make)
    {
        if (!slot)
            slot = make();
        return *slot;
    }

    Seams seams_;
    qint16 quitar_ = 0; // the control panel's hint toggle: 1 while the hints are hidden
    // The caller window comes first: the others refer to it, so it is destroyed last.
    std::unique_ptr<FrmBingo> frmBingo_;
    std::unique_ptr<FrmComprobacion> frmComprobacion_;
    std::unique_ptr<FrmPresentacion> frmPresentacion_;
};
