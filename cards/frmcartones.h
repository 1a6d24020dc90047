#pragma once

#include "seams/seams.h"
#include "sound/cues.h"
#include "windows/requests.h"

#include <QDialog>
#include <array>

class ClassicLabel;
class FlatButton;

// The card chooser: the twelve cards as picture buttons; each opens the printing window on
// its card, and the chooser stays for the next choice. Made anew for every opening.
class FrmCartones : public QDialog
{
    Q_OBJECT
  public:
    FrmCartones(const Seams& seams, CardRequests& windows, QWidget* parent);
    ~FrmCartones() override;

    ClassicLabel* Label1 = nullptr;
    std::array<FlatButton*, 13> cmdCarton{}; // 1..12
    FlatButton* cmdAceptar = nullptr;

    // A card button: its cue, then the printing window on that card until it closes.
    void chooseCard(int card);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    CardRequests& windows_;
    CardCue cue_;
};
