#include "startup/forms.h"

Forms::Forms(CallerSeams seams) : seams_(seams) {}

Forms::~Forms()
{
    // The check window and the splash refer to the caller window: they go first.
    frmPresentacion_.reset();
    frmComprobacion_.reset();
    frmBingo_.reset();
}

void Forms::start()
{
    frmBingo();
}

void Forms::showSplash()
{
    // Shown once per run, by the caller window's load step.
    if (!frmPresentacion_)
        frmPresentacion_ = std::make_unique<FrmPresentacion>(seams_.random, seams_.end, frmBingo());
    frmPresentacion_->show();
}

FrmBingo& Forms::frmBingo()
{
    if (!frmBingo_) {
        frmBingo_ = std::make_unique<FrmBingo>(seams_, *this);
        frmBingo_->load();
    }
    return *frmBingo_;
}

FrmComprobacion& Forms::frmComprobacion()
{
    if (!frmComprobacion_) {
        frmComprobacion_ = std::make_unique<FrmComprobacion>(frmBingo());
        QObject::connect(frmComprobacion_.get(), &FrmComprobacion::helpRequested, frmComprobacion_.get(),
                         [this](int page) { showHelp(page); });
    }
    return *frmComprobacion_;
}

void Forms::clearBoardNumber(int number)
{
    // A board that has not been made yet is clear: it is made when a number is first
    // struck or a claim is checked, which keeps it out of the program's start-up.
    if (frmComprobacion_)
        frmComprobacion_->clearNumber(number);
}

void Forms::markBoardNumber(int number)
{
    frmComprobacion().markNumber(number);
}

void Forms::showLinePhase()
{
    frmComprobacion().showLinePhase();
}

void Forms::examineClaim()
{
    frmComprobacion().examine();
}

// The control panel, the card chooser and the help window are still to come; until they
// exist their requests have nowhere to go.
void Forms::showControlPanel() {}
void Forms::showCardChooser() {}
void Forms::showHelp(int) {}
