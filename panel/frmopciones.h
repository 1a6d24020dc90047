#pragma once

#include "commands/commands.h"

#include <QDialog>
#include <array>

class CallerWindowRequests;
class FlatButton;
class Game;
class ShapeWidget;

// The control panel: the operator's commands as seven buttons, each with a lamp that tells
// whether it is of use just now. Every button but the help closes the panel once its
// command is done. Made anew for every opening: the lamps and captions read the game, the
// commands and the caller window as they stand.
class FrmOpciones : public QDialog
{
    Q_OBJECT
  public:
    static constexpr int kRows = Commands::kRows;

    FrmOpciones(const Game& game, Commands& commands, CallerWindowRequests& caller, QWidget* parent);

    // The load step: captions and lamps as the game stands at opening.
    void load();

    std::array<FlatButton*, kRows + 1> button{};    // 1..7: cmdLinBin .. cmdAyuda
    std::array<ShapeWidget*, kRows + 1> shpSenal{}; // the lamps
    std::array<ShapeWidget*, kRows + 1> shpMarco{}; // the frames
    FlatButton* cmdLinBin = nullptr;
    FlatButton* cmdComenzar = nullptr;
    FlatButton* cmdCartones = nullptr;
    FlatButton* cmdPausa = nullptr;
    FlatButton* cmdQuitar = nullptr;
    FlatButton* cmdCerrar = nullptr;
    FlatButton* cmdAyuda = nullptr;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void toggleHints();

    const Game& game_;
    Commands& commands_;
    CallerWindowRequests& caller_;
};

// A white question mark on a green disc: the control panel's icon.
QIcon panelIcon();
