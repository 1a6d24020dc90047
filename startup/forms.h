#pragma once

#include "caller/callerhost.h"
#include "caller/frmbingo.h"
#include "claims/frmcomprobacion.h"
#include "startup/frmpresentacion.h"

#include <memory>

// The program's windows. Each is made the first time something needs it, hidden, and then
// lives until the program ends. Tests build their own set with fake seams.
class Forms : public CallerHost
{
  public:
    explicit Forms(CallerSeams seams);
    ~Forms() override;

    // Start-up: the caller window is made and its load step shows the splash.
    void start();

    FrmBingo& frmBingo();
    FrmComprobacion& frmComprobacion();
    FrmPresentacion* frmPresentacion() { return frmPresentacion_.get(); }

    // CallerHost
    void showSplash() override;
    void clearBoardNumber(int number) override;
    void markBoardNumber(int number) override;
    void showLinePhase() override;
    void examineClaim() override;
    void showControlPanel() override;
    void showCardChooser() override;
    void showHelp(int page) override;

  private:
    CallerSeams seams_;
    std::unique_ptr<FrmBingo> frmBingo_;
    std::unique_ptr<FrmComprobacion> frmComprobacion_;
    std::unique_ptr<FrmPresentacion> frmPresentacion_;
};
