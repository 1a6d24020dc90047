#include "startup/forms.h"

Forms::Forms(CallerSeams seams) : seams_(seams) {}

Forms::~Forms() = default;

void Forms::start()
{
    frmBingo().show();
}

FrmBingo& Forms::frmBingo()
{
    if (!frmBingo_)
        frmBingo_ = std::make_unique<FrmBingo>(seams_, *this);
    return *frmBingo_;
}

// The check window, the control panel, the card chooser and the help window are still to
// come; until they exist their requests have nowhere to go.
void Forms::clearBoardNumber(int) {}
void Forms::markBoardNumber(int) {}
void Forms::showLinePhase() {}
void Forms::examineClaim() {}
void Forms::showControlPanel() {}
void Forms::showCardChooser() {}
void Forms::showHelp(int) {}
